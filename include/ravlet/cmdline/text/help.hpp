#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/builtins.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/layout.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline {

/// A usage line in its two parts: the names a person types and what the command accepts.
struct UsageLine {
  std::string names; ///< "ravlet live start"
  std::string rest;  ///< "[OPTIONS] <ID>"; may be empty
};

/// One entry of a help section: what to type, then what it does.
struct HelpRow {
  std::string literal;     ///< typed as written: "-h, --help", "    --period", "start"
  std::string placeholder; ///< stands for a value: " <PERIOD>", "<ID>"
  std::string help;
  std::string marker;   ///< "[default: 500]", never broken across lines
  std::string conflict; ///< "[cannot be given with --all]", never broken, apart from the marker
};

/// A titled list of entries: "Commands", "Arguments" or "Options".
struct HelpSection {
  std::string_view title;
  std::vector<HelpRow> rows;
};

/// Everything a help page shows, owned, so that it can be laid out again after its command
/// tree is gone.
struct HelpPage {
  std::string about;
  UsageLine usage;
  std::vector<HelpSection> sections;
};

/// The help page of the last command of `path`: about, usage, then the listed subcommands,
/// arguments and options. Hidden commands and aliases never show.
[[nodiscard]] HelpPage describe_help(CommandPath path);

/// A help page laid out: lines break between words at the layout's width, descriptions in one
/// column beside the names (under them on a narrow layout).
[[nodiscard]] std::string render_help(const HelpPage& page, const Layout& layout = {});

/// The help page of the last command of `path`, laid out.
[[nodiscard]] std::string render_help(CommandPath path, const Layout& layout = {});

/// The usage of the last command of `path`, in its two parts.
[[nodiscard]] UsageLine usage_line(CommandPath path);

/// "ravlet live start [OPTIONS] <ID>": the path's names, then what the last command accepts.
[[nodiscard]] std::string render_usage(CommandPath path);

/// "NAME VERSION" and a line break, as GNU tools print it.
[[nodiscard]] std::string render_version(const Command& command);

/// How an argument is shown in usage and messages: "<ID>", "[MODE]", "--timeout <TIMEOUT>".
[[nodiscard]] std::string render_arg(const Arg& arg);

} // namespace ravlet::cmdline
