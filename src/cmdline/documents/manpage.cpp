/*
 * Renders a command tree and its document information as a roff manual page. ManualWriter emits
 * the title line, then walks the documents' section order and hands each section that applies to
 * its own writer, while free functions lay out arguments, options and subcommands for the root and
 * for the commands below it. The output gathers in one Page, which also remembers whether a
 * heading came last. Text must be escaped exactly once: Page::text and Page::heading escape what
 * they are given, Page::line and Page::macro expect it done, and bold and italic return escaped
 * text.
 */
#include "ravlet/cmdline/documents/manpage.hpp"

#include "cmdline/documents/entries.hpp"
#include "cmdline/documents/sections.hpp"
#include "cmdline/text/notes.hpp"
#include "ravlet/cmdline/encoding/utf8.hpp"
#include "ravlet/cmdline/model/exclusions.hpp"
#include "ravlet/cmdline/model/scope.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/visibility.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <cctype>
#include <cstdio>
#include <vector>

namespace ravlet::cmdline {
namespace {

using detail::DocumentSection;
using detail::Path;

// Appends `text` so that roff prints it as written: a backslash and a hyphen-minus escaped (a
// plain '-' may print as a hyphen, which breaks copied options), every other character outside
// ASCII as its code point (a page in any encoding reads the same), invalid UTF-8 as U+FFFD.
void append_roff_escaped(std::string& out, std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80U) {
      // A control character such as a newline or tab becomes a space, so escaped text never splits
      // an output line and its remainder cannot be read as a macro.
      if (text[pos] == '\\')
        out += "\\e";
      else if (text[pos] == '-')
        out += "\\-";
      else
        out += std::isprint(byte) != 0 ? text[pos] : ' ';
      ++pos;
      continue;
    }
    const Decoded decoded = decode_utf8(text, pos);
    // A decoded length of zero marks invalid UTF-8. One replacement character is written and a
    // single byte skipped, which keeps the loop moving and lets decoding resume at the next byte.
    const char32_t code_point = decoded.length == 0 ? U'\uFFFD' : decoded.code_point;
    // Room for the longest result: three characters before the number, at most eight hex digits,
    // the bracket and the terminator make 13. Short code points are padded to four digits, so
    // U+00E9 gives \[u00E9].
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(code_point));
    out += escape;
    pos += decoded.length == 0 ? 1 : decoded.length;
  }
}

// A manual page written line by line. Text lines never start with a control character, and a
// paragraph macro never directly follows a heading (where it would be redundant).
class Page {
public:
  // The text goes in unescaped and must be a single line, since a second one would land on the
  // page as content.
  void comment(std::string_view text) { out_.append(".\\\" ").append(text).append("\n"); }

  void macro(std::string_view name, std::string_view escaped_args = {}) {
    // A dropped PP leaves the flag set, so a second PP right after it is dropped as well. Any
    // other macro or line of text clears it, unless it is itself a heading.
    if (name == "PP" && after_heading_)
      return;
    out_.append(".").append(name);
    if (!escaped_args.empty())
      out_.append(" ").append(escaped_args);
    out_ += '\n';
    after_heading_ = name == "SH" || name == "SS";
  }

  void heading(std::string_view name, std::string_view text) {
    std::string args;
    append_roff_escaped(args, text);
    macro(name, args);
  }

  // One line of text, already escaped.
  void line(std::string_view escaped) {
    // roff reads a line that begins with a period or an apostrophe as a request. The zero-width \&
    // in front makes it ordinary text.
    if (escaped.starts_with('.') || escaped.starts_with('\''))
      out_ += "\\&";
    out_.append(escaped).append("\n");
    after_heading_ = false;
  }

  void text(std::string_view text) {
    std::string escaped;
    append_roff_escaped(escaped, text);
    line(escaped);
  }

  // Moves the page out, so it has to be the last call.
  std::string take() { return std::move(out_); }

private:
  std::string out_;
  bool after_heading_ = false;
};

