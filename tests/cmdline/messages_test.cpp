// Every text of the engine's messages (ravlet/cmdline/text/messages.hpp), each function called in
// each of its cases on the test grammar, against the reviewed file tests/cmdline/messages.txt.
// The tests that pin behaviour take their sentences from the same functions, so that a message
// reworded on purpose fails none of them; the reviewed file is where the wording shows, is
// reviewed, and is rewritten by `cmake --build build --target update-golden`.

#include "ravlet/cmdline/model/builtins.hpp"
#include "ravlet/cmdline/model/number.hpp"
#include "ravlet/cmdline/record/render.hpp"
#include "ravlet/cmdline/text/messages.hpp"
#include "support/snapshot.hpp"
#include "support/text_lines.hpp"
#include "tool.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravlet::cmdline_test {
namespace {

namespace messages = cmdline::messages;
using cmdline::Command;
using cmdline::DecimalError;
using cmdline::NumberError;
using cmdline::ValueType;

// One entry of the table compiled in from messages_table.inc. The test compares `bytes`, the whole
// text of the reviewed file.
struct MessagesFile {
  std::string_view name;
  std::string_view bytes;
};

// The reviewed text is part of the test binary, so comparing opens no file at run time, and a
// rewritten messages.txt counts only once the test is built again.
constexpr MessagesFile kReviewedMessages[] = {
#include "messages_table.inc"
};

// `name` is the function called, followed by ", " and the case where one function has several.
// `text` is kept raw here; message_catalogue() quotes it.
struct MessageText {
  std::string name;
  std::string text;
};

// The commands of the test grammar from the root down to the one `names` reach.
struct GrammarPath {
  // Held by value, so the pointers in `commands` lead into this very object and are good only as
  // long as it lives.
  Command root = make_tool();
  // Root first and the command reached last, so it holds at least the root: {"put"} gives the root
  // and then `put`. The message functions take this whole path.
  std::vector<const Command*> commands;

  // Each name is looked up in the command reached just before it, and an empty list stops at the
  // root. The names must exist in the test grammar, because each pointer found is followed without
  // a check, by the next step or by arg().
  explicit GrammarPath(std::initializer_list<std::string_view> names) : commands{&root} {
    for (const std::string_view name : names)
      commands.push_back(commands.back()->find_subcommand(name));
  }
  // A copy would carry pointers into the `root` of the object it was copied from. Deleting the
  // copy operations also keeps the compiler from supplying moves, which would do the same.
  GrammarPath(const GrammarPath&) = delete;
  GrammarPath& operator=(const GrammarPath&) = delete;
  ~GrammarPath() = default;

