#!/usr/bin/env python3
"""Generate src/cmdline/encoding/unicode_props.cpp from the Unicode Character Database.

Reads UnicodeData.txt and DerivedCoreProperties.txt (as shipped by Debian's
unicode-data package in /usr/share/unicode) and emits sorted, merged tables of
closed code point ranges. The output is checked in, so the build never needs
the database itself; rerun this script when moving to a newer Unicode release.

Usage: tools/gen_unicode_props.py [DATA_DIR] [-o OUTPUT]
"""

import argparse
import pathlib
import re
import sys

MAX_CODE_POINT = 0x10FFFF

# General categories a debug renderer must escape rather than print verbatim.
NON_PRINTABLE_CATEGORIES = frozenset({"Cc", "Cf", "Cs", "Co", "Cn", "Zl", "Zp", "Zs"})

# U+0020 is Zs, but escaping plain spaces would make ordinary text unreadable.
PRINTABLE_EXCEPTIONS = frozenset({0x0020})

RANGES_PER_LINE = 4

REPO_ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUTPUT = REPO_ROOT / "src" / "cmdline" / "encoding" / "unicode_props.cpp"


def parse_code_points(field):
    """Parse '0041' or '0041..005A' into an inclusive (first, last) pair."""
    first, sep, last = field.strip().partition("..")
    lo = int(first, 16)
    hi = int(last, 16) if sep else lo
    if lo > hi or hi > MAX_CODE_POINT:
        raise ValueError(f"bad code point range {field!r}")
    return lo, hi


def read_general_categories(path):
    """Return a list indexed by code point holding each General_Category.

    Code points missing from the file are unassigned and stay Cn. Large blocks
    (CJK, Hangul, surrogates, private use, ...) are listed only as a pair of
    '<Name, First>' / '<Name, Last>' lines and are expanded here.
    """
    categories = ["Cn"] * (MAX_CODE_POINT + 1)
    pending_first = None  # (code point, block name, category) of an open '<..., First>'
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            fields = line.split(";")
            if len(fields) != 15:
                raise ValueError(f"{path}:{lineno}: expected 15 fields, got {len(fields)}")
            cp = int(fields[0], 16)
            name = fields[1]
            category = fields[2]
            if pending_first is not None:
                first_cp, block, first_category = pending_first
                if name != f"<{block}, Last>" or category != first_category or cp < first_cp:
                    raise ValueError(f"{path}:{lineno}: unmatched range start for <{block}, First>")
                for c in range(first_cp, cp + 1):
                    categories[c] = category
                pending_first = None
                continue
            if name.startswith("<") and name.endswith(", First>"):
                pending_first = (cp, name[1 : -len(", First>")], category)
                continue
            if name.endswith(", Last>"):
                raise ValueError(f"{path}:{lineno}: range end without a start")
            categories[cp] = category
    if pending_first is not None:
        raise ValueError(f"{path}: range <{pending_first[1]}, First> is never closed")
    return categories


def read_derived_property(path, prop):
    """Return (ranges, version) for one binary property of DerivedCoreProperties.txt."""
    ranges = []
    version = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if version is None:
                m = re.match(r"#\s*DerivedCoreProperties-(\d+\.\d+\.\d+)\.txt", line)
                if m:
                    version = m.group(1)
            data = line.split("#", 1)[0].strip()
            if not data:
                continue
            fields = [x.strip() for x in data.split(";")]
            # Newer files add enumerated properties with a third field (e.g. InCB), so
            # match the property name exactly and only as a binary property.
            if len(fields) == 2 and fields[1] == prop:
                ranges.append(parse_code_points(fields[0]))
    if not ranges:
        raise ValueError(f"{path}: no ranges found for {prop}")
    return ranges, version


def merge_ranges(ranges):
    """Sort ranges and merge overlapping or adjacent ones."""
    merged = []
    for lo, hi in sorted(ranges):
        if merged and lo <= merged[-1][1] + 1:
            merged[-1] = (merged[-1][0], max(merged[-1][1], hi))
        else:
            merged.append((lo, hi))
    return merged


def ranges_where(flags):
    """Collapse a per-code-point boolean list into closed ranges of True runs."""
    ranges = []
    start = None
    for cp, flag in enumerate(flags):
        if flag and start is None:
            start = cp
        elif not flag and start is not None:
            ranges.append((start, cp - 1))
            start = None
    if start is not None:
        ranges.append((start, len(flags) - 1))
    return ranges


