// Faults in a record's description that must stop the compilation. Each test compiles this file
// with one RECORD_FAULT_... macro defined and expects the compiler to show the reason; built
// without one, as part of the grammar tests, it must compile, which shows that only the fault
// stops it.

#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/record/grammar.hpp"

#include <optional>
#include <string>

namespace ravlet::cli::record_faults {

struct Probe {
  std::string id;
  std::optional<std::string> from;
  bool all{};
  bool offline{};

  static constexpr std::string_view kName = "Probe";
#if defined(RECORD_FAULT_REDUNDANT_NAME)
  static constexpr CommandInfo kCommand{.about = "A probe", .name = "probe"};
#else
  static constexpr CommandInfo kCommand{.about = "A probe", .alias = "sample"};
#endif
#if defined(RECORD_FAULT_DUPLICATE_ID)
  static constexpr auto kFields = fields(field("id", &Probe::id), field("id", &Probe::from));
#elif defined(RECORD_FAULT_BAD_ID)
  static constexpr auto kFields = fields(field("from-where", &Probe::from));
#elif defined(RECORD_FAULT_DEFAULT_ON_OPTIONAL)
  static constexpr auto kFields = fields(field("from", &Probe::from, {.default_value = "me"}));
#elif defined(RECORD_FAULT_FLAG_AS_OPTION)
  static constexpr auto kFields = fields(option("all", &Probe::all));
#elif defined(RECORD_FAULT_MISSPELT_CONFLICT)
  static constexpr auto kFields = fields(
      field("all", &Probe::all), field("offline", &Probe::offline, {.conflicts_with = "al"}));
#elif defined(RECORD_FAULT_DUPLICATE_SHORT)
  static constexpr auto kFields = fields(field("all", &Probe::all, {.short_name = 'a'}),
                                         field("offline", &Probe::offline, {.short_name = 'a'}));
#else
  static constexpr auto kFields =
      fields(field("id", &Probe::id),
             field("from", &Probe::from),
             field("all", &Probe::all, {.short_name = 'a'}),
             field("offline", &Probe::offline, {.conflicts_with = "all"}));
#endif
};

struct Other {
  static constexpr std::string_view kName = "Other";
#if defined(RECORD_FAULT_DUPLICATE_NAME)
  static constexpr CommandInfo kCommand{.about = "Another", .name = "probe"};
#elif defined(RECORD_FAULT_ALIAS_IS_NAME)
  static constexpr CommandInfo kCommand{.about = "Another", .alias = "probe"};
#elif defined(RECORD_FAULT_HELP_NAME)
  static constexpr CommandInfo kCommand{.about = "Another", .name = "help"};
#else
  static constexpr CommandInfo kCommand{.about = "Another"};
#endif
  static constexpr auto kFields = fields();
};

struct Family : cmdline::Family<Probe, Other> {};

struct Leaf {
  static constexpr std::string_view kName = "Leaf";
  static constexpr CommandInfo kCommand{.about = "A leaf"};
  static constexpr auto kFields = fields();
};

struct Leaves : cmdline::Family<Leaf> {};

// A level has one set of subcommands: a record holds one family at most.
struct Branch {
  Leaves first;
#if defined(RECORD_FAULT_TWO_FAMILIES)
  Leaves second;
  static constexpr auto kFields =
      fields(field("first", &Branch::first), field("second", &Branch::second));
#elif defined(RECORD_FAULT_FAMILY_HELP)
  // Help lists a family's subcommands, each with its own about text: the field has none.
  static constexpr auto kFields = fields(field("first", &Branch::first, "The leaves"));
#else
  static constexpr auto kFields = fields(field("first", &Branch::first));
#endif
  static constexpr std::string_view kName = "Branch";
  static constexpr CommandInfo kCommand{.about = "A branch"};
};

// Deriving the tables is what runs the checks.
static_assert(!cmdline::record::kArgs<Probe>.empty());
static_assert(cmdline::record::kArgs<Other>.empty());
static_assert(cmdline::record::kFamilyNames<Family>.size() == 2);
static_assert(cmdline::record::kArgs<Branch>.empty());

} // namespace ravlet::cli::record_faults
