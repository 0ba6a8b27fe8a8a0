// Writes the completion table with its placeholders expanded from today's grammars, for the
// shell drivers: `completion_cases CASES OUTPUT`.

#include "cmdline/tool.hpp"
#include "completion_cases.hpp"
#include "ravlet/cli/grammar.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

// Reads the whole table, expands it against both command trees and only then opens the output, so
// a malformed row leaves an earlier output file untouched. Returns 2 for wrong usage, 1 for a
// failure.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: completion_cases CASES OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream table;
  table << in.rdbuf();
  // A failed open shows here; an empty file marks only `table` as failed and passes.
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const ravlet::cmdline::Command programs[] = {ravlet::cli::build_command(),
                                               ravlet::cmdline_test::make_tool()};
  const auto cases = ravlet::testing::read_completion_cases(table.str(), programs);
  if (!cases) {
    std::fprintf(stderr, "%s: %s\n", argv[1], cases.error().c_str());
    return 1;
  }
  const std::string text = ravlet::testing::write_completion_cases(*cases);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes buffered bytes, so the check below also catches a late write error.
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
