// A small tool of its own, `jot`, on the engine alone (ravlet::cmdline, none of ravlet's
// model): its command line is declared as records, one plain struct per subcommand, and the
// engine derives the grammar, help, conversion, debug rendering and completion scripts from
// them. A record holds `kName`, `kCommand` (about text, name, version) and `kFields` (one
// descriptor per member, naming its argument: field() for a positional or flag, option() for
// `--id VALUE`); the member's type says the rest (bool: flag; optional: may be absent; vector:
// list; a family: nested subcommands).
//
//   jot add buy milk --tag home   ->  Add { text: ["buy", "milk"], tag: Some("home") }
//   jot completion bash           ->  the bash completion script of jot
//   JOT_COMPLETE=bash jot __complete l  ->  what the script offers for `jot l<TAB>`: words, list
#include <ravlet/cmdline/complete.hpp>
#include <ravlet/cmdline/mismatch.hpp>
#include <ravlet/cmdline/parser.hpp>
#include <ravlet/cmdline/record/convert.hpp>
#include <ravlet/cmdline/record/grammar.hpp>
#include <ravlet/cmdline/record/render.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace jot {

namespace cmdline = ravlet::cmdline;
using cmdline::CommandInfo;
using cmdline::field;
using cmdline::option;

struct Add {
  std::vector<std::string> text;
  std::optional<std::string> tag;

  static constexpr std::string_view kName = "Add"; // the subcommand is `add`
  static constexpr CommandInfo kCommand{.about = "Add a note"};
  static constexpr auto kFields = std::tuple{
      field("text", &Add::text, {.help = "The note's words"}),
      option("tag", &Add::tag, {.help = "File the note under a tag", .short_name = 't'})};
};

struct List {
  bool all{};
  std::uint64_t limit{};

  static constexpr std::string_view kName = "List";
  static constexpr CommandInfo kCommand{.about = "List notes, newest first"};
  static constexpr auto kFields = std::tuple{
      field("all", &List::all, {.help = "Include archived notes", .short_name = 'a'}),
      option("limit", &List::limit, {.default_value = "10", .help = "Most notes shown"})};
};

struct Completion {
  std::string shell;

  static constexpr std::string_view kName = "Completion";
  static constexpr CommandInfo kCommand{.about = "Print a completion script"};
  static constexpr auto kFields =
      std::tuple{field("shell", &Completion::shell, {.help = "bash, zsh, fish or powershell"})};
};

/// The subcommands: a variant of records, in the order help lists them.
struct Commands : std::variant<Add, List, Completion> {
  using variant::variant;
  using Variant = variant;
};

/// The root record. Its family is optional: `jot --quiet` alone is a command line too, and
/// `jot` with nothing at all shows its help on standard error (status 2).
struct Jot {
  bool quiet{};
  std::optional<Commands> command;

  static constexpr std::string_view kName = "Jot"; // the program is `jot`
  static constexpr CommandInfo kCommand{.about = "Keep short notes", .version = "0.3.0"};
  static constexpr auto kFields = std::tuple{
      field("quiet", &Jot::quiet, {.help = "Print nothing but errors", .short_name = 'q'}),
      field("command", &Jot::command)};
};

/// The record of a command line, or the error (or help, or version) that stands in its place.
std::expected<Jot, cmdline::Error> parse_jot(const cmdline::Command& root,
                                             std::span<const std::string_view> words) {
  cmdline::ParseResult matches = cmdline::parse(root, words);
  if (!matches)
    return std::unexpected(std::move(matches.error()));
  std::expected<Jot, cmdline::Error> jot = cmdline::record::convert_record<Jot>(*matches);
  if (!jot)
    jot.error().format(root); // conversion errors are bare: the root adds usage and a hint
  return jot;
}

// Kept apart: the one place that knows the engine's completion interface. The script a shell
// loads is a shim that runs the tool again with JOT_COMPLETE set to the shell's name, the hidden
// word __complete and the words typed so far; the engine decides what to offer.
std::optional<std::string> completion_script(const cmdline::Command& root, std::string_view name) {
  const std::optional<cmdline::Shell> shell = cmdline::shell_named(name);
  if (!shell)
    return std::nullopt;
  return cmdline::render_completion(root, *shell);
}

std::optional<std::string> completion_answer(const cmdline::Command& root,
                                             std::span<const std::string_view> words) {
  const char* requested = std::getenv(cmdline::completion_variable(root.name()).c_str());
  if (!cmdline::requests_completion(requested))
    return std::nullopt;
  const std::optional<cmdline::Shell> shell = cmdline::shell_named(requested);
  if (!shell)
    return std::nullopt;
  return cmdline::render_offers(cmdline::complete(root, cmdline::request_words(words.subspan(1))),
                                *shell);
}

int run(std::span<const std::string_view> words) {
  // The grammar is built from the records at run time, from tables made at compile time.
  const cmdline::Command root = cmdline::record::build_command<Jot>();
  if (const std::optional<std::string> answer = completion_answer(root, words)) {
    std::fputs(answer->c_str(), stdout);
    return 0;
  }
  const std::expected<Jot, cmdline::Error> jot = parse_jot(root, words);
  if (!jot) {
    const bool display = jot.error().is_display_request();
    std::fputs(jot.error().rendered().c_str(), display ? stdout : stderr);
    return display ? 0 : 2;
  }
  if (!jot->command) {
    std::puts(jot->quiet ? "nothing to do, quietly" : "nothing to do");
    return 0;
  }
  if (const auto* completion = std::get_if<Completion>(&*jot->command)) {
    const std::optional<std::string> script = completion_script(root, completion->shell);
    if (!script) {
      std::fprintf(stderr, "error: no completion for shell '%s'\n", completion->shell.c_str());
      return 2;
    }
    std::fputs(script->c_str(), stdout);
    return 0;
  }
  // A real tool would act here; this one shows what it was asked.
  std::puts(cmdline::record::debug_string(*jot->command).c_str());
  return 0;
}

} // namespace jot

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv, argv + argc);
  try {
    return jot::run(words);
  } catch (const ravlet::cmdline::DefinitionMismatch& defect) {
    std::fprintf(stderr, "internal error: %s\n", defect.what());
    return 70;
  }
}
