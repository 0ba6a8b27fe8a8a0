// Faults in a record's definition that must stop the compilation, each with its reason shown and
// the place it lies named: the record (or family, or enum) and, for a fault in a field, the
// field's id and the line of its descriptor.
//
// Every fault lives in a namespace of its own, so that it is instantiated apart from the others
// and whatever the compiler says of it names that namespace. The test definition_faults
// (check_faults.cmake) compiles this file once with DEFINITION_FAULTS defined and no limit on the
// number of errors, cuts the output into errors (each with the instantiation it happened in and
// the notes after it), and asks of each fault that the first error naming its namespace shows its
// reason and its place; an error naming a namespace that declares no fault fails the test too.
// Without DEFINITION_FAULTS, in the ordinary build, the file compiles cleanly: each record is
// right but for its fault, which shows that only the fault stops it.
//
// To add a fault:
//   1. Write a namespace named after it, holding the records it needs and a static_assert that
//      makes the check run: kArgs<Record> checks a record's fields, kFamilyNames<Family> the
//      names of a family's subcommands. The rules of global options are checked only where a
//      tree is built: there a function's body calls build_command<Root>() instead, which is
//      instantiated under -fsyntax-only too. Nothing else in it may be at fault.
//   2. Write its one faulty spot as `kFaulty ? faulty : right` (a value) or
//      `FaultyOr<Faulty, Right>` (a member's type), so that both builds share every line.
//   3. Write what it must say on the line right above the namespace:
//        // fault: Probe "id": two fields of one record have the same id
//      is a fault in the field "id" of the record Probe (the error must also name the line of
//      that field's descriptor, the last line of `struct Probe` holding "id": keep the id on the
//      descriptor's first line), then the reason as the compiler shows it. A fault of a whole
//      record, family or enum leaves out the id:
//        // fault: Family: `help` is the built-in subcommand
//      A long one runs on over further `//` lines.
//   `ctest --test-dir build -R definition_faults --output-on-failure` tells what is wrong with
//   each fault that fails, and shows its first error.

#include "ravlet/cmdline/record/grammar.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace definition_faults {

using ravlet::cmdline::Choice;
using ravlet::cmdline::Command;
using ravlet::cmdline::CommandInfo;
using ravlet::cmdline::field;
using ravlet::cmdline::fields;
using ravlet::cmdline::option;
using ravlet::cmdline::record::build_command;
using ravlet::cmdline::record::kArgs;
using ravlet::cmdline::record::kFamilyNames;
template <class... Records>
using Family = ravlet::cmdline::Family<Records...>;

#if defined(DEFINITION_FAULTS)
inline constexpr bool kFaulty = true;
#else
inline constexpr bool kFaulty = false;
#endif

/// A member's type: `Faulty` where the faults are on, `Right` in the build that must compile.
template <class Faulty, class Right>
using FaultyOr = std::conditional_t<kFaulty, Faulty, Right>;

// Faults in a field's id, its shape and its relations to the record's other fields.

// fault: Probe "id": two fields of one record have the same id
namespace duplicate_id {
struct Probe {
  std::string id;
  std::optional<std::string> from;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields =
      fields(field("id", &Probe::id, "What the probe is called"),
             field(kFaulty ? "id" : "from", &Probe::from, "Where the probe comes from"));
};
static_assert(!kArgs<Probe>.empty());
} // namespace duplicate_id

// fault: Probe "from-where": a field id is lower-case letters, digits and '_'
namespace bad_id {
struct Probe {
  std::optional<std::string> from;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields =
      fields(field(kFaulty ? "from-where" : "from_where", &Probe::from));
};
static_assert(!kArgs<Probe>.empty());
} // namespace bad_id

