/*
 * Fills the private fields of Error for two shapes: text shown as given, and a failure composed
 * with usage and tip. Both store finished plain text next to the parts needed to lay it out again.
 */
#include "cmdline/text/error_builder.hpp"

#include "cmdline/text/error_layout.hpp"
#include "cmdline/text/error_parts.hpp"

#include <memory>
#include <utility>

namespace ravlet::cmdline {

Error ErrorAccess::display(ErrorKind kind, std::string text, std::optional<HelpPage> page) {
  Error error(kind, std::string());
  // Copied before the move on the next line, and it replaces the lead text the constructor
  // rendered for an empty message.
  error.rendered_ = text;
  error.message_ = std::move(text);
  if (page) {
    auto parts = std::make_shared<Error::Parts>();
    parts->page = std::move(page);
    error.parts_ = std::move(parts);
  }
  return error;
}

Error ErrorAccess::display_help(ErrorKind kind, CommandPath path) {
  HelpPage page = describe_help(path);
  // Rendered before `page` is moved away.
  std::string text = render_help(page);
  return display(kind, std::move(text), std::move(page));
}

Error ErrorAccess::with_usage(ErrorKind kind,
                              MarkedText message,
                              CommandPath path,
                              MarkedText tip) {
  auto parts = std::make_shared<Error::Parts>();
  parts->message = std::move(message);
  parts->usage = usage_line(path);
  parts->tip = std::move(tip);
  Error error(kind, std::string());
  // The message and rendering read from `parts`, so both come before it is moved into the error.
  error.message_ = parts->message.text;
  error.rendered_ = detail::render_failure(parts->message, parts->usage, parts->tip, {});
  error.parts_ = std::move(parts);
  return error;
}

} // namespace ravlet::cmdline