// The closing \fR returns to roman, not to the font before it, so bold and italic text must not be
// nested.
std::string bold(std::string_view text) {
  std::string out = "\\fB";
  append_roff_escaped(out, text);
  return out + "\\fR";
}

std::string italic(std::string_view text) {
  std::string out = "\\fI";
  append_roff_escaped(out, text);
  return out + "\\fR";
}

bool placeholder_character(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Usage text with each placeholder's name in italics, its brackets upright:
// "[\fIOPTIONS\fR] <\fIID\fR>".
std::string with_placeholders(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const bool opens = text[pos] == '<' || text[pos] == '[';
    append_roff_escaped(out, text.substr(pos, 1));
    ++pos;
    if (!opens)
      continue;
    // Only the run of name characters right after an opening bracket is set in italics. In
    // "[<ID>...]" the square bracket is followed by no such character and adds no italics, then
    // the angle bracket takes "ID", and ">...]" is copied upright.
    std::size_t end = pos;
    while (end < text.size() && placeholder_character(text[end]))
      ++end;
    if (end > pos)
      out += italic(text.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

// A usage line with the command's names in bold: "\fBtool put\fR [\fIOPTIONS\fR] <\fIID\fR>".
std::string usage_line(const Path& path) {
  const std::string name = command_line(path);
  const std::string usage = render_usage(path);
  // Relies on render_usage starting with exactly the command_line text, whose length is cut off
  // here so that the names can be set in bold instead.
  return bold(name) + with_placeholders(std::string_view(usage).substr(name.size()));
}

// A marked sentence, what is typed in bold.
std::string marked(const MarkedText& text) {
  std::string out;
  std::size_t done = 0;
  // The spans must be in ascending order and must not overlap, because each one first copies the
  // plain text since the last. For "Run tool help." with a span at 4 of size 9, "Run " is copied,
  // "tool help" set in bold, and the final period is added after the loop.
  for (const MarkedText::Span span : text.literals) {
    append_roff_escaped(out, std::string_view(text.text).substr(done, span.begin - done));
    out += bold(std::string_view(text.text).substr(span.begin, span.size));
    done = span.begin + span.size;
  }
  append_roff_escaped(out, std::string_view(text.text).substr(done));
  return out;
}

// A label inside a command's section: "Options:", in italics.
void list_title(Page& page, std::string_view title) {
  page.macro("PP");
  page.line(italic(std::string(title) + ":"));
}

// A tagged paragraph: the label on its own line, then the description, if any.
void item(Page& page,
          std::string_view escaped_label,
          std::string_view help,
          std::string_view notes) {
  // TP takes the next output line as its tag, so the label has to fit on one line, and whatever
  // follows becomes the indented description.
  page.macro("TP");
  page.line(escaped_label);
  std::string description(help);
  if (!notes.empty())
    description.append(description.empty() ? "" : " ").append(notes);
  if (!description.empty())
    page.text(description);
}

void arguments(Page& page, const Command& command, const Exclusions& exclusions, bool labelled) {
  bool first = true;
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional())
      continue;
    // The title waits for the first positional argument, so a command without any gets no empty
    // list.
    if (first && labelled)
      list_title(page, messages::kArgumentsTitle);
    first = false;
    item(page,
         with_placeholders(render_arg(arg)),
         arg.help,
         detail::document_notes(exclusions, arg));
  }
}

void option_item(Page& page, const Arg& arg, std::string_view notes) {
  const OptionSpelling spelling = spell_option(arg);
  std::string names;
  if (!spelling.short_flag.empty())
    names = bold(spelling.short_flag) + ", ";
  // A multiple option that takes a value gets the dots after its placeholder. An option without a
  // value shows its flags alone, even when it is multiple.
  names += bold(spelling.long_flag);
  if (!spelling.value.empty())
    names += " " + with_placeholders(spelling.value + (arg.multiple ? "..." : ""));
  item(page, names, arg.help, notes);
}

void options(Page& page,
             const Command& command,
             const Exclusions& exclusions,
             bool labelled,
             bool with_builtins) {
  bool first = true;
  // Shared by the command's own options and the built-in flags, so the title is printed once,
  // before whichever comes first.
  const auto start = [&] {
    if (first && labelled)
      list_title(page, messages::kOptionsTitle);
    first = false;
  };
  for (const Arg& arg : command.args()) {
    if (arg.is_positional())
      continue;
    start();
    option_item(page, arg, detail::document_notes(exclusions, arg));
  }
  if (!with_builtins)
    return;
  for (const Arg* flag : builtin_flags(command)) {
    start();
    option_item(page, *flag, {});
  }
}

// Below the root, the root's global options with the notes they have at the root; after the
// level's group rules, which speak of its own options only.
void global_options_list(Page& page, const Path& path) {
  const std::vector<const Arg*> globals = global_options(path);
  if (globals.empty())
    return;
  list_title(page, messages::kGlobalOptionsTitle);
  const Exclusions exclusions(path.front()->args(), path.front()->groups());
  for (const Arg* arg : globals)
    option_item(page, *arg, detail::document_notes(exclusions, *arg));
}

void subcommands(Page& page, const Path& path, bool labelled) {
  const Command& command = *path.back();
  // The list ends with the help subcommand's entry, so a command that has no such subcommand
  // prints nothing here, not even the title.
  if (!command.has_help_subcommand())
    return;
  if (labelled)
    list_title(page, messages::kCommandsTitle);
  for (const Command* sub : shown_subcommands(command))
    item(page, bold(sub->name()), sub->about(), detail::command_notes(*sub));
  const Command& help = help_subcommand();
  // render_usage works on a whole path, so help is appended to a copy and the caller's path stays
  // as it was.
  Path help_path = path;
  help_path.push_back(&help);
  const std::string usage = render_usage(help_path);
  const std::string names =
      bold(help.name()) +
      with_placeholders(std::string_view(usage).substr(command_line(help_path).size()));
  item(page, names, help.about(), {});
}

void command_section(Page& page, const Path& path) {
  const Command& command = *path.back();
  page.heading("SS", command_line(path));
  if (!command.about().empty())
    page.text(command.about());
  // Separates the usage line from the about text. Without an about text this follows the heading
  // directly, and Page drops it.
  page.macro("PP");
  page.line(usage_line(path));
  subcommands(page, path, true);
  const Exclusions exclusions(command.args(), command.groups());
  arguments(page, command, exclusions, true);
  // Built-in flags are left out here, as the root's options section already lists them.
  options(page, command, exclusions, true, false);
  if (const std::string notes = detail::group_notes(command); !notes.empty()) {
    page.macro("PP");
    page.text(notes);
  }
  global_options_list(page, path);
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A macro argument in double quotes.
std::string macro_arg(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // A bare quote would end the argument early, so it is written as the named character \(dq.
    if (c == '"')
      out += "\\(dq";
    else
      append_roff_escaped(out, std::string_view(&c, 1));
  }
  return out + '"';
}

// A manual page written section by section, in the documents' order.
class ManualWriter {
public:
  explicit ManualWriter(const Command& root, const DocumentInfo& info)
      : from_{root, info, shown_paths(root)} {}

  // Can be called only once per writer, since it moves the finished page out. The header goes
  // first because TH has to come before the sections.
  std::string write() {
    header();
    for (const DocumentSection section : detail::kDocumentSections) {
      // Checked before the heading is written, so a section that does not apply leaves no bare
      // heading behind.
      if (!detail::has_section(section, from_.root, from_.info))
        continue;
      page_.heading("SH", upper(detail::section_title(section)));
      body(section);
    }
    return page_.take();
  }

private:
  void header();
  void body(DocumentSection section);
  void name_section();
  void synopsis_section();
  void description_section();
  void options_section();
  void commands_section();
  void files_section();
  void list(const std::vector<detail::DocumentedEntry>& entries);

  detail::DocumentSource from_;
  Page page_;
};

void ManualWriter::header() {
  const std::string name(from_.root.name());
  page_.comment(messages::generated_notice(name));
  std::string source = name;
  if (!from_.root.version().empty())
    source.append(" ").append(from_.root.version());
  // The date stays as written: mandoc reads "2026-01-31" but not an escaped hyphen.
  std::string date(from_.info.date);
  // The date goes between quotes without escaping, so a quote inside it would end the argument and
  // shift the ones after it.
  std::erase(date, '"');
  page_.macro("TH",
              macro_arg(upper(name)) + " " + macro_arg(from_.info.section) + " \"" + date + "\" " +
                  macro_arg(source) + " " + macro_arg(messages::kManualVolume));
  // Left-aligned and unhyphenated, so option names and paths never break inside.
  page_.macro("ad", "l");
  page_.macro("nh");
}

void ManualWriter::body(DocumentSection section) {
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
    for (const DocumentedStatus& status : from_.info.exit_statuses)
      item(page_, bold(std::to_string(status.code)), status.meaning, {});
    return;
  case DocumentSection::Environment:
    return list(detail::environment_entries(from_.root, from_.info));
  case DocumentSection::Files:
    return files_section();
  case DocumentSection::Examples: {
    std::vector<detail::DocumentedEntry> entries;
    for (const DocumentedExample& example : from_.info.examples)
      entries.push_back(detail::example_entry(from_.root, example));
    return list(entries);
  }
  }
}

