/*
 * Turns a command definition into the text a user reads: argument labels, the usage line, the full
 * help page and the version line. A CommandPath must hold at least one command, since its last
 * element is the one described. render_help writes the about text and the usage line, then prints
 * the rows that sections_of has gathered. The rows are collected before printing because the
 * widest left label decides the column where the help texts start. Nothing here keeps state
 * between calls.
 */
#include "ravlet/cmdline/help.hpp"

#include "ravlet/cmdline/command.hpp"
#include "ravlet/cmdline/messages.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace ravlet::cmdline {
namespace {

// Help lines break before this column, which reads well on any terminal and in a log.
constexpr std::size_t kLineWidth = 100;

constexpr Arg kHelpCommandArgs[] = {
    {.id = "command",
     .help = messages::kHelpCommandArgHelp,
     .multiple = true,
     .value_name = "COMMAND"},
};

// Without a value_name the id is upper-cased instead, so an id of `out_dir` gives `OUT_DIR`.
void append_value_name(std::string& out, const Arg& arg) {
  if (!arg.value_name.empty()) {
    out += arg.value_name;
    return;
  }
  for (const char c : arg.id)
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Angle brackets mean required, square brackets optional: a required, repeatable FILE gives
// `<FILE>...`, an optional single one `[FILE]`.
std::string positional_label(const Arg& arg) {
  std::string out(1, arg.required ? '<' : '[');
  append_value_name(out, arg);
  out += arg.required ? '>' : ']';
  if (arg.multiple)
    out += "...";
  return out;
}

// Help shows "-m, --message <MESSAGE>", with long-only options indented past the short slot.
std::string option_label(const Arg& arg) {
  // Both branches are four columns wide ("-m, " or four spaces), which lines up the `--` of all
  // options.
  std::string out = arg.short_name != '\0' ? std::string{'-', arg.short_name, ',', ' '} : "    ";
  append_long_flag(out, arg);
  if (!arg.is_flag()) {
    out += " <";
    append_value_name(out, arg);
    out += '>';
    if (arg.multiple)
      out += "...";
  }
  return out;
}

// The "[default: VALUE]" marker that follows an argument's help; it never breaks across lines.
std::string default_marker(const Arg& arg) {
  if (!arg.default_value || arg.is_flag())
    return {};
  return messages::default_marker(*arg.default_value);
}

// `help` is a view of text held elsewhere, so a Row must not outlive the command it came from;
// `left` and `marker` are built per row and owned.
struct Row {
  std::string left;
  std::string_view help;
  std::string marker;
};

struct Section {
  std::string_view title;
  std::vector<Row> rows;
};

// Columns a text takes on a terminal, counting code points (UTF-8 continuation bytes take none).
std::size_t columns_of(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

// Appends the words of `text`, then `marker` as one unbreakable unit, starting at `column`.
// Lines break between words before kLineWidth; continuation lines start at `indent`. A word
// wider than a line stays whole. Spacing inside a line is kept as written.
void append_wrapped(std::string& out,
                    std::string_view text,
                    std::string_view marker,
                    std::size_t column,
                    std::size_t indent) {
  std::vector<std::string_view> units;
  // Splits at every single space, so "a  b" gives "a", "" and "b", and joining them restores both
  // spaces. After the last word, `start` becomes size + 1 and ends the loop. Empty text must yield
  // no unit at all, or the marker would be preceded by a stray space.
  for (std::size_t start = 0; start <= text.size() && !text.empty();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    units.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (!marker.empty())
    units.push_back(marker);
  bool line_empty = true;
  for (const std::string_view unit : units) {
    const std::size_t width = columns_of(unit);
    // The 1 is the joining space: at column 90 a word of 9 still fits, ending at 100, while one of
    // 10 moves to the next line. `line_empty` keeps an overlong word from leaving a blank line
    // before it.
    if (!line_empty && column + 1 + width > kLineWidth) {
      out.append("\n").append(indent, ' ');
      column = indent;
      line_empty = true;
    }
    if (!line_empty) {
      out += ' ';
      ++column;
    }
    out.append(unit);
    column += width;
    line_empty = false;
  }
}

// Hidden subcommands are left out. The help and version flags come from built-in definitions and
// are added after the declared options, the version flag only when the command has a version.
std::vector<Section> sections_of(const Command& command) {
  Section commands{messages::kCommandsTitle, {}};
  for (const Command& sub : command.subcommands()) {
    if (!sub.is_hidden())
      commands.rows.push_back({std::string(sub.name()), sub.about(), {}});
  }
  if (command.has_help_subcommand())
    commands.rows.push_back({std::string(kHelpCommandName), messages::kHelpCommandAbout, {}});

  Section arguments{messages::kArgumentsTitle, {}};
  Section options{messages::kOptionsTitle, {}};
  for (const Arg& arg : command.args()) {
    if (arg.is_positional())
      arguments.rows.push_back({positional_label(arg), arg.help, default_marker(arg)});
    else
      options.rows.push_back({option_label(arg), arg.help, default_marker(arg)});
  }
  options.rows.push_back({option_label(kHelpFlag), kHelpFlag.help, {}});
  if (!command.version().empty())
    options.rows.push_back({option_label(kVersionFlag), kVersionFlag.help, {}});

  std::vector<Section> out;
  for (Section* section : {&commands, &arguments, &options}) {
    // Dropping empty sections keeps a title from being printed with nothing under it.
    if (!section->rows.empty())
      out.push_back(std::move(*section));
  }
  return out;
}

} // namespace

// The form used inside error messages: unlike option_label, it leaves out the short name and the
// "..." of a repeatable option.
std::string render_arg(const Arg& arg) {
  if (arg.is_positional())
    return positional_label(arg);
  std::string out;
  append_long_flag(out, arg);
  if (!arg.is_flag()) {
    out += " <";
    append_value_name(out, arg);
    out += '>';
  }
  return out;
}

std::string render_usage(CommandPath path) {
  std::string out = command_line(path);
  const Command& command = *path.back();
  const auto args = command.args();
  // Only declared options count here; the help and version flags that sections_of adds do not
  // bring up "[OPTIONS]".
  if (std::ranges::any_of(args, [](const Arg& arg) { return !arg.is_positional(); }))
    out += " [OPTIONS]";
  for (const Arg& arg : args) {
    if (arg.is_positional())
      out.append(" ").append(positional_label(arg));
  }
  if (command.has_help_subcommand()) {
    const bool needed = command.is_subcommand_required() || command.is_help_if_no_args();
    out += needed ? " <COMMAND>" : " [COMMAND]";
  }
  return out;
}

std::string render_help(CommandPath path) {
  const Command& command = *path.back();
  std::string out;
  if (!command.about().empty()) {
    append_wrapped(out, command.about(), {}, 0, 0);
    out.append("\n\n");
  }
  out.append(messages::kUsageLead).append(render_usage(path)).append("\n");

  const std::vector<Section> sections = sections_of(command);
  std::size_t width = 0;
  for (const Section& section : sections) {
    for (const Row& row : section.rows)
      width = std::max(width, row.left.size());
  }
  for (const Section& section : sections) {
    out.append("\n").append(section.title).append(":\n");
    for (const Row& row : section.rows) {
      out.append("  ").append(row.left);
      if (!row.help.empty() || !row.marker.empty()) {
        // Two columns of indent, the widest label and a gap of two. With a widest label of 20,
        // help starts at column 24, and a label of 6 is followed by 24 - 2 - 6 = 16 spaces. Since
        // `width` is the maximum, the subtraction cannot wrap.
        const std::size_t help_column = width + 4;
        out.append(help_column - 2 - row.left.size(), ' ');
        append_wrapped(out, row.help, row.marker, help_column, help_column);
      }
      out += '\n';
    }
  }
  return out;
}

std::string render_version(const Command& command) {
  std::string out(command.name());
  out.append(" ").append(command.version()).append("\n");
  return out;
}

Command help_subcommand() {
  Command help(kHelpCommandName);
  help.about(messages::kHelpCommandAbout).args(kHelpCommandArgs);
  return help;
}

} // namespace ravlet::cmdline