// fault: Probe "from": only a plain value has a default
namespace default_on_optional {
struct Probe {
  FaultyOr<std::optional<std::string>, std::string> from;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(field("from", &Probe::from, {.default_value = "me"}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace default_on_optional

// fault: Probe "all": only values, optional values and lists are options
namespace flag_as_option {
struct Probe {
  FaultyOr<bool, std::optional<std::string>> all;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(option("all", &Probe::all));
};
static_assert(!kArgs<Probe>.empty());
} // namespace flag_as_option

// fault: Probe "offline": a conflict names another field of the same record
namespace misspelt_conflict {
struct Probe {
  bool all{};
  bool offline{};
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields =
      fields(field("all", &Probe::all),
             field("offline", &Probe::offline, {.conflicts_with = kFaulty ? "al" : "all"}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace misspelt_conflict

// fault: Probe "offline": two fields of one record have the same short name
namespace duplicate_short {
struct Probe {
  bool all{};
  bool offline{};
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields =
      fields(field("all", &Probe::all, {.short_name = 'a'}),
             field("offline", &Probe::offline, {.short_name = kFaulty ? 'a' : 'o'}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace duplicate_short

// The rows the argument rules read have no family in them: a conflict with one names no row.
// fault: Probe "all": a conflict names another field of the same record
namespace conflict_with_family {
struct Leaf {
  static constexpr CommandInfo kCommand{.about = "A leaf"};
  static constexpr auto kFields = fields();
};
struct Leaves : Family<Leaf> {};
struct Probe {
  bool all{};
  Leaves command;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields =
      fields(field("all", &Probe::all, {.conflicts_with = kFaulty ? "command" : ""}),
             field("command", &Probe::command));
};
static_assert(kArgs<Probe>.size() == 1);
} // namespace conflict_with_family

// A family's field makes no row, so only the fields themselves can tell that its id is taken.
// fault: Probe "command": a family's field has the id of another field of the same record
namespace family_id_taken {
struct Leaf {
  static constexpr CommandInfo kCommand{.about = "A leaf"};
  static constexpr auto kFields = fields();
};
struct Leaves : Family<Leaf> {};
struct Probe {
  bool flag{};
  Leaves leaves;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields =
      fields(field("command", &Probe::flag, "Whether to run the command"),
             field(kFaulty ? "command" : "leaves", &Probe::leaves));
};
static_assert(kArgs<Probe>.size() == 1);
} // namespace family_id_taken

// A level has one set of subcommands: a record holds one family at most.
// fault: Branch "second": a record holds at most one family of subcommands
namespace two_families {
struct Leaf {
  static constexpr CommandInfo kCommand{.about = "A leaf"};
  static constexpr auto kFields = fields();
};
struct Leaves : Family<Leaf> {};
struct Branch {
  Leaves first;
  FaultyOr<Leaves, bool> second;
  static constexpr CommandInfo kCommand{.about = "A branch"};
  static constexpr auto kFields =
      fields(field("first", &Branch::first), field("second", &Branch::second));
};
static_assert(kArgs<Branch>.size() == 1);
} // namespace two_families

// Help lists a family's subcommands, each with its own about text: the field takes none.
// fault: Branch "first": a family of subcommands takes no argument settings
namespace family_help {
struct Leaf {
  static constexpr CommandInfo kCommand{.about = "A leaf"};
  static constexpr auto kFields = fields();
};
struct Leaves : Family<Leaf> {};
struct Branch {
  Leaves first;
  static constexpr CommandInfo kCommand{.about = "A branch"};
  static constexpr auto kFields =
      fields(field("first", &Branch::first, kFaulty ? "The leaves" : ""));
};
static_assert(kArgs<Branch>.empty());
} // namespace family_help

// Faults in a subcommand's names.

// fault: Probe: a record states a name only where it is not kName in kebab case
namespace redundant_name {
struct Probe {
  static constexpr CommandInfo kCommand{.about = "A probe", .name = kFaulty ? "probe" : "sample"};
  static constexpr auto kFields = fields();
};
struct Other {
  static constexpr CommandInfo kCommand{.about = "Another"};
  static constexpr auto kFields = fields();
};
static_assert(kFamilyNames<Family<Probe, Other>>.size() == 2);
} // namespace redundant_name

// fault: Family: two subcommands of one family have the same name or alias
namespace duplicate_name {
struct Probe {
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields();
};
struct Other {
  static constexpr CommandInfo kCommand{.about = "Another", .name = kFaulty ? "probe" : "another"};
  static constexpr auto kFields = fields();
};
struct Family : definition_faults::Family<Probe, Other> {};
static_assert(kFamilyNames<Family>.size() == 2);
} // namespace duplicate_name

// fault: Family: two subcommands of one family have the same name or alias
namespace alias_is_name {
struct Probe {
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields();
};
struct Other {
  static constexpr CommandInfo kCommand{.about = "Another", .alias = kFaulty ? "probe" : "sample"};
  static constexpr auto kFields = fields();
};
struct Family : definition_faults::Family<Probe, Other> {};
static_assert(kFamilyNames<Family>.size() == 2);
} // namespace alias_is_name

// fault: Family: two subcommands of one family have the same name or alias
namespace visible_alias_clash {
struct Probe {
  static constexpr CommandInfo kCommand{.about = "A probe", .visible_alias = "p"};
  static constexpr auto kFields = fields();
};
struct Other {
  static constexpr CommandInfo kCommand{.about = "Another", .visible_alias = kFaulty ? "p" : "o"};
  static constexpr auto kFields = fields();
};
struct Family : definition_faults::Family<Probe, Other> {};
static_assert(kFamilyNames<Family>.size() == 2);
} // namespace visible_alias_clash

// fault: Family: `help` is the built-in subcommand
namespace help_name {
struct Probe {
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields();
};
struct Other {
  static constexpr CommandInfo kCommand{.about = "Another", .name = kFaulty ? "help" : "helper"};
  static constexpr auto kFields = fields();
};
struct Family : definition_faults::Family<Probe, Other> {};
static_assert(kFamilyNames<Family>.size() == 2);
} // namespace help_name

// Faults in the value types and the settings of a field.

// fault: Probe: a field's type is not one a record takes
namespace unsupported_type {
/// A type that is none of those a field takes: no names, no parse, not a family.
struct Opaque {
  int inside{};
};
struct Probe {
  std::optional<FaultyOr<Opaque, int>> opaque;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(option("opaque", &Probe::opaque));
};
static_assert(!kArgs<Probe>.empty());
} // namespace unsupported_type

// fault: Probe: a field's type is not one a record takes
namespace character_type {
/// A character is a letter to a person and a number to the language: a field takes neither
/// meaning for it, so it is refused rather than read as a small integer.
struct Probe {
  std::optional<FaultyOr<char, int>> letter;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(option("letter", &Probe::letter));
};
static_assert(!kArgs<Probe>.empty());
} // namespace character_type

// fault: Probe "name": only a number has a range
namespace range_on_text {
struct Probe {
  FaultyOr<std::string, int> name;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(field("name", &Probe::name, {.range = {1, 2}}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace range_on_text

// fault: Probe "small": a range lies within what the field's type holds
namespace range_outside_type {
struct Probe {
  std::int8_t small{};
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(
      option("small", &Probe::small, {.default_value = "-3", .range = {kFaulty ? -200 : -5, 5}}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace range_outside_type

// A std::uint32_t holds less than the 64 bits a range is stated in.
// fault: Probe "count": a range lies within what the field's type holds
namespace range_beyond_u32 {
struct Probe {
  std::uint32_t count{};
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(
      option("count", &Probe::count, {.range = {0, kFaulty ? 5'000'000'000 : 4'294'967'295}}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace range_beyond_u32

// fault: Probe "speed": a default is what the field's type takes
namespace choice_default {
enum class Speed { Fast, Slow };
constexpr auto cmdline_choices(Speed) {
  return std::array{Choice{Speed::Fast, "fast"}, Choice{Speed::Slow, "slow"}};
}
struct Probe {
  Speed speed{};
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields =
      fields(option("speed", &Probe::speed, {.default_value = kFaulty ? "medium" : "slow"}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace choice_default

// fault: Probe "count": a default is what the field's type takes
namespace negative_default {
struct Probe {
  std::uint32_t count{};
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields =
      fields(option("count", &Probe::count, {.default_value = kFaulty ? "-1" : "7"}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace negative_default

// fault: Probe "name": only a list takes one or more values
namespace one_or_more_value {
struct Probe {
  FaultyOr<std::string, std::vector<std::string>> name;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(field("name", &Probe::name, {.one_or_more = true}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace one_or_more_value

// fault: Probe "words": only a plain or optional value is read from a variable
namespace env_on_list {
struct Probe {
  FaultyOr<std::vector<std::string>, std::optional<std::string>> words;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(option("words", &Probe::words, {.env = "WORDS"}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace env_on_list

// fault: Probe "name": only a flag or an option that may be left out is global
namespace global_positional {
struct Probe {
  FaultyOr<std::string, bool> name;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(field("name", &Probe::name, {.global = true}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace global_positional

// fault: Probe "count": only a flag or an option that may be left out is global
namespace global_required {
struct Probe {
  FaultyOr<std::uint32_t, std::optional<std::uint32_t>> count;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(option("count", &Probe::count, {.global = true}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace global_required

// fault: Probe "loud": only a field that takes a value completes one
namespace complete_on_flag {
struct Probe {
  FaultyOr<bool, std::filesystem::path> loud;
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields =
      fields(field("loud", &Probe::loud, {.complete = ravlet::cmdline::ValueHint::Directories}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace complete_on_flag

// Only where a version is built in are -V and --version taken.
// fault: Probe "version": -V and --version are the built-in version of a record with one
namespace version_field_with_version {
struct Probe {
  std::optional<std::uint32_t> version;
  static constexpr CommandInfo kCommand{.about = "A probe", .version = kFaulty ? "1.0" : ""};
  static constexpr auto kFields = fields(option("version", &Probe::version));
};
static_assert(!kArgs<Probe>.empty());
} // namespace version_field_with_version

// Choices named after their enumerators take only named ones.
// fault: Level: enumerators<...>() takes enumerators, each by its name
namespace unnamed_enumerator {
enum class Level { Low, High };
inline constexpr Level kHighest = kFaulty ? static_cast<Level>(7) : Level::High;
constexpr auto cmdline_choices(Level) {
  return ravlet::cmdline::enumerators<Level::Low, kHighest>();
}
struct Probe {
  Level level{};
  static constexpr CommandInfo kCommand{.about = "A probe"};
  static constexpr auto kFields = fields(option("level", &Probe::level, {.default_value = "high"}));
};
static_assert(!kArgs<Probe>.empty());
} // namespace unnamed_enumerator

// Faults of a subcommand's options beside the root's global ones, which only a whole tree shows:
// a record cannot tell whether it is the root, nor what the root above it holds. Each tree's
// root has the global flag -q, --quiet.

// The word reader would take --quiet below the root for the subcommand's own flag.
// fault: Put "quiet": a global option or flag of the root has this field's long name
namespace global_long_taken {
struct Put {
  bool quiet{};
  static constexpr CommandInfo kCommand{.about = "Put"};
  static constexpr auto kFields = fields(field(kFaulty ? "quiet" : "hush", &Put::quiet));
};
struct Commands : Family<Put> {};
struct Tool {
  bool quiet{};
  std::optional<Commands> command;
  static constexpr CommandInfo kCommand{.about = "Tool"};
  static constexpr auto kFields =
      fields(field("quiet", &Tool::quiet, {.short_name = 'q', .global = true}),
             field("command", &Tool::command));
};
inline Command make() {
  return build_command<Tool>();
}
} // namespace global_long_taken

// fault: Put "loud": a global option or flag of the root has this field's short name
namespace global_short_taken {
struct Put {
  bool loud{};
  static constexpr CommandInfo kCommand{.about = "Put"};
  static constexpr auto kFields =
      fields(field("loud", &Put::loud, {.short_name = kFaulty ? 'q' : 'l'}));
};
struct Commands : Family<Put> {};
struct Tool {
  bool quiet{};
  std::optional<Commands> command;
  static constexpr CommandInfo kCommand{.about = "Tool"};
  static constexpr auto kFields =
      fields(field("quiet", &Tool::quiet, {.short_name = 'q', .global = true}),
             field("command", &Tool::command));
};
inline Command make() {
  return build_command<Tool>();
}
} // namespace global_short_taken

// A record's own rules let its flag be global, as a root's may be: only the tree says it is not
// the root.
// fault: Put "loud": only the root record's options and flags are global
namespace global_below_root {
struct Put {
  bool loud{};
  static constexpr CommandInfo kCommand{.about = "Put"};
  static constexpr auto kFields = fields(field("loud", &Put::loud, {.global = kFaulty}));
};
static_assert(!kArgs<Put>.empty());
struct Commands : Family<Put> {};
struct Tool {
  bool quiet{};
  std::optional<Commands> command;
  static constexpr CommandInfo kCommand{.about = "Tool"};
  static constexpr auto kFields =
      fields(field("quiet", &Tool::quiet, {.short_name = 'q', .global = true}),
             field("command", &Tool::command));
};
inline Command make() {
  return build_command<Tool>();
}
} // namespace global_below_root

} // namespace definition_faults
