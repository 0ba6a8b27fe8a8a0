/*
 * Spells arguments the way messages and help show them, falling back on the id where no name is
 * declared.
 */
#include "ravlet/cmdline/model/spelling.hpp"

#include <algorithm>
#include <cctype>

namespace ravlet::cmdline {
namespace {

// The value's name as placeholders show it: the declared one, else the id in upper case.
void append_value_name(std::string& out, const Arg& arg) {
  if (!arg.value_name.empty()) {
    out += arg.value_name;
    return;
  }
  // The cast matters: toupper is undefined for a negative char.
  for (const char c : arg.id)
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

void append_long_flag(std::string& out, const Arg& arg) {
  out += "--";
  if (!arg.long_name.empty()) {
    out += arg.long_name;
    return;
  }
  // With no declared long name, the id "dry_run" becomes "--dry-run", while its placeholder keeps
  // the underscore: "<DRY_RUN>".
  for (const char c : arg.id)
    out += c == '_' ? '-' : c;
}

OptionSpelling spell_option(const Arg& arg) {
  OptionSpelling out;
  if (arg.short_name != '\0')
    out.short_flag = {'-', arg.short_name};
  append_long_flag(out.long_flag, arg);
  if (!arg.is_flag()) {
    out.value = "<";
    append_value_name(out.value, arg);
    out.value += '>';
  }
  return out;
}

// A required argument "file" that takes several values gives "<FILE>..."; an optional single one
// gives "[FILE]".
std::string positional_label(const Arg& arg) {
  std::string out(1, arg.required ? '<' : '[');
  append_value_name(out, arg);
  out += arg.required ? '>' : ']';
  if (arg.multiple)
    out += "...";
  return out;
}

std::string mention(const Arg& arg) {
  return arg.is_positional() ? positional_label(arg) : spell_option(arg).long_flag;
}

} // namespace ravlet::cmdline
