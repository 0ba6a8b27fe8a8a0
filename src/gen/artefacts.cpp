/*
 * Renders a command tree into completion scripts and documents, and writes them to a folder for a
 * generator program. artefacts_of builds the contents in memory; run_generator checks the
 * arguments, creates the folder, sets the date and then writes the files one after another. Its
 * status is 2 for a wrong argument count, 1 for a folder or file that failed and 0 otherwise.
 */
#include "artefacts.hpp"

#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/documents/manpage.hpp"
#include "ravlet/cmdline/documents/reference.hpp"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace ravlet::gen {

std::vector<Artefact> artefacts_of(const cmdline::Command& root,
                                   const cmdline::DocumentInfo& info) {
  using cmdline::Shell;
  const std::string name(root.name());
  // The completion scripts depend on the grammar alone; `info` reaches only the manual page and
  // the reference.
  return {
      {name + ".bash", cmdline::render_completion(root, Shell::Bash)},
      {"_" + name, cmdline::render_completion(root, Shell::Zsh)},
      {name + ".fish", cmdline::render_completion(root, Shell::Fish)},
      {name + ".ps1", cmdline::render_completion(root, Shell::PowerShell)},
      {name + "." + std::string(info.section), cmdline::render_manpage(root, info)},
      {name + ".md", cmdline::render_reference(root, info)},
  };
}

int run_generator(std::span<const char* const> argv,
                  const cmdline::Command& root,
                  std::span<const cmdline::DocumentedStatus> exit_statuses) {
  return run_generator(argv, root, cmdline::DocumentInfo{.exit_statuses = exit_statuses});
}

int run_generator(std::span<const char* const> argv,
                  const cmdline::Command& root,
                  cmdline::DocumentInfo document) {
  if (argv.size() != 3) {
    // argv may be empty, in which case there is no program name to print.
    std::fprintf(stderr, "usage: %s OUTPUT_DIR DATE\n", argv.empty() ? "generator" : argv[0]);
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // The error code is tested rather than the returned bool, which is also false when the folder
  // already exists.
  if (error) {
    std::fprintf(stderr, "cannot create %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  document.date = argv[2];
  // Everything is rendered before the first file is opened. A failed write ends the loop and
  // leaves the files already written in place.
  for (const Artefact& artefact : artefacts_of(root, document)) {
    const std::filesystem::path path = dir / artefact.file_name;
    // Binary, so that every platform writes the same bytes: line ends stay LF.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(artefact.content.data(), static_cast<std::streamsize>(artefact.content.size()));
    // Closing flushes the buffered bytes, so the one test after it covers opening, writing and
    // flushing.
    file.close();
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}

} // namespace ravlet::gen
