/*
 * Holds a failure or display request as a kind, a message and text rendered in advance for the
 * plain layout. Optional parts keep the message, usage, tip or help page separately, so that
 * render can lay them out again for another width or style. format fills in the parts for an error
 * that was made without a command at hand.
 */
#include "ravlet/cmdline/model/error.hpp"

#include "cmdline/text/error_layout.hpp"
#include "cmdline/text/error_parts.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "ravlet/cmdline/text/messages.hpp"

namespace ravlet::cmdline {

// rendered_ is computed from message_, so message_ must stay declared before it in the class. With
// an empty usage, render_failure stops after the message line.
Error::Error(ErrorKind kind, std::string message)
    : kind_(kind), message_(std::move(message)),
      rendered_(detail::render_failure({message_, {}}, {}, {}, {})) {}

bool Error::is_display_request() const noexcept {
  return kind_ == ErrorKind::HelpRequested || kind_ == ErrorKind::VersionRequested;
}

void Error::format(const Command& root) {
  // These kinds show a page or a version text, which a failure layout would replace.
  if (is_display_request() || kind_ == ErrorKind::HelpForMissingArguments)
    return;
  // A path of one command, so the usage line is that of `root` itself.
  const Command* const path[] = {&root};
  auto parts = std::make_shared<Parts>();
  parts->message.text = message_;
  parts->usage = usage_line(path);
  rendered_ = detail::render_failure(parts->message, parts->usage, parts->tip, {});
  parts_ = std::move(parts);
}

std::string Error::render(const Layout& layout) const {
  // Version text is returned as stored for any layout.
  if (is_plain(layout) || kind_ == ErrorKind::VersionRequested)
    return rendered_;
  // The page is tested first: parts made for a help page leave message and usage empty.
  if (parts_ && parts_->page)
    return render_help(*parts_->page, layout);
  if (parts_)
    return detail::render_failure(parts_->message, parts_->usage, parts_->tip, layout);
  return detail::render_failure({message_, {}}, {}, {}, layout);
}

std::string_view to_string(ErrorKind kind) noexcept {
  switch (kind) {
  case ErrorKind::HelpRequested:
    return "HelpRequested";
  case ErrorKind::HelpForMissingArguments:
    return "HelpForMissingArguments";
  case ErrorKind::VersionRequested:
    return "VersionRequested";
  case ErrorKind::SubcommandUnrecognized:
    return "SubcommandUnrecognized";
  case ErrorKind::SubcommandMissing:
    return "SubcommandMissing";
  case ErrorKind::RequiredArgumentMissing:
    return "RequiredArgumentMissing";
  case ErrorKind::UnexpectedArgument:
    return "UnexpectedArgument";
  case ErrorKind::ConflictingArguments:
    return "ConflictingArguments";
  case ErrorKind::ValueRejected:
    return "ValueRejected";
  case ErrorKind::EmptyOrMissingValue:
    return "EmptyOrMissingValue";
  case ErrorKind::NotUtf8:
    return "NotUtf8";
  }
  // Reached when the value matches no enumerator. Leaving out a default case lets compilers warn
  // about an unhandled new kind.
  return "Unknown";
}

} // namespace ravlet::cmdline