def format_table(name, ranges, comment):
    lines = [f"// {comment}", f"constexpr std::array<Range, {len(ranges)}> {name}{{{{"]
    cells = [f"{{0x{lo:04X}, 0x{hi:04X}}}," for lo, hi in ranges]
    # Pad to a common width so the columns line up once five-digit code points appear.
    width = max(len(cell) for cell in cells)
    for i in range(0, len(cells), RANGES_PER_LINE):
        chunk = cells[i : i + RANGES_PER_LINE]
        lines.append("    " + " ".join(cell.ljust(width) for cell in chunk).rstrip())
    lines.append("}};")
    return "\n".join(lines)


def render(version, non_printable, grapheme_extend):
    non_printable_table = format_table(
        "kNonPrintable",
        non_printable,
        "General_Category Cc, Cf, Cs, Co, Cn, Zl, Zp, Zs, minus U+0020.",
    )
    grapheme_extend_table = format_table(
        "kGraphemeExtend", grapheme_extend, "Grapheme_Extend from DerivedCoreProperties.txt."
    )
    return f"""\
// Generated by tools/gen_unicode_props.py from Unicode {version} data
// (UnicodeData.txt, DerivedCoreProperties.txt). Do not edit by hand; rerun the script instead.

#include "ravlet/cmdline/encoding/unicode_props.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>

namespace ravlet::cmdline::detail {{
namespace {{

struct Range {{
  char32_t first;
  char32_t last;
}};

// Binary search relies on the generator's ordering; prove it at compile time so a bad
// table cannot silently give wrong answers.
constexpr bool sorted_and_disjoint(std::span<const Range> ranges) {{
  for (std::size_t i = 0; i < ranges.size(); ++i) {{
    if (ranges[i].first > ranges[i].last) {{
      return false;
    }}
    // Adjacent ranges would have been merged, so a gap of at least one is required.
    if (i > 0 && ranges[i - 1].last + 1 >= ranges[i].first) {{
      return false;
    }}
  }}
  return true;
}}

bool starts_after(char32_t cp, const Range& range) noexcept {{
  return cp < range.first;
}}

bool contains(std::span<const Range> ranges, char32_t cp) noexcept {{
  // Find the first range starting after cp; only its predecessor can contain cp.
  const auto it = std::upper_bound(ranges.begin(), ranges.end(), cp, starts_after);
  return it != ranges.begin() && cp <= std::prev(it)->last;
}}

// clang-format off
{non_printable_table}

{grapheme_extend_table}
// clang-format on

static_assert(sorted_and_disjoint(kNonPrintable));
static_assert(sorted_and_disjoint(kGraphemeExtend));

}} // namespace

bool is_printable(char32_t cp) noexcept {{
  // The table only covers the Unicode code space; anything beyond it is not a character.
  return cp <= 0x10FFFF && !contains(kNonPrintable, cp);
}}

bool is_grapheme_extend(char32_t cp) noexcept {{
  return contains(kGraphemeExtend, cp);
}}

}} // namespace ravlet::cmdline::detail
"""


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument(
        "data_dir",
        nargs="?",
        default="/usr/share/unicode",
        type=pathlib.Path,
        help="directory holding UnicodeData.txt and DerivedCoreProperties.txt "
        "(default: %(default)s)",
    )
    parser.add_argument(
        "-o",
        "--output",
        type=pathlib.Path,
        default=DEFAULT_OUTPUT,
        help="file to write (default: src/cmdline/unicode_props.cpp in this repository)",
    )
    args = parser.parse_args(argv)

    categories = read_general_categories(args.data_dir / "UnicodeData.txt")
    grapheme_extend, version = read_derived_property(
        args.data_dir / "DerivedCoreProperties.txt", "Grapheme_Extend"
    )
    if version is None:
        raise ValueError("could not determine the Unicode version from DerivedCoreProperties.txt")

    non_printable = ranges_where(
        [
            cat in NON_PRINTABLE_CATEGORIES and cp not in PRINTABLE_EXCEPTIONS
            for cp, cat in enumerate(categories)
        ]
    )
    grapheme_extend = merge_ranges(grapheme_extend)

    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(render(version, non_printable, grapheme_extend), encoding="utf-8")
    print(
        f"wrote {args.output} (Unicode {version}: {len(non_printable)} non-printable ranges, "
        f"{len(grapheme_extend)} Grapheme_Extend ranges)"
    )
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
