// Writes the parse fuzzer's dictionary from ravlet's command tree: `ravlet_fuzz_dictionary FILE`.

#include "dictionary.hpp"

#include "ravlet/cli/grammar.hpp"

#include <cstdio>
#include <fstream>
#include <span>
#include <string>

int main(int argc, char** argv) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  if (args.size() != 2) {
    // argv may be empty, as a caller of exec can pass no words, so args[0] is read only after a
    // check.
    std::fprintf(stderr, "usage: %s FILE\n", args.empty() ? "ravlet_fuzz_dictionary" : args[0]);
    return 2;
  }
  const std::string text = ravlet::fuzz::fuzz_dictionary(ravlet::cli::build_command());
  std::ofstream file(args[1], std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes what is still buffered, so a write that fails only then is also seen by the
  // test below.
  file.close();
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}
