#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How help and error texts are laid out for where they are written. Whoever writes a text
// decides (a terminal's width, whether it shows style); the engine never asks the environment.
namespace ravlet::cmdline {

/// Widest line help and error texts ever take; also the width of every text not shown on a
/// terminal, which reads well in a log and in a narrow editor pane.
inline constexpr std::size_t kMaxLineWidth = 100;

/// The width and style of one written text.
struct Layout {
  std::size_t width = kMaxLineWidth; ///< columns a line may take; at most kMaxLineWidth
  bool styled = false;               ///< headings, literals, `error:` and `tip:` set apart
};

/// The layout of every text not shown on a terminal: error texts keep their bytes there, each
/// sentence on one line, so that logs and scripts read them as they always have.
[[nodiscard]] constexpr bool is_plain(const Layout& layout) noexcept {
  return layout.width >= kMaxLineWidth && !layout.styled;
}

/// A sentence whose parts that a person can type (names, flags) are marked, so that a styled
/// layout can set them apart. Without style it is `text` as it stands.
struct MarkedText {
  /// A marked part: a byte range of `text`.
  struct Span {
    std::uint32_t begin;
    std::uint32_t size;
  };

  std::string text;
  std::vector<Span> literals;

  /// Appends `part` as it is.
  MarkedText& plain(std::string_view part);
  /// Appends `part`, marked as a literal.
  MarkedText& literal(std::string_view part);
};

} // namespace ravlet::cmdline
