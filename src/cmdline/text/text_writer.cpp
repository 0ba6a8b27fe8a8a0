/*
 * Turns marked sentences and styled runs into terminal text, broken at a width. MarkedText gathers
 * plain text together with the byte ranges of its literals; TextWriter appends to a string owned
 * by its caller and tracks the column as it goes. Wrapping first cuts runs into pieces at their
 * spaces, then measures the pieces of a word together, so that a word made of several styles is
 * never split. Whatever writes to the string must also keep column_ right, since the line breaks
 * are decided from it.
 */
#include "cmdline/text/text_writer.hpp"

#include <algorithm>
#include <vector>

namespace ravlet::cmdline {

MarkedText& MarkedText::plain(std::string_view part) {
  text.append(part);
  return *this;
}

MarkedText& MarkedText::literal(std::string_view part) {
  // The span is taken before the text is appended, because the current size is where the literal
  // begins: after "use ", the literal "--all" is recorded as {4, 5}, in bytes.
  literals.push_back(
      {static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(part.size())});
  text.append(part);
  return *this;
}

namespace detail {
namespace {

// Select Graphic Rendition sequences, understood by every terminal that shows style.
std::string_view opening(Style style) noexcept {
  switch (style) {
  case Style::Plain:
    return {};
  case Style::Heading:
    return "\x1b[1;4m";
  case Style::Literal:
    return "\x1b[1m";
  case Style::Error:
    return "\x1b[1;31m";
  case Style::Tip:
    return "\x1b[32m";
  }
  return {};
}

constexpr std::string_view kReset = "\x1b[0m";

// One unbreakable stretch of a wrapped text: the part of a run between two spaces.
struct Piece {
  std::string_view text;
  Style style;
  bool starts_word; // a space (or a whole run) stands before it
};

// The runs cut at their spaces; a whole run stays one piece.
std::vector<Piece> pieces_of(std::span<const Run> runs) {
  std::vector<Piece> pieces;
  // Carried from run to run: where no space separates two runs, the next one continues the same
  // word, as a plain "," does after a literal or a whole run.
  bool next_starts_word = true;
  for (const Run& run : runs) {
    if (run.text.empty())
      continue;
    if (run.whole) {
      pieces.push_back({run.text, run.style, true});
      next_starts_word = false;
      continue;
    }
    std::string_view text = run.text;
    for (std::size_t end; (end = text.find(' ')) != std::string_view::npos;) {
      pieces.push_back({text.substr(0, end), run.style, next_starts_word});
      next_starts_word = true;
      text.remove_prefix(end + 1);
    }
    // A run that ends in a space leaves an empty piece that starts a word. It keeps that space and
    // lets the next run join it: "a " and "b" become "a", "" and "b", written "a b".
    if (!text.empty() || next_starts_word) {
      pieces.push_back({text, run.style, next_starts_word});
      next_starts_word = false;
    }
  }
  return pieces;
}

// The stretches of `all` from `begin` to `end` (one line of a marked text), plain between its
// literals; `literal` is the first literal that may reach into the line, and moves on past
// those that end in it. A literal never spans a line break.
void line_runs(std::vector<Run>& runs,
               std::string_view all,
               std::size_t begin,
               std::size_t end,
               std::span<const MarkedText::Span>& literals) {
  runs.clear();
  for (std::size_t at = begin; at < end;) {
    // Empty literals are dropped here too, so both branches below move `at` forward. With the span
    // {4, 5}, "use --all now" gives plain 0 to 4, literal 4 to 9 and plain 9 to 13.
    while (!literals.empty() && literals.front().begin + literals.front().size <= at)
      literals = literals.subspan(1);
    if (!literals.empty() && literals.front().begin <= at) {
      const std::size_t stop =
          std::min<std::size_t>(literals.front().begin + literals.front().size, end);
      runs.push_back({all.substr(at, stop - at), Style::Literal});
      at = stop;
      continue;
    }
    const std::size_t stop =
        literals.empty() ? end : std::min<std::size_t>(literals.front().begin, end);
    runs.push_back({all.substr(at, stop - at)});
    at = stop;
  }
}

} // namespace

std::size_t columns_of(std::string_view text) noexcept {
  // Continuation bytes have 10 as their top bits; "é" is the bytes C3 A9, of which only C3 counts.
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

// Expects `text` without a line break. The escape sequences take no columns, so only the text
// itself moves column_; empty text writes no sequences at all.
void TextWriter::put_line(std::string_view text, Style style) {
  if (text.empty())
    return;
  const std::string_view open = layout_.styled ? opening(style) : std::string_view();
  out_.append(open).append(text);
  if (!open.empty())
    out_.append(kReset);
  column_ += columns_of(text);
}

void TextWriter::put(std::string_view text, Style style) {
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    put_line(text.substr(0, end), style);
    out_ += '\n';
    column_ = 0;
    text.remove_prefix(end + 1);
  }
  put_line(text, style);
}

void TextWriter::put(const MarkedText& text) {
  const std::string_view all = text.text;
  std::size_t done = 0;
  // Relies on the spans being in ascending order without overlap, as literal() records them;
  // otherwise the length of the plain gap would wrap around.
  for (const MarkedText::Span span : text.literals) {
    put(all.substr(done, span.begin - done));
    put(all.substr(span.begin, span.size), Style::Literal);
    done = span.begin + span.size;
  }
  put(all.substr(done));
}

void TextWriter::spaces(std::size_t count) {
  out_.append(count, ' ');
  column_ += count;
}

void TextWriter::wrapped(std::span<const Run> runs, std::size_t indent) {
  const std::vector<Piece> pieces = pieces_of(runs);
  // True at the start, so the first word follows what is already on the line, with neither a space
  // nor a break before it.
  bool line_empty = true;
  for (std::size_t first = 0; first < pieces.size();) {
    std::size_t last = first + 1;
    std::size_t word_columns = columns_of(pieces[first].text);
    for (; last < pieces.size() && !pieces[last].starts_word; ++last)
      word_columns += columns_of(pieces[last].text);
    // The 1 is the space before the word: at width 20 and column 14, a word of 5 columns still
    // fits and one of 6 moves down. An overlong word is not broken again on an empty line, which
    // would only add a blank one.
    if (!line_empty && column_ + 1 + word_columns > layout_.width) {
      out_ += '\n';
      column_ = 0;
      spaces(indent);
      line_empty = true;
    }
    if (!line_empty)
      spaces(1);
    for (std::size_t i = first; i < last; ++i)
      put_line(pieces[i].text, pieces[i].style);
    line_empty = false;
    first = last;
  }
}

void TextWriter::wrapped(const MarkedText& text, std::size_t indent) {
  const std::string_view all = text.text;
  std::span<const MarkedText::Span> literals = text.literals;
  std::vector<Run> runs;
  // `<=` gives a text that ends in a line break one last pass, which writes that break.
  for (std::size_t begin = 0; begin <= all.size();) {
    const std::size_t end = std::min(all.find('\n', begin), all.size());
    if (begin != 0) {
      put("\n");
      // The cap at `end` matters for a last line of nothing but spaces, where the search finds no
      // other character.
      const std::size_t blanks = std::min(all.find_first_not_of(' ', begin), end) - begin;
      spaces(blanks);
      indent = blanks;
      begin += blanks;
    }
    line_runs(runs, all, begin, end, literals);
    wrapped(runs, indent);
    begin = end + 1;
  }
}

} // namespace detail
} // namespace ravlet::cmdline
