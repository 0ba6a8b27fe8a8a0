// Faults in the value types and traits of a record's fields that must stop the compilation.
// Each test compiles this file with one VALUE_FAULT_... macro defined and expects the compiler
// to show the reason; built without one, as part of cmdline_test, it must compile, which shows
// that only the fault stops it.

#include "ravlet/cmdline/record/grammar.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace value_type_faults {

using ravlet::cmdline::Choice;
using ravlet::cmdline::CommandInfo;
using ravlet::cmdline::field;
using ravlet::cmdline::fields;
using ravlet::cmdline::option;

enum class Speed { Fast, Slow };
constexpr auto cmdline_choices(Speed) {
  return std::array{Choice{Speed::Fast, "fast"}, Choice{Speed::Slow, "slow"}};
}

// Choices named after their enumerators take only named ones.
enum class Level { Low, High };
constexpr auto cmdline_choices(Level) {
#if defined(VALUE_FAULT_UNNAMED_ENUMERATOR)
  return ravlet::cmdline::enumerators<Level::Low, static_cast<Level>(7)>();
#else
  return ravlet::cmdline::enumerators<Level::Low, Level::High>();
#endif
}

/// A type that is none of those a field takes: no names, no parse, not a family.
struct Opaque {
  int inside{};
};

struct Probe {
  std::string name;
  std::int8_t small{};
  std::uint32_t count{};
  Speed speed{};
  Level level{};
  std::vector<std::string> words;
  std::optional<Opaque> opaque;
  std::optional<std::uint32_t> version;
  bool loud{};

  static constexpr std::string_view kName = "Probe";
#if defined(VALUE_FAULT_VERSION_FIELD_WITH_VERSION)
  static constexpr CommandInfo kCommand{.about = "A probe", .version = "1.0"};
#else
  static constexpr CommandInfo kCommand{.about = "A probe", .visible_alias = "p"};
#endif
#if defined(VALUE_FAULT_UNSUPPORTED_TYPE)
  static constexpr auto kFields = fields(option("opaque", &Probe::opaque));
#elif defined(VALUE_FAULT_RANGE_ON_TEXT)
  static constexpr auto kFields = fields(field("name", &Probe::name, {.range = {1, 2}}));
#elif defined(VALUE_FAULT_RANGE_OUTSIDE_TYPE)
  static constexpr auto kFields = fields(option("small", &Probe::small, {.range = {-200, 0}}));
#elif defined(VALUE_FAULT_CHOICE_DEFAULT)
  static constexpr auto kFields =
      fields(option("speed", &Probe::speed, {.default_value = "medium"}));
#elif defined(VALUE_FAULT_NEGATIVE_DEFAULT)
  static constexpr auto kFields = fields(option("count", &Probe::count, {.default_value = "-1"}));
#elif defined(VALUE_FAULT_ONE_OR_MORE_VALUE)
  static constexpr auto kFields = fields(field("name", &Probe::name, {.one_or_more = true}));
#elif defined(VALUE_FAULT_GLOBAL_POSITIONAL)
  static constexpr auto kFields = fields(field("name", &Probe::name, {.global = true}));
#elif defined(VALUE_FAULT_GLOBAL_REQUIRED)
  static constexpr auto kFields = fields(option("count", &Probe::count, {.global = true}));
#elif defined(VALUE_FAULT_COMPLETE_ON_FLAG)
  static constexpr auto kFields =
      fields(field("loud", &Probe::loud, {.complete = ravlet::cmdline::ValueHint::Directories}));
#elif defined(VALUE_FAULT_ENV_ON_LIST)
  static constexpr auto kFields = fields(option("words", &Probe::words, {.env = "WORDS"}));
#else
  static constexpr auto kFields =
      fields(field("name", &Probe::name),
             option("small", &Probe::small, {.default_value = "-3", .range = {-5, 5}}),
             option("count", &Probe::count, {.default_value = "7", .env = "PROBE_COUNT"}),
             option("speed", &Probe::speed, {.default_value = "slow"}),
             option("level", &Probe::level, {.default_value = "high"}),
             field("words", &Probe::words, {.value_name = "WORD", .one_or_more = true}),
             option("version", &Probe::version),
             field("loud", &Probe::loud, {.global = true}));
#endif
};

struct Other {
  static constexpr std::string_view kName = "Other";
#if defined(VALUE_FAULT_VISIBLE_ALIAS_CLASH)
  static constexpr CommandInfo kCommand{.about = "Another", .visible_alias = "p"};
#else
  static constexpr CommandInfo kCommand{.about = "Another", .visible_alias = "o"};
#endif
  static constexpr auto kFields = fields();
};

struct Family : ravlet::cmdline::Family<Probe, Other> {};

static_assert(!ravlet::cmdline::record::kArgs<Probe>.empty());
static_assert(ravlet::cmdline::record::kFamilyNames<Family>.size() == 2);

} // namespace value_type_faults
