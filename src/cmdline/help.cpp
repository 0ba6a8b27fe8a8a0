#include "cmdline/help.hpp"

#include "cmdline/command.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace cmdline {
namespace {

constexpr std::string_view kHelpAbout = "Print help";
constexpr std::string_view kVersionAbout = "Print version";
constexpr std::string_view kHelpCommandAbout =
    "Print this message or the help of the given subcommand(s)";

constexpr Arg kHelpCommandArgs[] = {
    {.id = "command",
     .help = "Print help for the subcommand(s)",
     .multiple = true,
     .value_name = "COMMAND"},
};

void append_value_name(std::string& out, const Arg& arg) {
  if (!arg.value_name.empty()) {
    out += arg.value_name;
    return;
  }
  for (const char c : arg.id)
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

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

std::string describe(const Arg& arg) {
  std::string out(arg.help);
  if (arg.default_value && !arg.is_flag()) {
    if (!out.empty())
      out += ' ';
    out.append("[default: ").append(*arg.default_value).append("]");
  }
  return out;
}

struct Row {
  std::string left;
  std::string right;
};

struct Section {
  std::string_view title;
  std::vector<Row> rows;
};

std::vector<Section> sections_of(const Command& command) {
  Section commands{"Commands", {}};
  for (const Command& sub : command.subcommands()) {
    if (!sub.is_hidden())
      commands.rows.push_back({std::string(sub.name()), std::string(sub.about())});
  }
  if (command.has_help_subcommand())
    commands.rows.push_back({"help", std::string(kHelpCommandAbout)});

  Section arguments{"Arguments", {}};
  Section options{"Options", {}};
  for (const Arg& arg : command.args()) {
    if (arg.is_positional())
      arguments.rows.push_back({positional_label(arg), describe(arg)});
    else
      options.rows.push_back({option_label(arg), describe(arg)});
  }
  options.rows.push_back({"-h, --help", std::string(kHelpAbout)});
  if (!command.version().empty())
    options.rows.push_back({"-V, --version", std::string(kVersionAbout)});

  std::vector<Section> out;
  for (Section* section : {&commands, &arguments, &options}) {
    if (!section->rows.empty())
      out.push_back(std::move(*section));
  }
  return out;
}

} // namespace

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
  std::string out;
  for (const Command* command : path) {
    if (!out.empty())
      out += ' ';
    out += command->name();
  }
  const Command& command = *path.back();
  const auto args = command.args();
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
  if (!command.about().empty())
    out.append(command.about()).append("\n\n");
  out.append("Usage: ").append(render_usage(path)).append("\n");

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
      if (!row.right.empty())
        out.append(width - row.left.size() + 2, ' ').append(row.right);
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
  Command help("help");
  help.about(kHelpCommandAbout).args(kHelpCommandArgs);
  return help;
}

} // namespace cmdline
