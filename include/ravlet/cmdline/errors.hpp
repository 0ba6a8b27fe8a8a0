#pragma once

#include "ravlet/cmdline/error.hpp"
#include "ravlet/cmdline/help.hpp"

#include <span>
#include <string_view>

// Every error the parser raises, one factory per situation, all wording in errors.cpp.
namespace cmdline::errors {

/// Help of the last command of `path`, asked for with -h, --help or `help`.
Error help_requested(CommandPath path);
/// Help of the last command of `path`, shown because nothing was given.
Error help_for_missing_arguments(CommandPath path);
/// The version text of the last command of `path`.
Error version_requested(CommandPath path);
/// `word` names no subcommand of the last command of `path`.
Error unrecognized_subcommand(std::string_view word, CommandPath path);
/// Arguments were given but the last command of `path` needs a subcommand.
Error missing_subcommand(CommandPath path);
/// Required arguments without a value, in declaration order.
Error missing_required(std::span<const Arg* const> missing, CommandPath path);
/// A word that fits nowhere.
Error unexpected_argument(std::string_view word, CommandPath path);
/// A value attached to a flag, as in "--fix=yes".
Error unexpected_value(std::string_view value, const Arg& flag, CommandPath path);
/// Two arguments that exclude each other were both given.
Error conflict(const Arg& given, const Arg& other, CommandPath path);
/// A single-valued argument given twice.
Error repeated(const Arg& arg, CommandPath path);
/// An argument's value that its type rejects.
Error invalid_value(std::string_view value, const Arg& arg, std::string_view why, CommandPath path);
/// An option at the end, or followed by another option, or an empty path.
Error missing_value(const Arg& arg, CommandPath path);
/// A text argument that is not UTF-8.
Error not_utf8(std::string_view word, CommandPath path);

} // namespace cmdline::errors
