#!/usr/bin/env python3
"""Compile cost of record declarations against the number of subcommands in one family.

Writes a synthetic tool of N subcommands (two positionals and six options each) as one source
on the record API, compiles it with `g++ -std=c++23 -O2 -c` against the repository's include/,
and prints the compiler's CPU seconds and peak memory, in total and per subcommand. Constant
figures per subcommand mean linear growth.

    bench/decl_sweep.py [--cxx g++] [--keep DIR] [--cli11] 10 40 80 160

With --cli11 it writes and measures the same grammar on CLI11 instead, one function per
subcommand, for comparison. With --link LIBRARY (the engine's static library, e.g.
build/src/libravlet_cmdline.a) it also links each tool as a position-independent program and
counts the relative relocations the dynamic loader applies to it before main, which the record
tables should not add to: the same count at every N.
"""
import argparse
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent

HEAD = """#include <ravlet/cmdline/parse/parser.hpp>
#include <ravlet/cmdline/record/convert.hpp>
#include <ravlet/cmdline/record/grammar.hpp>
#include <ravlet/cmdline/record/render.hpp>
#include <ravlet/cmdline/record/to_argv.hpp>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sweep {
namespace cmdline = ravlet::cmdline;
using cmdline::CommandInfo;
using cmdline::field;
using cmdline::fields;
using cmdline::option;
"""

# The members of each subcommand's struct, the same in both programs.
MEMBERS = """  std::string source;
  std::optional<std::string> target;
  std::optional<std::string> name;
  std::optional<std::uint32_t> count;
  std::optional<std::int64_t> offset;
  std::vector<std::string> tag;
  std::optional<double> weight;
  std::optional<std::string> note;
"""

RECORD = """
struct Cmd{i} {{
{members}
  static constexpr std::string_view kName = "Cmd{i}";
  static constexpr CommandInfo kCommand{{.about = "Subcommand {i}"}};
  static constexpr auto kFields = fields(
      field("source", &Cmd{i}::source, "Where from"),
      field("target", &Cmd{i}::target, "Where to"),
      option("name", &Cmd{i}::name, "A name", {{.short_name = 'n'}}),
      option("count", &Cmd{i}::count, "How many"),
      option("offset", &Cmd{i}::offset, "From where"),
      option("tag", &Cmd{i}::tag, "Tags"),
      option("weight", &Cmd{i}::weight, "How much"),
      option("note", &Cmd{i}::note, "A note"));
}};
"""

TAIL = """
struct Commands : cmdline::Family<{alternatives}> {{
  using Family::Family;
}};

struct Tool {{
  bool quiet{{}};
  Commands command;

  static constexpr std::string_view kName = "Tool";
  static constexpr CommandInfo kCommand{{.about = "A synthetic tool"}};
  static constexpr auto kFields =
      fields(field("quiet", &Tool::quiet, {{.short_name = 'q'}}), field("command", &Tool::command));
}};

}} // namespace sweep

int main(int argc, char** argv) {{
  namespace cmdline = ravlet::cmdline;
  const std::vector<std::string_view> words(argv, argv + argc);
  const cmdline::Command root = cmdline::record::build_command<sweep::Tool>();
  cmdline::MatchResult matches = cmdline::parse(root, words);
  if (!matches)
    return 2;
  auto tool = cmdline::record::convert_record<sweep::Tool>(*matches);
  if (!tool)
    return 2;
  std::puts(cmdline::record::debug_string(*tool).c_str());
  for (const std::string& word : cmdline::record::to_argv(*tool, "tool"))
    std::puts(word.c_str());
  return 0;
}}
"""


# The same grammar on CLI11 (Debian's libcli11-dev), written as CLI11's own examples write a tool
# of many subcommands: one function per subcommand that binds its options to a struct, and one
# that prints it, so that both programs parse the same words into the same values and show them.
CLI11_HEAD = """#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace sweep {
"""

CLI11_RECORD = """
struct Cmd{i} {{
{members}}};

CLI::App* add_cmd{i}(CLI::App& app, Cmd{i}& out) {{
  CLI::App* sub = app.add_subcommand("cmd{i}", "Subcommand {i}");
  sub->add_option("source", out.source, "Where from")->required();
  sub->add_option("target", out.target, "Where to");
  sub->add_option("-n,--name", out.name, "A name");
  sub->add_option("--count", out.count, "How many");
  sub->add_option("--offset", out.offset, "From where");
  sub->add_option("--tag", out.tag, "Tags");
  sub->add_option("--weight", out.weight, "How much");
  sub->add_option("--note", out.note, "A note");
  return sub;
}}

void print_cmd{i}(const Cmd{i}& cmd) {{
  std::printf("Cmd{i} {{ source: %s, target: %s, name: %s, count: %u, offset: %lld, tags: %zu, "
              "weight: %g, note: %s }}\\n",
              cmd.source.c_str(), cmd.target.value_or("None").c_str(),
              cmd.name.value_or("None").c_str(), cmd.count.value_or(0),
              static_cast<long long>(cmd.offset.value_or(0)), cmd.tag.size(),
              cmd.weight.value_or(0.0), cmd.note.value_or("None").c_str());
}}
"""

