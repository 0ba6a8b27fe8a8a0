/*
 * Turns a table of shell completion cases into records and writes such records out as
 * tab-separated lines. Each row is split at its first '|': the left side goes through the shell
 * word splitter, whose last word is the one being completed, and the right side lists the offers
 * expected for it. A placeholder in braces is looked up in the given command trees, so those
 * offers follow the grammar instead of repeating it. The first bad row ends the reading with an
 * error that carries its number.
 */
#include "completion_cases.hpp"

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/spelling.hpp"

#include <algorithm>
#include <ranges>

namespace ravlet::testing {
namespace {

using Failure = std::unexpected<std::string>;

// The words are views into `text`, so they last only as long as it does; runs of blanks yield no
// empty words.
std::vector<std::string_view> blank_separated(std::string_view text) {
  std::vector<std::string_view> out;
  for (const auto part : std::views::split(text, ' ')) {
    if (!part.empty())
      out.emplace_back(part.begin(), part.end());
  }
  return out;
}

// The command that `names` reach from one of `programs`, hidden ones included; null if none.
const cmdline::Command* command_at(std::span<const cmdline::Command> programs,
                                   std::span<const std::string_view> names) {
  if (names.empty())
    return nullptr;
  const auto root = std::ranges::find(programs, names.front(), &cmdline::Command::name);
  if (root == programs.end())
    return nullptr;
  const cmdline::Command* command = &*root;
  for (const std::string_view name : names.subspan(1)) {
    command = command->find_subcommand(name);
    if (command == nullptr)
      return nullptr;
  }
  return command;
}

std::vector<std::string> subcommands_of(const cmdline::Command& command) {
  std::vector<std::string> out;
  for (const cmdline::Command& sub : command.subcommands()) {
    if (!sub.is_hidden())
      out.emplace_back(sub.name());
  }
  return out;
}

// Lists the flags in declaration order, then help, then version for a command that has one.
std::vector<std::string> options_of(const cmdline::Command& command) {
  std::vector<std::string> out;
  for (const cmdline::Arg& arg : command.args()) {
    if (arg.is_positional())
      continue;
    std::string flag;
    cmdline::append_long_flag(flag, arg);
    out.push_back(std::move(flag));
    if (arg.short_name != '\0')
      out.push_back({'-', arg.short_name});
  }
  out.insert(out.end(), {"-h", "--help"});
  if (!command.version().empty())
    out.insert(out.end(), {"-V", "--version"});
  return out;
}

// The words a placeholder ("{KIND NAME...}" without its braces) stands for.
std::expected<std::vector<std::string>, std::string>
expand(std::string_view placeholder, std::span<const cmdline::Command> programs) {
  const std::vector<std::string_view> parts = blank_separated(placeholder);
  if (parts.empty())
    return Failure("empty placeholder");
  const std::span<const std::string_view> names = std::span(parts).subspan(1);
  const cmdline::Command* command = command_at(programs, names);
  if (command == nullptr)
    return Failure("no command '" + std::string(placeholder.substr(parts[0].size())) + "'");
  // Both kinds need a command, so it is resolved first: "{options}" alone fails for want of a
  // name.
  if (parts[0] == "subcommands")
    return subcommands_of(*command);
  if (parts[0] == "options")
    return options_of(*command);
  return Failure("unknown placeholder '" + std::string(parts[0]) + "'");
}

} // namespace

// Splits as a POSIX shell would for quotes, backslashes and blanks, without expanding anything. A
// quote left open runs to the end of the line, as it may while a word is still being typed.
std::vector<std::string> shell_words(std::string_view line) {
  std::vector<std::string> out;
  std::string word;
  bool in_word = false;
  char quote = '\0';
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Comes before the backslash check because within single quotes a backslash is an ordinary
    // character.
    if (quote == '\'') {
      if (c == '\'')
        quote = '\0';
      else
        word += c;
      continue;
    }
    if (c == '\\' && i + 1 < line.size()) {
      const char next = line[i + 1];
      // Within double quotes a backslash escapes only these four and otherwise stays: "a\b" keeps
      // it when quoted and becomes ab when not.
      if (quote == '"' && std::string_view("\\\"$`").find(next) == std::string_view::npos)
        word += c;
      word += next;
      ++i;
      in_word = true;
    } else if (c == '\'' && quote == '\0') {
      quote = c;
      // Opening a quote already starts a word, so '' gives an empty word instead of none.
      in_word = true;
    } else if (c == '"') {
      quote = quote == '"' ? '\0' : '"';
      in_word = true;
    } else if (c == ' ' && quote == '\0') {
      if (in_word)
        out.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  // A blank at the end means that a new word is being completed: "ravlet " gives "ravlet" and an
  // empty word.
  if (in_word || line.ends_with(' '))
    out.push_back(std::move(word));
  return out;
}

std::expected<std::vector<CompletionCase>, std::string>
read_completion_cases(std::string_view table, std::span<const cmdline::Command> programs) {
  std::vector<CompletionCase> out;
  std::size_t number = 0;
  for (const auto raw : std::views::split(table, '\n')) {
    const std::string_view row(raw.begin(), raw.end());
    // Counted before comments and empty rows are skipped, so the number matches the table's own
    // lines.
    ++number;
    if (row.empty() || row.starts_with('#'))
      continue;
    const std::string where = "row " + std::to_string(number) + ": ";
    const std::size_t bar = row.find('|');
    if (bar == std::string_view::npos)
      return Failure(where + "no '|'");
    CompletionCase row_case{.line_number = number,
                            .line = std::string(row.substr(0, bar)),
                            .words = shell_words(row.substr(0, bar)),
                            .offers = {}};
    if (row_case.words.size() < 2)
      return Failure(where + "no word after the program");
    // A view into the record's last word, so `words` must not change while offers are being
    // collected.
    const std::string_view typed = row_case.words.back();
    std::string_view rest = row.substr(bar + 1);
    while (!rest.empty()) {
      if (rest.front() == ' ') {
        rest.remove_prefix(1);
      } else if (rest.front() == '{') {
        const std::size_t close = rest.find('}');
        if (close == std::string_view::npos)
          return Failure(where + "no '}'");
        auto words = expand(rest.substr(1, close - 1), programs);
        if (!words)
          return Failure(where + words.error());
        // Only expanded words are filtered by what was typed: for "ravlet s" a placeholder keeps
        // those beginning with "s", and after a blank it keeps all. Offers spelled out in the row
        // are taken as they are.
        for (std::string& word : *words) {
          if (word.starts_with(typed))
            row_case.offers.push_back(std::move(word));
        }
        rest.remove_prefix(close + 1);
      } else {
        // An offer ends at a blank that no backslash escapes.
        std::string offer;
        while (!rest.empty() && rest.front() != ' ') {
          if (rest.front() == '\\' && rest.size() > 1)
            rest.remove_prefix(1);
          offer += rest.front();
          rest.remove_prefix(1);
        }
        row_case.offers.push_back(std::move(offer));
      }
    }
    out.push_back(std::move(row_case));
  }
  return out;
}

// Writes the line, its last word and the offers, as in "ravlet s", "s", "send" with tabs between.
// Each case needs at least one word, which the reader ensures, and nothing is escaped, so fields
// must hold no tab or line end.
std::string write_completion_cases(std::span<const CompletionCase> cases) {
  std::string out;
  for (const CompletionCase& row : cases) {
    out += row.line + '\t' + row.words.back();
    for (const std::string& offer : row.offers)
      out.append("\t").append(offer);
    out += '\n';
  }
  return out;
}

} // namespace ravlet::testing
