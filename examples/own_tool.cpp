// A small tool of its own, `jot`, on the engine alone (ravlet::cmdline, none of ravlet's
// model): its command line is declared as records, one plain struct per subcommand, and the
// engine derives the grammar, help, conversion, debug rendering, argv writer and completion
// from them. A record is named by its type (Add is `add`) and holds `kCommand` (about text,
// aliases, version) and `kFields` (one descriptor per member: field() for a positional or flag,
// option() for `--id VALUE`, each with its help line and traits for what the type leaves open);
// the member's type says the rest (bool: flag; optional: may be absent; vector: list; a family:
// nested subcommands; numbers, enums and a type of the tool's own, Date, read and checked as such).
//
//   jot add buy milk -t home      ->  Jot { quiet: false, color: Auto, command: Some(Add { ...
//   jot completion bash           ->  the bash completion script of jot
//   JOT_COMPLETE=bash jot __complete l  ->  what the script offers for `jot l<TAB>`: words, list
#include <ravlet/cmdline.hpp>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jot {

namespace cmdline = ravlet::cmdline;
using cmdline::CommandInfo;
using cmdline::field;
using cmdline::fields;
using cmdline::option;

// Enums are choices: their names, declared once beside them, are what the command line takes,
// help lists, errors suggest and completion offers. enumerators<...>() names each after its
// enumerator in kebab case (list Choice{value, "name"} by hand where a name differs). The engine
// names its own Shell so, which `completion <SHELL>` takes.
enum class Color { Auto, Always, Never };
constexpr auto cmdline_choices(Color) {
  return cmdline::enumerators<Color::Auto, Color::Always, Color::Never>();
}
enum class SortKey { Date, Priority, Tag };
constexpr auto cmdline_choices(SortKey) {
  return cmdline::enumerators<SortKey::Date, SortKey::Priority, SortKey::Tag>();
}

/// A day, typed as YYYY-MM-DD: a type of the tool's own, read and written by the two functions
/// beside it.
struct Date {
  int year{};
  int month{};
  int day{};
};
std::string cmdline_parse(std::string_view word, Date& out);
void cmdline_format(const Date& date, std::string& out);

struct Add {
  std::vector<std::string> text;
  std::optional<std::string> tag;
  std::optional<int> priority;
  std::optional<double> weight;
  std::optional<Date> due;

  static constexpr CommandInfo kCommand{.about = "Add a note"};
  static constexpr auto kFields = fields(
      field("text", &Add::text, "The note's words", {.one_or_more = true}),
      option("tag", &Add::tag, "File the note under a tag", {.short_name = 't'}),
      option("priority", &Add::priority, "From -2 to 2", {.value_name = "N", .range = {-2, 2}}),
      option("weight", &Add::weight, "How much it matters", {.value_name = "W"}),
      option("due", &Add::due, "When it is due", {.value_name = "DATE"}));
};

struct List {
  bool all{};
  std::uint32_t limit{};
  std::optional<SortKey> sort;

  static constexpr CommandInfo kCommand{.about = "List notes, newest first", .visible_alias = "ls"};
  static constexpr auto kFields =
      fields(field("all", &List::all, "Include archived notes", {.short_name = 'a'}),
             option("limit",
                    &List::limit,
                    "Most notes shown",
                    {.default_value = "10", .value_name = "N", .env = "JOT_LIMIT"}),
             option("sort", &List::sort, "Order by", {.value_name = "KEY"}));
};

/// The ids of the notes kept, which completion offers for `remove`. A real tool would read its
/// store; completion alone calls it, never a parse.
std::vector<std::string> note_ids(std::string_view /*typed*/) {
  return {"n1", "n2", "n3"};
}

struct Remove {
  std::string id;

  static constexpr CommandInfo kCommand{.about = "Remove a note", .visible_alias = "rm"};
  static constexpr auto kFields =
      fields(field("id", &Remove::id, "The note's id", {.complete_with = &note_ids}));
};

