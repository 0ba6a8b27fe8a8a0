#include "dictionary.hpp"

#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <array>
#include <set>
#include <string_view>

namespace ravlet::fuzz {
namespace {

// Values at the edges of what the parser accepts, and the words that are not names but steer
// it: a lone hyphen, the end of options, an attached value, a byte that begins no UTF-8.
constexpr std::array<std::string_view, 6> kSpecialWords = {
    "-", "--", "=", "+18446744073709551615", "4294967296", "\xff"};

void add_options(const cmdline::Arg& arg, std::set<std::string>& options) {
  if (arg.is_positional())
    return;
  std::string long_flag;
  cmdline::append_long_flag(long_flag, arg);
  options.insert(std::move(long_flag));
  if (arg.short_name != '\0')
    options.insert(std::string{'-', arg.short_name});
}

void add_names(const cmdline::Command& command,
               std::set<std::string>& names,
               std::set<std::string>& options) {
  for (const cmdline::Arg& arg : command.args())
    add_options(arg, options);
  if (command.has_help_subcommand())
    names.emplace(cmdline::kHelpCommandName);
  for (const cmdline::Command& sub : command.subcommands()) {
    names.emplace(sub.name());
    for (const std::string_view alias : sub.aliases())
      names.emplace(alias);
    add_names(sub, names, options);
  }
}

// A dictionary entry: the word in double quotes, with quotes, backslashes and every byte
// outside printable ASCII escaped as libFuzzer reads them.
void append_entry(std::string& out, std::string_view word) {
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.append(1, '\\').append(1, c);
    } else if (byte >= 0x20U && byte < 0x7FU) {
      out += c;
    } else {
      out.append("\\x").append(1, kHex[byte >> 4U]).append(1, kHex[byte & 0xFU]);
    }
  }
  out += "\"\n";
}

} // namespace

std::string fuzz_dictionary(const cmdline::Command& root) {
  std::set<std::string> names;
  std::set<std::string> options;
  add_options(cmdline::kHelpFlag, options);
  if (!root.version().empty())
    add_options(cmdline::kVersionFlag, options);
  add_names(root, names, options);

  std::string out = "# Written from the command tree at build time by ravlet_fuzz_dictionary: "
                    "every name a command line\n# can hold, then the words the parser treats "
                    "specially.\nsep=";
  append_entry(out, std::string_view("\0", 1));
  for (const std::string& name : names)
    append_entry(out, name);
  for (const std::string& option : options)
    append_entry(out, option);
  for (const std::string_view word : kSpecialWords)
    append_entry(out, word);
  return out;
}

} // namespace ravlet::fuzz
