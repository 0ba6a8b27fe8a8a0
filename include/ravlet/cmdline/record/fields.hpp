#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/value.hpp"
#include "ravlet/cmdline/record/family.hpp"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// How a record describes its subcommand. A record is a plain struct with static members
// `kCommand` (a CommandInfo) and `kFields` (`fields(...)` of field descriptors, one per member, in
// declaration order), and optionally `kName` (its name in CamelCase, by default the type's own). A
// member's type already says most of what its argument is (a bool is a flag; a plain value without
// default is required; an optional is optional; a vector is a list; a family is a nested set of
// subcommands); a descriptor adds only what the type leaves open. A family is a struct deriving
// from Family of records (family.hpp). The grammar, conversion, rendering
// and argv writer derive everything else (record/grammar.hpp, record/convert.hpp,
// record/render.hpp, record/to_argv.hpp), each as one expansion over the record's FieldAt.
namespace ravlet::cmdline {

/// A subcommand's own facts, beyond its fields; each record holds one as `kCommand`.
struct CommandInfo {
  std::string_view about{};         ///< one line, shown in help and in the parent's command list
  bool hidden = false;              ///< parses as usual, never listed
  std::string_view alias{};         ///< a hidden alias: accepted in place of the name, never shown
  std::string_view name{};          ///< only where the name is not the record's kName in kebab case
  std::string_view version{};       ///< the program's version; the root record only
  std::string_view visible_alias{}; ///< an alias shown in help and offered by completion
};

/// What a field's argument needs beyond what its member's type and help text say. Unset members
/// keep their defaults: no default value, no short name, no conflict, not trailing, the id as the
/// value's name, any number the type holds, no variable, a list that may be empty.
struct FieldTraits {
  /// As typed on the command line.
  std::optional<std::string_view> default_value{};
  char short_name = '\0';            ///< options and flags
  std::string_view conflicts_with{}; ///< the id of another field of the same record
  bool trailing = false;             ///< lists: once one value is taken, every later word joins
  std::string_view value_name{};     ///< shown as <VALUE_NAME>; empty: the id in upper case
  NumberRange range{};               ///< numbers: the values accepted; {0, 0}: all the type holds
  std::string_view env{};            ///< a variable whose value stands in when none is given
  bool one_or_more = false;          ///< lists: at least one value is required
  bool global = false; ///< the root's options and flags: accepted before or after any subcommand
  ValueHint complete = ValueHint::None; ///< completion offers file or directory names
  CompleteFn complete_with = nullptr;   ///< completion offers the words it returns
};

/// An enum whose names are declared beside it (see Choice).
template <class T>
concept ChoiceEnum = std::is_enum_v<T> && requires {
  { cmdline_choices(T{}) } -> std::ranges::random_access_range;
};

/// A type of the program's own, read from one word. Beside it (found by argument-dependent
/// lookup): `std::string cmdline_parse(std::string_view word, T& out)`, which fills `out` or
/// returns the sentence saying what is wrong with the word (empty: fine), and
/// `void cmdline_format(const T& value, std::string& out)`, which appends the word that parses
/// back to it, as debug output and the argv writer show it. Optionally
/// `constexpr bool cmdline_completes_files(const T*) { return true; }` makes completion offer
/// files.
template <class T>
concept CustomValue = !ChoiceEnum<T> && std::is_default_constructible_v<T> &&
                      requires(std::string_view word, T& out, const T& value, std::string& text) {
  { cmdline_parse(word, out) } -> std::convertible_to<std::string>;
  cmdline_format(value, text);
};

namespace record {

/// How a member type maps onto an argument.
enum class Shape : std::uint8_t { Unsupported, Flag, Value, Optional, List, Nested };

/// What a value's type tells the argument that holds it, as plain data.
struct ValueFacts {
  enum class Number : std::uint8_t { None, Unsigned, Signed, Floating };
  ValueType type = ValueType::Text;   ///< what its matches hold
  const ValueRule* rule = nullptr;    ///< choices or a check of the program's own
  std::optional<NumberRange> range{}; ///< what the type holds, where narrower than `type`
  Number number = Number::None;
};

} // namespace record

/// Everything a field descriptor says but where its member lives: plain data, so that the
/// tables and checks made of a record's fields at compile time are plain functions over an
/// array, with no instantiation per field.
struct FieldFacts {
  std::string_view id;
  bool option = false; ///< `--id VALUE` rather than a positional word
  std::string_view help{};
  FieldTraits traits{};
  std::uint_least32_t line = 0; ///< of the descriptor, named by a definition fault
  record::Shape shape = record::Shape::Unsupported; ///< what the member's type makes of it
  record::ValueFacts value{};                       ///< of the value it takes, if any
};

/// One field of a record: the id of the argument that fills it (written once: value names and
/// long names derive from it), where it lives, and what its type leaves open.
template <class Record, class Member>
struct Field : FieldFacts {
  using type = Member;
  Member Record::*member = nullptr;
};

/// A record's field descriptors in declaration order, as `fields(...)` makes them. Each slot is a
/// base of its own, so that the list is a flat aggregate: a record costs the compiler a few
/// small instantiations, where a tuple's recursive storage and constructor overloads cost it
/// several megabytes.
template <class... Fields>
struct FieldList;

namespace record::detail {
template <std::size_t I, class F>
struct FieldSlot {
  F field;
};
template <class Indices, class... Fields>
struct FieldSlots;
template <std::size_t... I, class... Fields>
struct FieldSlots<std::index_sequence<I...>, Fields...> : FieldSlot<I, Fields>... {};

// Deduces the slot's type from its index: overload resolution against the bases, one step.
template <std::size_t I, class F>
constexpr const F& slot(const FieldSlot<I, F>& at) noexcept {
  return at.field;
}
} // namespace record::detail

template <class... Fields>
struct FieldList : record::detail::FieldSlots<std::index_sequence_for<Fields...>, Fields...> {
  static constexpr std::size_t kSize = sizeof...(Fields);
};

namespace record {

template <class T>
inline constexpr bool kIsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

/// The standard integer types, signed and unsigned; neither bool nor the character types.
template <class T>
concept StandardInteger = std::integral<T> && !std::is_same_v<T, bool> && !kIsCharacter<T>;

/// The names of a ChoiceEnum, in its order: what its rows accept, help lists and completion
/// offers.
template <ChoiceEnum E>
inline constexpr auto kChoiceNames = [] {
  constexpr auto kChoices = cmdline_choices(E{});
  std::array<std::string_view, std::size(kChoices)> names{};
  for (std::size_t i = 0; i < names.size(); ++i)
    names[i] = kChoices[i].name;
  return names;
}();

template <CustomValue T>
std::string check_custom(std::string_view word) {
  T scratch{};
  return std::string(cmdline_parse(word, scratch));
}

// Asked through a pointer, so that T need not be made at compile time.
template <class T>
consteval bool completes_files() {
  if constexpr (requires { cmdline_completes_files(static_cast<const T*>(nullptr)); })
    return cmdline_completes_files(static_cast<const T*>(nullptr));
  else
    return false;
}

/// What a value of type T is in the engine: the type its matches hold (`Stored`, of value type
/// kType), the numbers it takes (kRange) and the rule its rows carry (kRule), and how a stored
/// value becomes a T. Defined for every type a value field may hold; nothing else.
template <class T>
struct Scalar {};
template <class T>
requires(std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
         std::is_same_v<T, std::filesystem::path>) struct Scalar<T> {
  using Stored = T;
  static constexpr std::optional<NumberRange> kRange{};
  static constexpr const ValueRule* kRule = nullptr;
  static T from_stored(T&& value) noexcept { return std::move(value); }
};
template <StandardInteger T>
requires std::is_unsigned_v<T>
struct Scalar<T> {
  using Stored =
      std::conditional_t<(sizeof(T) > sizeof(std::uint32_t)), std::uint64_t, std::uint32_t>;
  static constexpr std::optional<NumberRange> kRange =
      std::numeric_limits<T>::max() < std::numeric_limits<Stored>::max()
          ? std::optional<NumberRange>(
                NumberRange{0, static_cast<std::int64_t>(std::numeric_limits<T>::max())})
          : std::nullopt;
  static constexpr const ValueRule* kRule = nullptr;
  static T from_stored(Stored value) noexcept { return static_cast<T>(value); }
};
template <StandardInteger T>
requires std::is_signed_v<T>
struct Scalar<T> {
  using Stored = std::int64_t;
  static constexpr std::optional<NumberRange> kRange =
      sizeof(T) < sizeof(std::int64_t)
          ? std::optional<NumberRange>(
                NumberRange{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()})
          : std::nullopt;
  static constexpr const ValueRule* kRule = nullptr;
  static T from_stored(Stored value) noexcept { return static_cast<T>(value); }
};
template <class T>
requires(std::is_same_v<T, float> || std::is_same_v<T, double>) struct Scalar<T> {
  using Stored = T;
  static constexpr std::optional<NumberRange> kRange{};
  static constexpr const ValueRule* kRule = nullptr;
  static T from_stored(T value) noexcept { return value; }
};
template <ChoiceEnum T>
struct Scalar<T> {
  using Stored = std::string;
  static constexpr std::optional<NumberRange> kRange{};
  static constexpr ValueRule kRuleOfType{.choices = kChoiceNames<T>};
  static constexpr const ValueRule* kRule = &kRuleOfType;
  // The parser took only a listed name, so the search ends on one.
  static T from_stored(const std::string& name) noexcept {
    constexpr auto kChoices = cmdline_choices(T{});
    for (const auto& choice : kChoices) {
      if (choice.name == name)
        return choice.value;
    }
    return T{};
  }
};
template <CustomValue T>
struct Scalar<T> {
  using Stored = std::string;
  static constexpr std::optional<NumberRange> kRange{};
  static constexpr ValueRule kRuleOfType{.check = &check_custom<T>,
                                         .completes_files = completes_files<T>()};
  static constexpr const ValueRule* kRule = &kRuleOfType;
  // The parser ran the same check on the word, so it parses.
  static T from_stored(const std::string& word) {
    T value{};
    (void)cmdline_parse(word, value);
    return value;
  }
};

/// Is T a type a value field may hold?
template <class T>
inline constexpr bool kIsScalar = requires {
  typename Scalar<T>::Stored;
};

/// The shape of a member type; `Scalar` is the value type of a flag, value, optional or list,
/// `Family` the family of a nested field.
template <class T>
struct ShapeOf {
  static constexpr Shape kShape = Shape::Unsupported;
};
template <class T>
requires kIsScalar<T>
struct ShapeOf<T> {
  static constexpr Shape kShape = std::is_same_v<T, bool> ? Shape::Flag : Shape::Value;
  using Scalar = T;
};
template <class T>
requires(kIsScalar<T> && !std::is_same_v<T, bool>) struct ShapeOf<std::optional<T>> {
  static constexpr Shape kShape = Shape::Optional;
  using Scalar = T;
};
template <class T>
requires(kIsScalar<T> && !std::is_same_v<T, bool>) struct ShapeOf<std::vector<T>> {
  static constexpr Shape kShape = Shape::List;
  using Scalar = T;
};
template <SubcommandFamily T>
struct ShapeOf<T> {
  static constexpr Shape kShape = Shape::Nested;
  using Family = T;
  static constexpr bool kRequired = true;
};
template <SubcommandFamily T>
struct ShapeOf<std::optional<T>> {
  static constexpr Shape kShape = Shape::Nested;
  using Family = T;
  static constexpr bool kRequired = false;
};

template <class Member>
inline constexpr Shape kShapeOf = ShapeOf<Member>::kShape;

/// Not constexpr: reaching one while a record's descriptors are evaluated stops compilation, and
/// the compiler shows the call with its reason, and `Where` (the record or family at fault, or
/// in_field) in the function's name.
template <class Where>
inline void definition_error(const char* /*reason*/) noexcept {}

/// A field's id as a template argument, so that a compiler's message spells it out.
template <std::size_t N>
struct FieldId {
  char text[N];
};

/// Where a fault in a field lies, as a definition_error shows it: the record, the field's id and
/// the line of its descriptor, e.g. `in_field<jot::List, FieldId<6>{"limit"}, 52>`.
template <class Record, FieldId kId, std::uint_least32_t kLine>
struct in_field {};

consteval bool is_id_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

consteval bool is_decimal(std::string_view text) {
  if (text.empty())
    return false;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return false;
  }
  return true;
}

/// Is `text` a default that a value of this kind takes? Numbers are decimal (signed where the
/// type is), a choice's default is one of its names; text, paths and a program's own types are
/// taken as they are here and checked when parsed.
consteval bool is_default_of(const ValueFacts& value, std::string_view text) {
  using enum ValueFacts::Number;
  switch (value.number) {
  case Signed:
    if (text.starts_with('-'))
      text.remove_prefix(1);
    return is_decimal(text);
  case Unsigned:
    return is_decimal(text);
  case Floating:
    return !text.empty() &&
           (is_decimal(text.substr(0, 1)) || text.starts_with('-') || text.starts_with('.'));
  case None:
    break;
  }
  if (value.rule != nullptr && !value.rule->choices.empty())
    return std::ranges::find(value.rule->choices, text) != value.rule->choices.end();
  return true;
}

/// The one complaint about a member of a type no field holds: the compiler shows it with the
/// record and the type it was instantiated for.
template <class Record, class Member>
struct UnsupportedField {
  static_assert(kShapeOf<Member> != Shape::Unsupported,
                "a field's type is not one a record takes. Accepted: bool (a flag); "
                "std::string, std::filesystem::path, any standard integer type, float, double, "
                "an enum with cmdline_choices() beside it, a type with cmdline_parse() and "
                "cmdline_format() beside it (a value); std::optional or std::vector of such a "
                "value; a family of subcommands (a struct deriving from cmdline::Family of "
                "records), or std::optional of one");
  static constexpr bool kFine = kShapeOf<Member> != Shape::Unsupported;
};

/// What a member of type Member tells its field: one evaluation per member type, shared by every
/// record that holds one.
template <class Member>
consteval FieldFacts facts_of(std::string_view id,
                              bool option,
                              std::string_view help,
                              const FieldTraits& traits,
                              std::uint_least32_t line) {
  FieldFacts facts{.id = id, .option = option, .help = help, .traits = traits, .line = line};
  facts.shape = kShapeOf<Member>;
  if constexpr (kShapeOf<Member> != Shape::Unsupported && kShapeOf<Member> != Shape::Nested) {
    using Value = typename ShapeOf<Member>::Scalar;
    using Stored = typename Scalar<Value>::Stored;
    facts.value.type = value_type_of<Stored>;
    facts.value.rule = Scalar<Value>::kRule;
    facts.value.range = Scalar<Value>::kRange;
    if constexpr (std::is_floating_point_v<Value>)
      facts.value.number = ValueFacts::Number::Floating;
    else if constexpr (StandardInteger<Value>)
      facts.value.number =
          std::is_signed_v<Value> ? ValueFacts::Number::Signed : ValueFacts::Number::Unsigned;
  }
  return facts;
}

/// A fault in a record's description: every reason a definition may be refused for.
enum class Fault : std::uint8_t {
  None,
  IdStart,
  IdChars,
  OptionShape,
  DefaultShape,
  TrailingShape,
  GlobalShape,
  CompletionShape,
  OneOrMoreShape,
  ShortShape,
  ShortHelp,
  LongHelp,
  FamilySettings,
  ValueNameShape,
  EnvShape,
  DefaultValue,
  RangeShape,
  RangeOrder,
  RangeBounds,
  SameId,
  SameShort,
  UnknownConflict,
  VersionName,
  TwoFamilies,
};

/// Stops the compilation with the reason for `fault`, naming `Where` (in_field) beside it. Each
/// reason stays on the line of its call, which is the line a compiler shows.
template <class Where>
consteval void report(Fault fault) {
  switch (fault) {
  case Fault::IdStart:
    definition_error<Where>("a field id starts with a lower-case letter");
    break;
  case Fault::IdChars:
    definition_error<Where>("a field id is lower-case letters, digits and '_'");
    break;
  case Fault::OptionShape:
    definition_error<Where>("only values, optional values and lists are options");
    break;
  case Fault::DefaultShape:
    definition_error<Where>("only a plain value has a default, never an optional one");
    break;
  case Fault::TrailingShape:
    definition_error<Where>("only a positional list is trailing");
    break;
  case Fault::GlobalShape:
    definition_error<Where>("only a flag or an option that may be left out is global");
    break;
  case Fault::CompletionShape:
    definition_error<Where>("only a field that takes a value completes one");
    break;
  case Fault::OneOrMoreShape:
    definition_error<Where>("only a list takes one or more values");
    break;
  case Fault::ShortShape:
    definition_error<Where>("only options and flags have a short name");
    break;
  case Fault::ShortHelp:
    definition_error<Where>("-h is the built-in help");
    break;
  case Fault::LongHelp:
    definition_error<Where>("--help is built in");
    break;
  case Fault::FamilySettings:
    definition_error<Where>("a family of subcommands takes no argument settings");
    break;
  case Fault::ValueNameShape:
    definition_error<Where>("only a field that takes a value has a value name");
    break;
  case Fault::EnvShape:
    definition_error<Where>("only a plain or optional value is read from a variable");
    break;
  case Fault::DefaultValue:
    definition_error<Where>("a default is what the field's type takes: a number, a name");
    break;
  case Fault::RangeShape:
    definition_error<Where>("only a number has a range");
    break;
  case Fault::RangeOrder:
    definition_error<Where>("a range's min is not above its max");
    break;
  case Fault::RangeBounds:
    definition_error<Where>("a range lies within what the field's type holds");
    break;
  case Fault::SameId:
    definition_error<Where>("two fields of one record have the same id");
    break;
  case Fault::SameShort:
    definition_error<Where>("two fields of one record have the same short name");
    break;
  case Fault::UnknownConflict:
    definition_error<Where>("a conflict names another field of the same record");
    break;
  case Fault::VersionName:
    definition_error<Where>("-V and --version are the built-in version of a record with one");
    break;
  case Fault::TwoFamilies:
    definition_error<Where>("a record holds at most one family of subcommands");
    break;
  case Fault::None:
    break;
  }
}

/// What must hold of one field on its own; one plain function for every field of every record.
consteval Fault field_fault(const FieldFacts& field) {
  const std::string_view id = field.id;
  const FieldTraits& traits = field.traits;
  const Shape shape = field.shape;
  const bool takes_value =
      shape == Shape::Value || shape == Shape::Optional || shape == Shape::List;
  const bool ranged = traits.range.min != 0 || traits.range.max != 0;
  if (id.empty() || id.front() < 'a' || id.front() > 'z')
    return Fault::IdStart;
  if (!std::ranges::all_of(id, is_id_char))
    return Fault::IdChars;
  if (field.option && (shape == Shape::Flag || shape == Shape::Nested))
    return Fault::OptionShape;
  if (traits.default_value && shape != Shape::Value)
    return Fault::DefaultShape;
  if (traits.trailing && (shape != Shape::List || field.option))
    return Fault::TrailingShape;
  if (traits.global && !(shape == Shape::Flag || (field.option && shape == Shape::Optional) ||
                         (field.option && shape == Shape::Value && traits.default_value)))
    return Fault::GlobalShape;
  if ((traits.complete != ValueHint::None || traits.complete_with != nullptr) && !takes_value)
    return Fault::CompletionShape;
  if (traits.one_or_more && shape != Shape::List)
    return Fault::OneOrMoreShape;
  if (traits.short_name != '\0' && !field.option && shape != Shape::Flag)
    return Fault::ShortShape;
  if (traits.short_name == 'h')
    return Fault::ShortHelp;
  if ((field.option || shape == Shape::Flag) && id == "help")
    return Fault::LongHelp;
  if (shape == Shape::Nested && (!field.help.empty() || !traits.conflicts_with.empty()))
    return Fault::FamilySettings;
  if (!traits.value_name.empty() && !takes_value)
    return Fault::ValueNameShape;
  if (!traits.env.empty() && shape != Shape::Value && shape != Shape::Optional)
    return Fault::EnvShape;
  if (takes_value && traits.default_value && !is_default_of(field.value, *traits.default_value))
    return Fault::DefaultValue;
  if (ranged && (!takes_value || field.value.number == ValueFacts::Number::None))
    return Fault::RangeShape;
  if (ranged && traits.range.min > traits.range.max)
    return Fault::RangeOrder;
  const std::optional<NumberRange>& own = field.value.range;
  if (ranged && own && (traits.range.min < own->min || traits.range.max > own->max))
    return Fault::RangeBounds;
  if (ranged && field.value.number == ValueFacts::Number::Unsigned && traits.range.min < 0)
    return Fault::RangeBounds;
  return Fault::None;
}

constexpr bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

consteval std::size_t kebab_size(std::string_view camel) {
  std::size_t size = camel.size();
  for (std::size_t i = 1; i < camel.size(); ++i)
    size += is_upper(camel[i]) ? 1 : 0;
  return size;
}

/// `camel` from CamelCase to kebab-case, e.g. "PulseWait" to "pulse-wait"; N is its kebab_size.
template <std::size_t N>
consteval std::array<char, N> to_kebab(std::string_view camel) {
  std::array<char, N> out{};
  std::size_t size = 0;
  for (std::size_t i = 0; i < camel.size(); ++i) {
    const char c = camel[i];
    if (is_upper(c) && i > 0)
      out[size++] = '-';
    out[size++] = is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

namespace detail {

// The compiler's own spelling of a function's name, which names T in full (namespaces and
// enclosing classes included) at an offset and with a tail that do not depend on T: both are
// measured once on `int`.
#if defined(_MSC_VER) && !defined(__clang__)
#define RAVLET_CMDLINE_SIGNATURE __FUNCSIG__
#else
#define RAVLET_CMDLINE_SIGNATURE __PRETTY_FUNCTION__
#endif

template <class T>
consteval std::string_view signature() {
  return RAVLET_CMDLINE_SIGNATURE;
}

// The same for a value, which spells an enumerator; measured on one of the engine's own.
enum class EnumProbe : std::uint8_t { Value };

template <auto kValue>
consteval std::string_view value_signature() {
  return RAVLET_CMDLINE_SIGNATURE;
}

#undef RAVLET_CMDLINE_SIGNATURE

inline constexpr std::size_t kTypeNameStart = signature<int>().find("int");
inline constexpr std::size_t kTypeNameTail = signature<int>().size() - kTypeNameStart - 3;

/// T's name as the compiler writes it, e.g. `jot::Add` or `struct jot::Add`.
template <class T>
consteval std::string_view qualified_name() {
  const std::string_view text = signature<T>();
  return text.substr(kTypeNameStart, text.size() - kTypeNameStart - kTypeNameTail);
}

/// The last component of a qualified name: what follows the last `::` outside brackets, and
/// after a leading `struct `/`class ` keyword.
consteval std::string_view unqualified(std::string_view name) {
  if (name.starts_with("struct "))
    name.remove_prefix(7);
  else if (name.starts_with("class "))
    name.remove_prefix(6);
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(' || c == '{')
      ++depth;
    else if (c == '>' || c == ')' || c == '}')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
      start = i + 2;
  }
  return name.substr(start);
}

inline constexpr std::string_view kProbeSpelling = "EnumProbe::Value";
inline constexpr std::size_t kValueNameTail =
    value_signature<EnumProbe::Value>().size() -
    value_signature<EnumProbe::Value>().find(kProbeSpelling) - kProbeSpelling.size();

/// The enumerator kValue names without its enum and namespaces (`Auto` for `jot::Color::Auto`);
/// a value no enumerator names comes out as the compiler's cast, e.g. `(jot::Color)5`.
template <auto kValue>
consteval std::string_view enumerator_spelling() {
  const std::string_view text = value_signature<kValue>();
  const std::string_view head = text.substr(0, text.size() - kValueNameTail);
  return unqualified(head.substr(head.find_last_of(" =") + 1));
}

consteval bool is_identifier(std::string_view text) {
  return !text.empty() && !(text.front() >= '0' && text.front() <= '9') &&
         std::ranges::all_of(text, [](char c) {
           return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (c >= '0' && c <= '9');
         });
}

template <auto kValue>
inline constexpr auto kEnumeratorName = [] {
  constexpr std::string_view kSpelling = enumerator_spelling<kValue>();
  if (!is_identifier(kSpelling))
    definition_error<decltype(kValue)>("enumerators<...>() takes enumerators, each by its name");
  return to_kebab<kebab_size(kSpelling)>(kSpelling);
}();

template <class Record>
inline constexpr auto kDerivedName = [] {
  constexpr std::string_view kName = unqualified(qualified_name<Record>());
  std::array<char, kName.size()> out{};
  for (std::size_t i = 0; i < kName.size(); ++i)
    out[i] = kName[i];
  return out;
}();

} // namespace detail

/// Record's name in CamelCase: its `kName` where it states one, else the type's own unqualified
/// name (`Add` for `jot::Add`).
template <class Record>
inline constexpr std::string_view kRecordName = [] {
  if constexpr (requires { std::string_view(Record::kName); })
    return std::string_view(Record::kName);
  else
    return std::string_view(detail::kDerivedName<Record>.data(),
                            detail::kDerivedName<Record>.size());
}();

template <class List>
inline constexpr bool kIsFieldList = false;
template <class... Fields>
inline constexpr bool kIsFieldList<FieldList<Fields...>> = true;

template <class Record>
consteval std::size_t field_count() {
  using List = std::remove_const_t<decltype(Record::kFields)>;
  static_assert(kIsFieldList<List>, "a record's kFields is fields(...) of its field descriptors");
  if constexpr (kIsFieldList<List>)
    return List::kSize;
  else
    return 0;
}

template <class Record>
inline constexpr std::size_t kFieldCount = field_count<Record>();

/// Field I of Record as a type: what a walk over a record's fields hands to each visit, so that
/// everything about the field is a constant expression.
template <class Record, std::size_t I>
struct FieldAt {
  static constexpr const auto& kField = detail::slot<I>(Record::kFields);
  using Member = typename std::remove_cvref_t<decltype(kField)>::type;
  static constexpr std::size_t kIndex = I;
  static constexpr std::string_view kId = kField.id;
  /// The id as a value made at compile time, which code may pass on without the program holding
  /// the constant itself.
  static consteval std::string_view id() noexcept { return kField.id; }
  /// A copy made at compile time: reading it keeps the descriptors, and their relocations, out of
  /// the program.
  static constexpr Member Record::*kMember = kField.member;
};

template <class Record, std::size_t I>
consteval auto field_id() {
  constexpr std::string_view kId = detail::slot<I>(Record::kFields).id;
  FieldId<kId.size() + 1> out{};
  for (std::size_t i = 0; i < kId.size(); ++i)
    out.text[i] = kId[i];
  return out;
}

/// Field I of Record as a definition fault names it; made only for a field at fault.
template <class Record, std::size_t I>
using FieldWhere = in_field<Record, field_id<Record, I>(), detail::slot<I>(Record::kFields).line>;

template <class Visit, class At>
constexpr bool visit_field(Visit& visit, At at) {
  if constexpr (std::is_void_v<decltype(visit(at))>) {
    visit(at);
    return true;
  } else {
    return visit(at);
  }
}

/// Hands each field of Record to `visit` as a FieldAt<Record, I>{}, in declaration order. A visit
/// that returns false ends the walk there; the result says whether every field was visited.
template <class Record, class Visit>
constexpr bool for_each_field(Visit&& visit) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (visit_field(visit, FieldAt<Record, I>{}) && ...);
  }
  (std::make_index_sequence<kFieldCount<Record>>{});
}

template <class Family>
inline constexpr std::size_t kAlternatives = FamilyOf<Family>::kSize;

/// The table of `make(AlternativeAt<I, Record>{})` for each alternative of Family, in order: how
/// a family's per-alternative tables (names, rows) are built, each alternative named once.
template <class Family, class Make>
constexpr auto map_alternatives(Make make) {
  return FamilyOf<Family>::map(make);
}

} // namespace record

/// Describes a field whose kind its type decides: a bool is a flag, a family is a nested set of
/// subcommands, anything else is a positional argument (or a positional list). `help` is the line
/// help shows for it.
template <class Record, class Member>
consteval Field<Record, Member>
field(std::string_view id,
      Member Record::*member,
      std::string_view help,
      FieldTraits traits = {},
      std::source_location where = std::source_location::current()) {
  static_cast<void>(record::UnsupportedField<Record, Member>::kFine); // its one complaint, if any
  return {record::facts_of<Member>(id, false, help, traits, where.line()), member};
}

/// A field without help text (a family's, or one that needs none).
template <class Record, class Member>
consteval Field<Record, Member>
field(std::string_view id,
      Member Record::*member,
      FieldTraits traits = {},
      std::source_location where = std::source_location::current()) {
  static_cast<void>(record::UnsupportedField<Record, Member>::kFine); // named at the caller's line
  return field(id, member, {}, traits, where);
}

/// Describes a value given as `--id VALUE` (or `-s VALUE` with a short name).
template <class Record, class Member>
consteval Field<Record, Member>
option(std::string_view id,
       Member Record::*member,
       std::string_view help,
       FieldTraits traits = {},
       std::source_location where = std::source_location::current()) {
  static_cast<void>(record::UnsupportedField<Record, Member>::kFine); // its one complaint, if any
  return {record::facts_of<Member>(id, true, help, traits, where.line()), member};
}

/// An option without help text.
template <class Record, class Member>
consteval Field<Record, Member>
option(std::string_view id,
       Member Record::*member,
       FieldTraits traits = {},
       std::source_location where = std::source_location::current()) {
  static_cast<void>(record::UnsupportedField<Record, Member>::kFine); // named at the caller's line
  return option(id, member, {}, traits, where);
}

/// An enum's choices named after its enumerators in kebab case, in the order given:
/// `constexpr auto cmdline_choices(Color) { return enumerators<Color::Auto, Color::Never>(); }`
/// makes "auto" and "never" (`SortKey::DueDate` would be "due-date"). Where a name differs from
/// its enumerator, list the Choice values by hand instead.
template <auto kFirst, auto... kRest>
consteval auto enumerators() {
  using Enum = decltype(kFirst);
  static_assert(std::is_enum_v<Enum> && (std::is_same_v<Enum, decltype(kRest)> && ...),
                "enumerators<...>() takes values of one enum");
  constexpr auto name = []<auto kValue>() {
    constexpr const auto& kName = record::detail::kEnumeratorName<kValue>;
    return std::string_view(kName.data(), kName.size());
  };
  return std::array{Choice<Enum>{kFirst, name.template operator()<kFirst>()},
                    Choice<Enum>{kRest, name.template operator()<kRest>()}...};
}

/// The field descriptors of a record, in the order of its members: its `kFields`.
template <class... Fields>
consteval FieldList<Fields...> fields(Fields... each) {
  return {{{each}...}};
}

} // namespace ravlet::cmdline