CLI11_TAIL_HEAD = """
}} // namespace sweep

int main(int argc, char** argv) {{
  CLI::App app{{"A synthetic tool"}};
  bool quiet = false;
  app.add_flag("-q,--quiet", quiet);
  app.require_subcommand(0, 1);
"""

CLI11_ENTRY = """  sweep::Cmd{i} cmd{i};
  CLI::App* sub{i} = sweep::add_cmd{i}(app, cmd{i});
"""

CLI11_TAIL_PARSE = """  CLI11_PARSE(app, argc, argv);
"""

CLI11_PRINT = """  if (sub{i}->parsed())
    sweep::print_cmd{i}(cmd{i});
"""


def cli11_source(count: int) -> str:
    parts = [CLI11_HEAD]
    parts += [CLI11_RECORD.format(i=i, members=MEMBERS) for i in range(count)]
    parts.append(CLI11_TAIL_HEAD.format())
    parts += [CLI11_ENTRY.format(i=i) for i in range(count)]
    parts.append(CLI11_TAIL_PARSE)
    parts += [CLI11_PRINT.format(i=i) for i in range(count)]
    parts.append("  return 0;\n}\n")
    return "".join(parts)


def source(count: int) -> str:
    records = "".join(RECORD.format(i=i, members=MEMBERS) for i in range(count))
    alternatives = ", ".join(f"Cmd{i}" for i in range(count))
    return HEAD + records + TAIL.format(alternatives=alternatives)


def measure(cxx: str, count: int, directory: pathlib.Path, extra: list[str],
            cli11: bool) -> tuple[float, int]:
    stem = f"cli11_{count}" if cli11 else f"sweep_{count}"
    src = directory / f"{stem}.cpp"
    src.write_text(cli11_source(count) if cli11 else source(count))
    timing = directory / f"{stem}.time"
    command = ["/usr/bin/time", "-f", "%U %S %M", "-o", str(timing), cxx, "-std=c++23", "-O2",
               "-I", str(ROOT / "include"), "-c", str(src), "-o", str(directory / f"{stem}.o")]
    subprocess.run(command + extra, check=True)
    user, system, peak_kb = timing.read_text().split()[-3:]
    return float(user) + float(system), int(peak_kb)


def relocations(cxx: str, count: int, directory: pathlib.Path, library: str) -> int:
    """The R_X86_64_RELATIVE entries of the sweep's tool linked as a position-independent
    program."""
    program = directory / f"sweep_{count}"
    subprocess.run([cxx, "-pie", str(directory / f"sweep_{count}.o"), library, "-o",
                    str(program)], check=True)
    listing = subprocess.run(["readelf", "-r", str(program)], capture_output=True, text=True,
                             check=True).stdout
    return listing.count("R_X86_64_RELATIVE")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cxx", default="g++")
    parser.add_argument("--keep", help="write the sources and objects here")
    parser.add_argument("counts", nargs="*", type=int, default=[10, 40, 80])
    parser.add_argument("--flag", action="append", default=[], help="one more compiler flag")
    parser.add_argument("--cli11", action="store_true",
                        help="the same grammar on CLI11 instead (needs libcli11-dev)")
    parser.add_argument("--link", metavar="LIBRARY",
                        help="also link each tool against the engine and count its relocations")
    args = parser.parse_args()
    if args.link and args.cli11:
        parser.error("--link counts the records' tool, not CLI11's")
    with tempfile.TemporaryDirectory() as scratch:
        directory = pathlib.Path(args.keep or scratch)
        directory.mkdir(parents=True, exist_ok=True)
        heading = f"{'N':>5} {'CPU s':>8} {'peak MB':>8} {'ms/sub':>8} {'MB/sub':>8}"
        print(heading + (f" {'relocs':>8}" if args.link else ""))
        for count in args.counts:
            seconds, peak_kb = measure(args.cxx, count, directory, args.flag, args.cli11)
            line = (f"{count:>5} {seconds:>8.1f} {peak_kb / 1024:>8.0f} "
                    f"{1000 * seconds / count:>8.0f} {peak_kb / 1024 / count:>8.1f}")
            if args.link:
                line += f" {relocations(args.cxx, count, directory, args.link):>8}"
            print(line, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
