#pragma once

#include "ravlet/cmdline/model/layout.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// How help and errors are laid out where the front end writes them: a terminal's width and
// style, 100 plain columns anywhere else. Only a run that shows help or an error asks, so a run
// that parses a command line never looks at its terminal or its environment.
namespace ravlet::app {

/// An environment variable that bears on layout, and what it does, as the manual page and the
/// reference document it.
struct LayoutVariable {
  std::string_view name;
  std::string_view meaning;
};

inline constexpr LayoutVariable kColumnsVariable{
    "COLUMNS",
    "The width of help and error texts on a terminal, when it is a positive number (at most 100 "
    "columns); otherwise the terminal's own width is taken."};
inline constexpr LayoutVariable kNoColorVariable{
    "NO_COLOR", "When set and not empty, help and error texts are never styled."};
inline constexpr LayoutVariable kClicolorForceVariable{
    "CLICOLOR_FORCE",
    "When set, not empty and not 0, help and error texts are styled wherever they are written, "
    "unless NO_COLOR is set."};
inline constexpr LayoutVariable kTermVariable{
    "TERM",
    "On Unix, a terminal whose TERM is unset or dumb gets help and error texts without style."};

/// Every layout variable, in the order the documents list them.
inline constexpr std::array kLayoutVariables{
    kColumnsVariable, kNoColorVariable, kClicolorForceVariable, kTermVariable};

/// What a stream is written to, as far as layout goes.
struct Destination {
  bool terminal = false;   ///< a terminal or a console shows the text
  std::size_t columns = 0; ///< the terminal's width; 0 when it does not say
  bool shows_style = true; ///< false: escape sequences would show as text (an old console)
};

/// The environment variables that bear on layout; absent when not set.
struct LayoutEnvironment {
  std::optional<std::string_view> columns{};        ///< COLUMNS: the width a user asks for
  std::optional<std::string_view> no_color{};       ///< NO_COLOR: set and not empty, no style
  std::optional<std::string_view> clicolor_force{}; ///< CLICOLOR_FORCE: set, not empty, not "0"
  std::optional<std::string_view> term{};           ///< TERM: unset or "dumb", no style (Unix)
};

/// Whether TERM says if a terminal shows style: on Unix, where a terminal without TERM or with
/// TERM=dumb (an editor's shell buffer, a build log) shows escape sequences as text; a Windows
/// console has no TERM and says it by its mode instead.
#ifdef _WIN32
inline constexpr bool kTermDecidesStyle = false;
#else
inline constexpr bool kTermDecidesStyle = true;
#endif

/// The layout of text written to `destination`. A terminal's width is COLUMNS when that is a
/// positive number, else the terminal's own, at most cmdline::kMaxLineWidth; anything else gets
/// kMaxLineWidth. Style shows on a terminal (on Unix one whose TERM is set and not "dumb"), or
/// anywhere with CLICOLOR_FORCE, never with NO_COLOR, and never where escape sequences would
/// show as text.
[[nodiscard]] cmdline::Layout choose_layout(const Destination& destination,
                                            const LayoutEnvironment& environment) noexcept;

/// The layout variables of this process's environment.
[[nodiscard]] LayoutEnvironment layout_environment() noexcept;

} // namespace ravlet::app
