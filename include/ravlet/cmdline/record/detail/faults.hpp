#pragma once

#include "ravlet/cmdline/model/rules.hpp"

#include <cstddef>
#include <cstdint>

// How a broken rule stops the compilation: a call to a function that is not constexpr, reached
// while a record's tables are evaluated, which the compiler shows with the reason beside it and
// the place at fault in the function's name. Each reason stays on the line of its call, which is
// the line a compiler shows.
namespace ravlet::cmdline::record {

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

/// A rule only a record's field descriptors can break: a table written by hand has no member
/// types, and ids it may spell as it likes. A record's check names the first broken in this
/// order.
enum class FieldRule : std::uint8_t {
  IdStart,        ///< a field id starts with a lower-case letter
  IdChars,        ///< a field id is lower-case letters, digits and '_'
  OptionShape,    ///< only values, optional values and lists are options
  OneOrMoreShape, ///< only a list takes one or more values
  FamilySettings, ///< a family of subcommands takes no argument settings
  FamilyId,       ///< a family's field has an id of its own, as an argument's field does
  OneFamily,      ///< a record holds at most one family of subcommands
};

/// Stops the compilation with the reason `rule` is broken, naming `Where` beside it.
template <class Where>
consteval void report(FieldRule rule) {
  switch (rule) {
  case FieldRule::IdStart:
    definition_error<Where>("a field id starts with a lower-case letter");
    break;
  case FieldRule::IdChars:
    definition_error<Where>("a field id is lower-case letters, digits and '_'");
    break;
  case FieldRule::OptionShape:
    definition_error<Where>("only values, optional values and lists are options");
    break;
  case FieldRule::OneOrMoreShape:
    definition_error<Where>("only a list takes one or more values");
    break;
  case FieldRule::FamilySettings:
    definition_error<Where>("a family of subcommands takes no argument settings");
    break;
  case FieldRule::FamilyId:
    definition_error<Where>("a family's field has the id of another field of the same record");
    break;
  case FieldRule::OneFamily:
    definition_error<Where>("a record holds at most one family of subcommands");
    break;
  }
}

template <class Where>
consteval void report(ArgRule rule) {
  switch (rule) {
  case ArgRule::DefaultShape:
    definition_error<Where>("only a plain value has a default, never an optional one");
    break;
  case ArgRule::TrailingShape:
    definition_error<Where>("only a positional list is trailing");
    break;
  case ArgRule::GlobalShape:
    definition_error<Where>("only a flag or an option that may be left out is global");
    break;
  case ArgRule::CompletionShape:
    definition_error<Where>("only a field that takes a value completes one");
    break;
  case ArgRule::ShortShape:
    definition_error<Where>("only options and flags have a short name");
    break;
  case ArgRule::HelpShort:
    definition_error<Where>("-h is the built-in help");
    break;
  case ArgRule::HelpLong:
    definition_error<Where>("--help is built in");
    break;
  case ArgRule::ValueNameShape:
    definition_error<Where>("only a field that takes a value has a value name");
    break;
  case ArgRule::EnvShape:
    definition_error<Where>("only a plain or optional value is read from a variable");
    break;
  case ArgRule::DefaultValue:
    definition_error<Where>("a default is what the field's type takes: a number, a name");
    break;
  case ArgRule::RangeShape:
    definition_error<Where>("only a number has a range");
    break;
  case ArgRule::RangeOrder:
    definition_error<Where>("a range's min is not above its max");
    break;
  case ArgRule::RangeBounds:
    definition_error<Where>("a range lies within what the field's type holds");
    break;
  case ArgRule::UniqueId:
    definition_error<Where>("two fields of one record have the same id");
    break;
  case ArgRule::UniqueLong:
    definition_error<Where>("two fields of one record have the same long name");
    break;
  case ArgRule::UniqueShort:
    definition_error<Where>("two fields of one record have the same short name");
    break;
  case ArgRule::KnownConflict:
    definition_error<Where>("a conflict names another field of the same record");
    break;
  case ArgRule::VersionShort:
  case ArgRule::VersionLong:
    definition_error<Where>("-V and --version are the built-in version of a record with one");
    break;
  }
}

template <class Where>
consteval void report(GlobalRule rule) {
  switch (rule) {
  case GlobalRule::AtRoot:
    definition_error<Where>("only the root record's options and flags are global");
    break;
  case GlobalRule::LongFree:
    definition_error<Where>("a global option or flag of the root has this field's long name");
    break;
  case GlobalRule::ShortFree:
    definition_error<Where>("a global option or flag of the root has this field's short name");
    break;
  }
}

template <class Where>
consteval void report(WordRule rule) {
  switch (rule) {
  case WordRule::NotHelp:
    definition_error<Where>("`help` is the built-in subcommand");
    break;
  case WordRule::Unique:
    definition_error<Where>("two subcommands of one family have the same name or alias");
    break;
  }
}

} // namespace ravlet::cmdline::record