struct Export {
  std::optional<std::uint32_t> version;
  std::optional<std::filesystem::path> dir;
  std::optional<std::filesystem::path> file;

  static constexpr CommandInfo kCommand{.about = "Write every note to a file"};
  static constexpr auto kFields =
      fields(option("version", &Export::version, "Format version", {.value_name = "N"}),
             option("dir",
                    &Export::dir,
                    "Where relative paths start",
                    {.short_name = 'C', .complete = cmdline::ValueHint::Directories}),
             field("file", &Export::file, "Where to write (standard output if none)"));
};

struct Completion {
  cmdline::Shell shell{};

  static constexpr CommandInfo kCommand{.about = "Print a completion script"};
  static constexpr auto kFields = fields(field("shell", &Completion::shell));
};

/// The subcommands: a family of records, in the order help lists them.
struct Commands : cmdline::Family<Add, List, Remove, Export, Completion> {};

/// The root record. Its two options are global: given before the subcommand or after it
/// (`jot -q add x`, `jot add x -q`), they land here all the same. Its family is optional: `jot
/// --quiet` alone is a command line too, and `jot` with nothing at all shows its help on standard
/// error (status 2).
struct Jot {
  bool quiet{};
  Color color{};
  std::optional<Commands> command;

  static constexpr CommandInfo kCommand{.about = "Keep short notes", .version = "0.3.0"};
  static constexpr auto kFields = fields(
      field("quiet", &Jot::quiet, "Print nothing but errors", {.short_name = 'q', .global = true}),
      option("color",
             &Jot::color,
             "When to color",
             {.default_value = "auto", .value_name = "WHEN", .env = "JOT_COLOR", .global = true}),
      field("command", &Jot::command));
};

/// The record of a command line, or the error (or help, or version) that stands in its place.
std::expected<Jot, cmdline::Error> parse_jot(const cmdline::Command& root,
                                             std::span<const std::string_view> words) {
  cmdline::MatchResult matches = cmdline::parse(root, words);
  if (!matches)
    return std::unexpected(std::move(matches.error()));
  std::expected<Jot, cmdline::Error> jot = cmdline::record::convert_record<Jot>(*matches);
  if (!jot)
    jot.error().format(root); // conversion errors are bare: the root adds usage and a hint
  return jot;
}

// Kept apart: the one place that knows the engine's completion protocol. The script a shell
// loads is a shim that runs the tool again with JOT_COMPLETE set to the shell's name, the hidden
// word __complete and the words typed so far; the engine decides what to offer.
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
  if (jot->command) {
    if (const auto* completion = jot->command->get_if<Completion>()) {
      std::fputs(cmdline::render_completion(root, completion->shell).c_str(), stdout);
      return 0;
    }
  }
  // A real tool would act here; this one shows what it was asked.
  std::puts(cmdline::record::debug_string(*jot).c_str());
  return 0;
}

// Every complaint is one sentence, shown after the word and the option it was given to.
std::string cmdline_parse(std::string_view word, Date& out) {
  const auto number = [&](std::size_t at, std::size_t size, int& value) {
    const std::string_view digits = word.substr(at, size);
    const char* end = digits.data() + digits.size();
    return std::from_chars(digits.data(), end, value).ptr == end;
  };
  if (word.size() != 10 || word[4] != '-' || word[7] != '-' || !number(0, 4, out.year) ||
      !number(5, 2, out.month) || !number(8, 2, out.day))
    return "expected a date as YYYY-MM-DD";
  if (out.month < 1 || out.month > 12)
    return "month must be 1 to 12";
  const bool leap = (out.year % 4 == 0 && out.year % 100 != 0) || out.year % 400 == 0;
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int days =
      kDays[static_cast<std::size_t>(out.month - 1)] + (out.month == 2 && leap ? 1 : 0);
  if (out.day < 1 || out.day > days)
    return "day must be 1 to " + std::to_string(days) + " in that month";
  return {};
}

void cmdline_format(const Date& date, std::string& out) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  out += text;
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
