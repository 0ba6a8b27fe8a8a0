#pragma once

// What the tip of an error suggests, for tests that pin the suggestion and leave its sentence to
// the engine's messages.

#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::test_tips {

/// What the tip of `error` marks as typed, in order: the names it suggests, the command line that
/// reaches a name, the form that passes a value; nothing when there is no tip. They are read from
/// the styled rendering, which sets apart each marked word (the engine's layout tests pin how), so
/// marked words with one blank between them are one literal.
inline std::optional<std::vector<std::string>> tip_literals(const cmdline::Error& error) {
  constexpr std::string_view kLiteralStyle = "\x1b[1m";
  constexpr std::string_view kStyleEnd = "\x1b[0m";
  const std::string styled = error.render({.styled = true});
  const std::size_t lead = styled.find(cmdline::messages::kTipLead);
  if (lead == std::string::npos)
    return std::nullopt;
  const std::string_view tip =
      std::string_view(styled).substr(lead, styled.find("\n\n", lead) - lead);
  std::vector<std::string> literals;
  std::size_t previous_end = std::string_view::npos;
  for (std::size_t at = tip.find(kLiteralStyle); at != std::string_view::npos;
       at = tip.find(kLiteralStyle, at)) {
    const bool same_literal = previous_end != std::string_view::npos &&
                              tip.substr(previous_end, at - previous_end) == " ";
    at += kLiteralStyle.size();
    const std::size_t end = tip.find(kStyleEnd, at);
    if (same_literal)
      literals.back().append(" ").append(tip.substr(at, end - at));
    else
      literals.emplace_back(tip.substr(at, end - at));
    previous_end = end + kStyleEnd.size();
  }
  return literals;
}

} // namespace ravlet::test_tips
