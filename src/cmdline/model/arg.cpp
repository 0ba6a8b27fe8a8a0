/*
 * Spells an argument's long flag, deriving it from the id when no long name is set: `dry_run`
 * gives `--dry-run`.
 */
#include "ravlet/cmdline/model/arg.hpp"

namespace ravlet::cmdline {

void append_long_flag(std::string& out, const Arg& arg) {
  out += "--";
  if (!arg.long_name.empty()) {
    out += arg.long_name;
    return;
  }
  for (const char c : arg.id)
    out += c == '_' ? '-' : c;
}

} // namespace ravlet::cmdline