void ManualWriter::name_section() {
  std::string name_line;
  append_roff_escaped(name_line, from_.root.name());
  // The escaped hyphen between name and description is what tools such as whatis look for in this
  // section. Without an about text the name stands alone.
  if (!from_.root.about().empty()) {
    name_line += " \\- ";
    append_roff_escaped(name_line, from_.root.about());
  }
  page_.line(name_line);
}

void ManualWriter::synopsis_section() {
  page_.line(usage_line(from_.paths.front()));
  for (const Arg* flag : builtin_flags(from_.root)) {
    const OptionSpelling spelling = spell_option(*flag);
    // The break starts a new output line, as roff would otherwise fill these usage lines into one
    // paragraph.
    page_.macro("br");
    page_.line(bold(from_.root.name()) + " " + bold(spelling.short_flag) + " | " +
               bold(spelling.long_flag));
  }
}

// What the program does, in its own words; the NAME line has said what it is.
void ManualWriter::description_section() {
  for (const std::string_view paragraph : from_.info.description) {
    page_.text(paragraph);
    // Closes each paragraph, so the sentence about help after the loop starts one of its own.
    page_.macro("PP");
  }
  page_.line(marked(messages::help_everywhere()));
}

void ManualWriter::options_section() {
  const Command& root = from_.root;
  const Exclusions exclusions(root.args(), root.groups());
  // Lists go unlabelled here because the section heading already serves as their title. The
  // built-in flags are included, unlike in a command's own section.
  arguments(page_, root, exclusions, false);
  options(page_, root, exclusions, false, true);
  if (const std::string notes = detail::group_notes(root); !notes.empty()) {
    page_.macro("PP");
    page_.text(notes);
  }
}

void ManualWriter::commands_section() {
  subcommands(page_, from_.paths.front(), false);
  // Index 0 is the root, which the sections before this one cover, so the command sections start
  // at 1.
  for (std::size_t i = 1; i < from_.paths.size(); ++i)
    command_section(page_, from_.paths[i]);
}

void ManualWriter::files_section() {
  for (const detail::DocumentedEntry& file : detail::completion_files(from_.root)) {
    std::string place = italic(messages::kInstallPrefix);
    // Only the prefix is in italics, as the part that varies between installs. The rest is cut by
    // the prefix's length, which works because completion_files starts each name with it.
    append_roff_escaped(place, std::string_view(file.name).substr(messages::kInstallPrefix.size()));
    item(page_, place, file.meaning, {});
  }
}

void ManualWriter::list(const std::vector<detail::DocumentedEntry>& entries) {
  for (const detail::DocumentedEntry& entry : entries)
    item(page_, bold(entry.name), entry.meaning, {});
}

} // namespace

std::string render_manpage(const Command& root, const DocumentInfo& info) {
  return ManualWriter(root, info).write();
}

} // namespace ravlet::cmdline
