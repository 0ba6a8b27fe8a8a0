#pragma once

// What an error keeps to be laid out again for another width or with style; written by the
// error builder (error_builder.cpp) and Error::format, read by Error::render.

#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/model/layout.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <optional>

namespace ravlet::cmdline {

struct Error::Parts {
  std::optional<HelpPage> page; ///< help kinds: the page shown
  MarkedText message;           ///< failures: the message with its literals marked
  UsageLine usage;              ///< failures: the usage line; empty names for a bare error
  MarkedText tip;               ///< failures: the tip, if any
};

} // namespace ravlet::cmdline
