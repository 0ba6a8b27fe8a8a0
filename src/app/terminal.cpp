/*
 * Decides how wide and whether styled help and error texts are, from a destination and a set of
 * environment values. layout_environment() gathers those values and choose_layout() weighs them
 * without reading the environment itself. Width and style are settled independently.
 */
#include "app/terminal.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace ravlet::app {
namespace {

bool set_and_not_empty(const std::optional<std::string_view>& value) noexcept {
  return value && !value->empty();
}

// A positive decimal number, or nothing; the whole text must be the number.
std::size_t positive_number(std::string_view text) noexcept {
  std::size_t value = 0;
  // The parse stops at the first character that is no digit, so "80x" leaves end short of the
  // text, and a number too large sets error; both give 0, as "0" itself does.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::optional<std::string_view> variable(const char* name) noexcept {
  const char* value = std::getenv(name);
  if (value == nullptr)
    return std::nullopt;
  // The view points into the environment's own storage, so changing the variable can leave it
  // dangling.
  return std::string_view(value);
}

} // namespace

cmdline::Layout choose_layout(const Destination& destination,
                              const LayoutEnvironment& environment) noexcept {
  cmdline::Layout layout;
  if (destination.terminal) {
    std::size_t width = environment.columns ? positive_number(*environment.columns) : 0;
    // COLUMNS=abc on a 72-column terminal ends up as 72; if the terminal reports 0 too, the layout
    // keeps its default width.
    if (width == 0)
      width = destination.columns;
    if (width != 0)
      layout.width = std::min(width, cmdline::kMaxLineWidth);
  }
  const bool forced =
      set_and_not_empty(environment.clicolor_force) && *environment.clicolor_force != "0";
  const bool term_shows_style =
      !kTermDecidesStyle || (set_and_not_empty(environment.term) && *environment.term != "dumb");
  // The first two conditions are vetoes that forced cannot lift; it replaces only the terminal and
  // TERM test.
  layout.styled = destination.shows_style && !set_and_not_empty(environment.no_color) &&
                  ((destination.terminal && term_shows_style) || forced);
  return layout;
}

LayoutEnvironment layout_environment() noexcept {
  // The names are string literals, so their data ends with the NUL that getenv needs.
  return {variable(kColumnsVariable.name.data()),
          variable(kNoColorVariable.name.data()),
          variable(kClicolorForceVariable.name.data()),
          variable(kTermVariable.name.data())};
}

} // namespace ravlet::app
