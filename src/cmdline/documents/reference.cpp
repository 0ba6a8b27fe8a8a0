#include "ravlet/cmdline/documents/reference.hpp"

#include "cmdline/documents/entries.hpp"
#include "cmdline/documents/sections.hpp"
#include "cmdline/text/notes.hpp"
#include "ravlet/cmdline/model/exclusions.hpp"
#include "ravlet/cmdline/model/scope.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/visibility.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace ravlet::cmdline {
namespace {

using detail::DocumentSection;
using detail::Path;

// Characters that Markdown could read as markup outside a code span.
constexpr std::string_view kMarkup = "\\*_<>[]|";

// Appends `text` as Markdown prose: code spans (between backticks) stay as written, markup
// characters elsewhere are escaped, so a help text such as "--resolve <name>" shows as typed.
void append_prose(std::string& out, std::string_view text) {
  const bool spans_close = std::ranges::count(text, '`') % 2 == 0;
  bool in_code = false;
  for (const char c : text) {
    if (c == '`' && spans_close) {
      in_code = !in_code;
    } else if (!in_code && (kMarkup.find(c) != std::string_view::npos || c == '`')) {
      out += '\\';
    }
    out += c == '\n' ? ' ' : c;
  }
}

// Where "1. " or "2) " ends the digits that open `text`, so that a backslash before the '.' or
// ')' keeps it from starting an ordered list; npos when `text` does not open so. A list's
// number has at most nine digits, and its marker needs a blank, a line break or the end after
// it: "1.5 litres" is prose.
std::size_t ordered_marker_at(std::string_view text) {
  constexpr std::size_t kMostDigits = 9;
  const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
  const std::string_view marker = text.substr(digits, 1); // empty when only digits
  if (digits == 0 || digits > kMostDigits || (marker != "." && marker != ")"))
    return std::string_view::npos;
  const std::string_view after = text.substr(digits + 1, 1); // empty at the end
  if (after.find_first_not_of(" \t\r\n") == 0)
    return std::string_view::npos;
  return digits;
}

// Where a backslash keeps `text` from starting a heading or a list when it opens a paragraph;
// npos when nothing there is markup.
std::size_t paragraph_escape_at(std::string_view text) {
  if (text.find_first_of("#-+=") == 0)
    return 0;
  return ordered_marker_at(text);
}

// A paragraph of prose, escaped where its start could be read as a heading or a list.
void append_paragraph(std::string& out, std::string_view text) {
  const std::size_t at = std::min(paragraph_escape_at(text), text.size());
  append_prose(out, text.substr(0, at));
  if (at < text.size())
    out += '\\';
  append_prose(out, text.substr(at));
  out += "\n\n";
}

// The anchor a Markdown renderer gives a heading: lower case, blanks as hyphens.
std::string anchor(std::string_view heading) {
  std::string out;
  for (const char c : heading) {
    if (c == ' ')
      out += '-';
    else if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// What follows an item's label: ": help notes", or nothing when both are empty; then the line
// break.
void append_description(std::string& out, std::string_view help, std::string_view notes) {
  if (!help.empty() || !notes.empty())
    out += ':';
  if (!help.empty()) {
    out += ' ';
    append_prose(out, help);
  }
  if (!notes.empty()) {
    out += ' ';
    append_prose(out, notes);
  }
  out += '\n';
}

// "- `label`: help notes"
void append_item(std::string& out,
                 std::string_view label,
                 std::string_view help,
                 std::string_view notes) {
  out.append("- `").append(label).append("`");
  append_description(out, help, notes);
}

// A marked sentence as a paragraph, what is typed in code spans.
void append_marked(std::string& out, const MarkedText& text) {
  std::size_t done = 0;
  for (const MarkedText::Span span : text.literals) {
    append_prose(out, std::string_view(text.text).substr(done, span.begin - done));
    out.append("`").append(std::string_view(text.text).substr(span.begin, span.size)).append("`");
    done = span.begin + span.size;
  }
  append_prose(out, std::string_view(text.text).substr(done));
  out += "\n\n";
}

// "## Title" for the root's sections; "Title:" heads a list inside a command's section.
std::string heading(std::string_view title) {
  return "## " + std::string(title) + "\n\n";
}
std::string list_label(std::string_view title) {
  return std::string(title) + ":\n\n";
}

void append_code_block(std::string& out, std::string_view lines) {
  out.append("```text\n").append(lines).append("```\n\n");
}

void append_option(std::string& out, const Arg& arg, std::string_view notes) {
  const OptionSpelling spelling = spell_option(arg);
  std::string label = spelling.short_flag.empty() ? "" : spelling.short_flag + ", ";
  label += spelling.long_flag;
  if (!spelling.value.empty())
    label.append(" ").append(spelling.value);
  if (arg.multiple)
    label += "...";
  append_item(out, label, arg.help, notes);
}

// `title` heads the list: a label inside a command's section, a heading for the root.
void append_options(std::string& out,
                    const Command& command,
                    const Exclusions& exclusions,
                    bool with_builtins,
                    std::string_view title) {
  std::string items;
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional())
      append_option(items, arg, detail::document_notes(exclusions, arg));
  }
  if (with_builtins) {
    for (const Arg* flag : builtin_flags(command))
      append_option(items, *flag, {});
  }
  if (!items.empty())
    out.append(title).append(items).append("\n");
}

void append_arguments(std::string& out,
                      const Command& command,
                      const Exclusions& exclusions,
                      std::string_view title) {
  std::string items;
  for (const Arg& arg : command.args()) {
    if (arg.is_positional())
      append_item(items, render_arg(arg), arg.help, detail::document_notes(exclusions, arg));
  }
  if (!items.empty())
    out.append(title).append(items).append("\n");
}

// Below the root, the root's global options with the notes they have at the root; after the
// level's group rules, which speak of its own options only.
void append_global_options(std::string& out, const Path& path) {
  const std::vector<const Arg*> globals = global_options(path);
  if (globals.empty())
    return;
  out += list_label(messages::kGlobalOptionsTitle);
  const Exclusions exclusions(path.front()->args(), path.front()->groups());
  for (const Arg* arg : globals)
    append_option(out, *arg, detail::document_notes(exclusions, *arg));
  out += '\n';
}

// The visible subcommands with links to their sections, then the built-in help subcommand.
void append_subcommands(std::string& out, const Path& path) {
  const Command& command = *path.back();
  if (!command.has_help_subcommand())
    return;
  Path sub_path = path;
  for (const Command* sub : shown_subcommands(command)) {
    sub_path.push_back(sub);
    const std::string name = command_line(sub_path);
    out.append("- [`").append(sub->name()).append("`](#").append(anchor(name)).append(")");
    append_description(out, sub->about(), detail::command_notes(*sub));
    sub_path.pop_back();
  }
  const Command& help = help_subcommand();
  sub_path.push_back(&help);
  out.append("- `").append(render_usage(sub_path).substr(command_line(path).size() + 1));
  out.append("`: ");
  append_prose(out, help.about());
  out += "\n\n";
}

void append_command(std::string& out, const Path& path) {
  const Command& command = *path.back();
  out.append(std::min<std::size_t>(path.size() + 1, 6), '#')
      .append(" ")
      .append(command_line(path))
      .append("\n\n");
  if (!command.about().empty())
    append_paragraph(out, command.about());
  append_code_block(out, render_usage(path) + "\n");
  if (command.has_help_subcommand())
    out += list_label(messages::kCommandsTitle);
  append_subcommands(out, path);
  const Exclusions exclusions(command.args(), command.groups());
  append_arguments(out, command, exclusions, list_label(messages::kArgumentsTitle));
  append_options(out, command, exclusions, false, list_label(messages::kOptionsTitle));
  if (const std::string notes = detail::group_notes(command); !notes.empty())
    append_paragraph(out, notes);
  append_global_options(out, path);
}

// A reference written section by section, in the documents' order.
class ReferenceWriter {
public:
  explicit ReferenceWriter(const Command& root, const DocumentInfo& info)
      : from_{root, info, shown_paths(root)} {}

