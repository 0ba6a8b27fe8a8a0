// Acts on a parsed ravlet command line by visiting its records. `Commands` (the top-level
// subcommands) and `LiveCommands` (those under `live`) are families of plain structs, one per
// subcommand, used like std::variant: visit picks the subcommand, and its fields are ordinary
// members.
//
//   visit_records live start waffle --period 60  ->  would start live agent 'waffle' every 60 s
#include <ravlet/cli/parse.hpp>
#include <ravlet/cmdline/record/fields.hpp>

#include <cstdio>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using ravlet::cli::Commands;
using ravlet::cli::LiveCommands;
// A record's name, its type's own unless it states another: what the debug rendering shows.
using ravlet::cmdline::record::kRecordName;

void act(const LiveCommands& live) {
  live.visit([]<class Record>(const Record& record) {
    if constexpr (std::is_same_v<Record, LiveCommands::Start>) {
      std::printf("would start live agent '%s'", record.id.c_str());
      if (record.period)
        std::printf(" every %llu s", static_cast<unsigned long long>(*record.period));
      std::puts("");
    } else if constexpr (std::is_same_v<Record, LiveCommands::Stop>) {
      std::puts(record.all ? "would stop every live agent" : "would stop one live agent");
    } else {
      std::printf("live %.*s: not handled here\n",
                  static_cast<int>(kRecordName<Record>.size()),
                  kRecordName<Record>.data());
    }
  });
}

void act(const Commands& command) {
  command.visit([]<class Record>(const Record& record) {
    if constexpr (std::is_same_v<Record, Commands::Send>) {
      std::printf(
          "would send to '%s'%s\n", record.target.c_str(), record.deferred ? ", deferred" : "");
    } else if constexpr (std::is_same_v<Record, Commands::Live>) {
      act(record.command); // a nested family is a field like any other
    } else {
      std::printf("%.*s: not handled here\n",
                  static_cast<int>(kRecordName<Record>.size()),
                  kRecordName<Record>.data());
    }
  });
}

} // namespace

int main(int argc, char** argv) {
  const auto cli = ravlet::cli::parse_argv(std::vector<std::string_view>(argv, argv + argc));
  if (!cli) {
    std::fputs(cli.error().rendered().c_str(), cli.error().is_display_request() ? stdout : stderr);
    return cli.error().is_display_request() ? 0 : 2;
  }
  act(*cli->command);
  return 0;
}
