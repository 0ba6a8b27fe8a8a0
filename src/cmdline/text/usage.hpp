#pragma once

// The usage line as help and every error report write it.

#include "cmdline/text/text_writer.hpp"
#include "ravlet/cmdline/text/help.hpp"

namespace ravlet::cmdline::detail {

/// "Usage: " and the usage line, broken between words at the writer's width; continuation lines
/// start where the first name does.
void write_usage(TextWriter& writer, const UsageLine& usage);

} // namespace ravlet::cmdline::detail