  std::string write() {
    out_ = "<!-- " + messages::generated_notice(from_.root.name()) + " -->\n\n";
    for (const DocumentSection section : detail::kDocumentSections) {
      if (detail::has_section(section, from_.root, from_.info))
        write_section(section);
    }
    // One line break at the end, however the last section ended.
    while (out_.ends_with("\n\n"))
      out_.pop_back();
    return std::move(out_);
  }

private:
  void write_section(DocumentSection section);
  void name_section();
  void synopsis_section();
  void description_section();
  void options_section();
  void commands_section();
  void exit_status_section();
  void list(const std::vector<detail::DocumentedEntry>& entries);

  detail::DocumentSource from_;
  std::string out_;
};

// Its heading (the name section is the title, the options section heads its two lists itself),
// then its body.
void ReferenceWriter::write_section(DocumentSection section) {
  if (section != DocumentSection::Name && section != DocumentSection::Options)
    out_ += heading(detail::section_title(section));
  switch (section) {
  case DocumentSection::Name:
    return name_section();
  case DocumentSection::Synopsis:
    return synopsis_section();
  case DocumentSection::Description:
    return description_section();
  case DocumentSection::Options:
    return options_section();
  case DocumentSection::Commands:
    return commands_section();
  case DocumentSection::ExitStatus:
    return exit_status_section();
  case DocumentSection::Environment:
    return list(detail::environment_entries(from_.root, from_.info));
  case DocumentSection::Files:
    return list(detail::completion_files(from_.root));
  case DocumentSection::Examples: {
    std::vector<detail::DocumentedEntry> entries;
    for (const DocumentedExample& example : from_.info.examples)
      entries.push_back(detail::example_entry(from_.root, example));
    return list(entries);
  }
  }
}

void ReferenceWriter::name_section() {
  const Command& root = from_.root;
  out_.append("# ").append(root.name()).append("\n\n");
  if (!root.about().empty())
    append_paragraph(out_, root.about());
  if (!root.version().empty())
    append_paragraph(out_, messages::version_sentence(root.version()));
}

void ReferenceWriter::synopsis_section() {
  std::string synopsis = render_usage(from_.paths.front()) + "\n";
  for (const Arg* flag : builtin_flags(from_.root)) {
    const OptionSpelling spelling = spell_option(*flag);
    synopsis.append(from_.root.name())
        .append(" " + spelling.short_flag + " | " + spelling.long_flag + "\n");
  }
  append_code_block(out_, synopsis);
}

void ReferenceWriter::description_section() {
  for (const std::string_view paragraph : from_.info.description)
    append_paragraph(out_, paragraph);
  append_marked(out_, messages::help_everywhere());
}

// The root's arguments and options, each list under a heading of its own.
void ReferenceWriter::options_section() {
  const Command& root = from_.root;
  const Exclusions exclusions(root.args(), root.groups());
  append_arguments(out_, root, exclusions, heading(messages::kArgumentsTitle));
  append_options(out_, root, exclusions, true, heading(messages::kOptionsTitle));
  if (const std::string notes = detail::group_notes(root); !notes.empty())
    append_paragraph(out_, notes);
}

void ReferenceWriter::commands_section() {
  append_subcommands(out_, from_.paths.front());
  for (std::size_t i = 1; i < from_.paths.size(); ++i)
    append_command(out_, from_.paths[i]);
}

void ReferenceWriter::exit_status_section() {
  for (const DocumentedStatus& status : from_.info.exit_statuses)
    append_item(out_, std::to_string(status.code), status.meaning, {});
  out_ += '\n';
}

void ReferenceWriter::list(const std::vector<detail::DocumentedEntry>& entries) {
  for (const detail::DocumentedEntry& entry : entries)
    append_item(out_, entry.name, entry.meaning, {});
  out_ += '\n';
}

} // namespace

std::string render_reference(const Command& root, const DocumentInfo& info) {
  return ReferenceWriter(root, info).write();
}

} // namespace ravlet::cmdline
