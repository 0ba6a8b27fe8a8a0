#pragma once

#include "ravlet/cmdline/model/command.hpp"

#include <string>

namespace ravlet::fuzz {

/// The fuzzer's dictionary for the grammar under `root`, in libFuzzer's format: the separator
/// of words in an input, every name a command line can hold (subcommands and aliases, hidden or
/// not, the built-in `help`, every long and short option with the built-in ones), then the words
/// the parser treats specially. Each word once, names sorted.
[[nodiscard]] std::string fuzz_dictionary(const cmdline::Command& root);

} // namespace ravlet::fuzz
