// Writes the completion scripts, manual page and reference of "tool", the engine's test
// grammar: `cmdline_tool_gen OUTPUT_DIR DATE`, for the completion tests to run the scripts in
// real shells.

#include "gen/artefacts.hpp"
#include "tool.hpp"
#include "tool_document.hpp"

int main(int argc, char** argv) {
  return ravlet::gen::run_generator(
      std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
      ravlet::cmdline_test::make_tool(),
      ravlet::cmdline_test::kToolDocument);
}
