#pragma once

// Help and error texts written for a layout: lines broken between words at the layout's width,
// and, when it is styled, the parts set apart by terminal escape sequences. Every styled piece
// closes its own style before anything else is written, so a line break, a cut text or the end
// of the text never leaves a style open, and removing the sequences gives the plain text.

#include "ravlet/cmdline/model/layout.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ravlet::cmdline::detail {

/// How a piece of text is shown on a styled layout.
enum class Style : std::uint8_t {
  Plain,   ///< as it is
  Heading, ///< "Usage:", "Options:": bold and underlined
  Literal, ///< what a person types as written (names, flags): bold
  Error,   ///< "error:": bold red
  Tip,     ///< "tip:": green
};

/// A piece of a text to wrap: its words share a style. A whole piece is one unbreakable unit
/// ("[default: 500]"), set off from what comes before by a space.
struct Run {
  std::string_view text;
  Style style = Style::Plain;
  bool whole = false;
};

/// Columns a text takes on a terminal, counting code points (UTF-8 continuation bytes take none).
[[nodiscard]] std::size_t columns_of(std::string_view text) noexcept;

/// Appends to a string, keeping track of the column.
class TextWriter {
public:
  TextWriter(std::string& out, const Layout& layout) noexcept : out_(out), layout_(layout) {}

  /// Appends `text` in `style`, unbroken; a line break inside it ends the style first.
  void put(std::string_view text, Style style = Style::Plain);
  /// Appends a marked sentence, its literals as literals.
  void put(const MarkedText& text);
  /// Appends `count` spaces.
  void spaces(std::size_t count);
  /// Appends the words of `runs` from the current column, breaking lines between words so that
  /// no line passes the layout's width; a continuation line starts at `indent`. A word wider than
  /// a line stands whole on a line of its own. Spacing inside a line is kept as written.
  void wrapped(std::span<const Run> runs, std::size_t indent);
  /// Appends a marked sentence as wrapped() does, its literals as literals. A line of its own
  /// (after a line break in the text) keeps its leading spaces, and its continuation lines start
  /// under its first word; the first line's start at `indent`.
  void wrapped(const MarkedText& text, std::size_t indent);

  [[nodiscard]] std::size_t column() const noexcept { return column_; }
  [[nodiscard]] std::size_t width() const noexcept { return layout_.width; }

private:
  void put_line(std::string_view text, Style style);

  std::string& out_;
  Layout layout_;
  std::size_t column_ = 0;
};

} // namespace ravlet::cmdline::detail
