#!/usr/bin/env python3
"""Lines it takes to declare jot: examples/own_tool.cpp's records against the same tool on
CLI11 (bench/jot_cli11.cpp).

Counts the lines that are neither blank nor comments, as clang-format leaves them: in
own_tool.cpp from the first enum to the end of the root record `Jot`, leaving out `note_ids`
(the completion callback, which the CLI11 program has no counterpart for); in jot_cli11.cpp
between its BEGIN and END DECLARATION markers.

    bench/declaration_lines.py [--compile]

With --compile it also builds jot_cli11.cpp against Debian's libcli11-dev and runs it once, to
show that what is counted is a working program.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def code_lines(lines):
    return [line for line in lines if line.strip() and not line.strip().startswith("//")]


def without_function(lines, signature):
    """The lines with the function whose first line matches `signature` left out."""
    out, skipping = [], False
    for line in lines:
        if re.search(signature, line):
            skipping = True
        if not skipping:
            out.append(line)
        elif line.rstrip() == "}":
            skipping = False
    return out


def records_declaration(path):
    lines = path.read_text().splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("enum class "))
    root = next(i for i, line in enumerate(lines) if line.startswith("struct Jot {"))
    end = next(i for i in range(root, len(lines)) if lines[i] == "};")
    return code_lines(without_function(lines[start:end + 1], r"^std::vector<std::string> note_ids"))


def cli11_declaration(path):
    lines = path.read_text().splitlines()
    start = lines.index("// BEGIN DECLARATION")
    end = lines.index("// END DECLARATION")
    return code_lines(lines[start + 1:end])


def compile_and_run(source):
    with tempfile.TemporaryDirectory() as directory:
        program = pathlib.Path(directory) / "jot_cli11"
        subprocess.run(["g++", "-std=c++20", "-O1", str(source), "-o", str(program)], check=True)
        run = subprocess.run([str(program), "-q", "add", "buy", "milk", "--priority", "-2"],
                             capture_output=True, text=True, check=True)
        print(f"jot_cli11 -q add buy milk --priority -2: {run.stdout.strip()}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--compile", action="store_true")
    args = parser.parse_args()
    ours = records_declaration(ROOT / "examples" / "own_tool.cpp")
    theirs = cli11_declaration(ROOT / "bench" / "jot_cli11.cpp")
    print(f"records (examples/own_tool.cpp): {len(ours)} lines")
    print(f"CLI11 (bench/jot_cli11.cpp):     {len(theirs)} lines")
    if args.compile:
        compile_and_run(ROOT / "bench" / "jot_cli11.cpp")
    return 0


if __name__ == "__main__":
    sys.exit(main())
