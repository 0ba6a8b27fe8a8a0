// Writes ravlet's completion scripts, manual page and Markdown reference from its grammar and
// its exit statuses: `ravlet_gen OUTPUT_DIR DATE`.

#include "gen/artefacts.hpp"
#include "gen/ravlet_document.hpp"
#include "ravlet/cli/grammar.hpp"

int main(int argc, char** argv) {
  return ravlet::gen::run_generator(
      std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
      ravlet::cli::build_command(),
      ravlet::gen::kRavletDocument);
}