  // Searches the last command of the path only, not its parents; `id` must be an argument of that
  // command.
  [[nodiscard]] const cmdline::Arg& arg(std::string_view id) const {
    return *commands.back()->find_arg(id);
  }
};

// The texts of help pages and of the documents.
std::vector<MessageText> document_message_texts() {
  constexpr std::string_view kChoices[] = {"short", "long"};
  constexpr std::string_view kAliases[] = {"add", "insert"};
  // The order of these entries is the order of the lines in the reviewed file, so moving one
  // changes the file as rewording one does.
  return {
      {"default_marker", messages::default_marker("listen")},
      {"generated_notice", messages::generated_notice("tool")},
      {"version_sentence", messages::version_sentence("2.0.1")},
      {"help_everywhere", messages::help_everywhere().text},
      {"argument_variable_meaning", messages::argument_variable_meaning("--format", "tool list")},
      {"completion_variable_meaning", messages::completion_variable_meaning("bash, zsh")},
      {"completion_script_meaning", messages::completion_script_meaning("bash")},
      {"conflict_marker", messages::conflict_marker("--all")},
      {"exactly_one_of", messages::exactly_one_of("--red and --blue")},
      {"at_least_one_of", messages::at_least_one_of("--red and --blue")},
      {"at_most_one_of", messages::at_most_one_of("--red and --blue")},
      {"help_hint", messages::help_hint().text},
      {"env_marker", messages::env_marker("TOOL_LIST_FORMAT")},
      {"choices_marker", messages::choices_marker(kChoices)},
      {"aliases_marker", messages::aliases_marker(kAliases)},
  };
}

// The reports of parse failures, rendered with the usage of the command that failed and a tip
// where one applies.
std::vector<MessageText> parse_failure_texts() {
  const GrammarPath root({});
  // A small grammar made for one case: "st" begins both "start" and "stop", which gives the
  // message more than one near name to list.
  Command probe("probe");
  probe.add_subcommand("start");
  probe.add_subcommand("stop");
  const Command* const start_stop[] = {&probe};
  const GrammarPath put({"put"});
  const GrammarPath list({"list"});
  const GrammarPath grp({"grp"});
  const GrammarPath sign({"sign"});
  // Two arguments at once, so the text shows how several missing ones are joined in a single
  // report.
  const cmdline::Arg* const missing[] = {&sign.arg("key"), &sign.arg("signer")};
  const auto& count = put.arg("count");
  // Each call gets the path of the command that is meant to have failed. The words are chosen to
  // reach different branches: "nope" resembles no subcommand, "lst" is one letter short of `list`,
  // and the byte 0xFF in "a\xff" cannot occur in valid UTF-8.
  return {
      {"unrecognized_subcommand",
       messages::unrecognized_subcommand("nope", root.commands).rendered()},
      {"unrecognized_subcommand, one near name",
       messages::unrecognized_subcommand("lst", root.commands).rendered()},
      {"unrecognized_subcommand, near names",
       messages::unrecognized_subcommand("st", start_stop).rendered()},
      {"unrecognized_subcommand, at another level",
       messages::unrecognized_subcommand("note", root.commands).rendered()},
      {"unrecognized_subcommand, a built-in option",
       messages::unrecognized_subcommand("version", root.commands).rendered()},
      {"missing_subcommand", messages::missing_subcommand(grp.commands).rendered()},
      {"missing_required", messages::missing_required(missing, sign.commands).rendered()},
      {"unexpected_argument", messages::unexpected_argument("-x", put.commands).rendered()},
      {"unexpected_argument, a near name",
       messages::unexpected_argument("--offlin", list.commands).rendered()},
      {"unexpected_argument, a tip of the caller's",
       messages::unexpected_argument(
           "-5", put.commands, messages::value_with_hyphen_tip("-5", count))
           .rendered()},
      {"unexpected_value",
       messages::unexpected_value("yes", put.arg("dry_run"), put.commands).rendered()},
      {"unexpected_value, built-in flag",
       messages::unexpected_value("yes", cmdline::kHelpFlag, put.commands).rendered()},
      {"conflict",
       messages::conflict(list.arg("offline"), list.arg("all"), list.commands).rendered()},
      {"repeated", messages::repeated(put.arg("label"), put.commands).rendered()},
      {"invalid_number",
       messages::invalid_number("x1", count, NumberError::InvalidDigit, 9, put.commands)
           .rendered()},
      {"missing_value", messages::missing_value(put.arg("label"), put.commands).rendered()},
      {"not_utf8", messages::not_utf8("a\xff", put.commands).rendered()},
      {"invalid_value",
       messages::invalid_value("x", count, "a reason", "", put.commands).rendered()},
      {"invalid_value, from a variable",
       messages::invalid_value(
           "x", list.arg("format"), "a reason", "TOOL_LIST_FORMAT", list.commands)
           .rendered()},
  };
}

// Failures of conversion, program defects, and the reasons a value is rejected.
std::vector<MessageText> other_message_texts() {
  constexpr std::string_view kChoices[] = {"short", "long"};
  // The first three calls return reports that have to be rendered, the others return their text
  // directly. The list is a local variable because the loops below append to it.
  std::vector<MessageText> texts = {
      {"required_value_missing", messages::required_value_missing("id").rendered()},
      {"subcommand_not_chosen", messages::subcommand_not_chosen().rendered()},
      {"subcommand_not_in_table", messages::subcommand_not_in_table("nope").rendered()},
      {"unknown_id", messages::unknown_id("colour")},
      {"wrong_type", messages::wrong_type("count", ValueType::U32, ValueType::U64)},
      {"unread_argument", messages::unread_argument("extra")},
      {"unknown_subcommand", messages::unknown_subcommand("nope")},
      {"outside_range", messages::outside_range({-3, 3})},
      {"not_a_choice", messages::not_a_choice(kChoices)},
  };
  // The enumerators are listed by hand beside their spelling, which goes into the label, as in
  // "number_problem, TooLarge". An enumerator added to NumberError shows up in the catalogue only
  // when it is added here too.
  for (const auto& [error, name] : {std::pair{NumberError::Empty, "Empty"},
                                    std::pair{NumberError::InvalidDigit, "InvalidDigit"},
                                    std::pair{NumberError::TooLarge, "TooLarge"}})
    texts.push_back({"number_problem, " + std::string(name), messages::number_problem(error, 255)});
  // Runs every listed error without and then with `fraction`, giving eight texts:
  // "decimal_problem, Empty" comes in the first four, "decimal_problem, Empty, fraction" in the
  // last four.
  for (const bool fraction : {false, true}) {
    for (const auto& [error, name] : {std::pair{DecimalError::Empty, "Empty"},
                                      std::pair{DecimalError::Malformed, "Malformed"},
                                      std::pair{DecimalError::OutOfRange, "OutOfRange"},
                                      std::pair{DecimalError::NotFinite, "NotFinite"}})
      texts.push_back({"decimal_problem, " + std::string(name) + (fraction ? ", fraction" : ""),
                       messages::decimal_problem(error, fraction)});
  }
  return texts;
}

constexpr std::string_view kMessageSeparator = " => ";

// The file's text: one line per text, "NAME => TEXT", the text quoted as the debug rendering
// quotes one, so that its line ends and blanks show.
std::string message_catalogue() {
  // The heading is compared like any other line, so changing it also calls for rewriting the
  // reviewed file.
  std::string out =
      "# The texts of the engine's messages, as tests/cmdline/messages_test.cpp calls them on the "
      "test grammar: NAME => TEXT.\n";
  // The three groups follow one another in this fixed order, which the comparison line by line
  // relies on.
  for (const auto& part :
       {document_message_texts(), parse_failure_texts(), other_message_texts()}) {
    for (const MessageText& text : part)
      out.append(text.name)
          .append(kMessageSeparator)
          .append(cmdline::record::debug_string(text.text))
          .append("\n");
  }
  return out;
}

TEST(Messages, TextsAreTheReviewedOnes) {
  // Fatal, because entry 0 is read below without another check.
  ASSERT_EQ(std::size(kReviewedMessages), 1U);
  const std::string today = message_catalogue();
  // In update mode a difference is written out instead of reported, and the test fails only if
  // writing fails.
  if (ravlet::testing::updating_snapshots()) {
    // An unchanged file is left untouched.
    if (today != kReviewedMessages[0].bytes) {
      ASSERT_TRUE(ravlet::testing::write_snapshot(RAVLET_MESSAGES_FILE, today));
    }
    // Leaves before the comparison, which would still see the old bytes compiled into this binary.
    return;
  }
  const auto reviewed = ravlet::testing::lines_of(kReviewedMessages[0].bytes);
  const auto lines = ravlet::testing::lines_of(today);
  // Counts the equal lines at the start, stopping at the first difference or at the end of the
  // shorter text.
  std::size_t line = 0;
  while (line < reviewed.size() && line < lines.size() && reviewed[line] == lines[line])
    ++line;
  // Both ends must be reached together; a text that is merely the beginning of the other still
  // counts as different.
  if (line == reviewed.size() && line == lines.size())
    return;
  ADD_FAILURE() << "tests/cmdline/messages.txt:" << line + 1 << " differs from today's text"
                << "\n  reviewed: " << (line < reviewed.size() ? reviewed[line] : "<end of file>")
                << "\n  today:    " << (line < lines.size() ? lines[line] : "<end of file>")
                << "\nIf that is intended, rewrite it with `" << ravlet::testing::kRegenerate
                << "` and review the diff.";
}

} // namespace
} // namespace ravlet::cmdline_test
