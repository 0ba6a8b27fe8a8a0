#pragma once

#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/model/matches.hpp"
#include "ravlet/cmdline/model/mismatch.hpp"
#include "ravlet/cmdline/record/grammar.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <array>
#include <concepts>
#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Moving parse matches into records: one generic walk over a record's fields, and the record
// of a family chosen by looking the subcommand's name up in the family's name table, whose
// positions are the family's alternatives. Both come from the records, as the grammar does, so
// every argument a level declares is a field its record reads.
namespace ravlet::cmdline::record {

/// A record, or the parse error that stands in its place.
template <class T>
using Converted = std::expected<T, Error>;

template <SubcommandFamily Family>
Converted<Family> convert_family(ArgMatches& matches);

// Each overload reads one field shape into `out`, or returns the error that abandons the record.
template <class T>
requires kIsScalar<T> std::optional<Error>
read_value(ArgMatches& matches, std::string_view id, T& out) {
  std::optional<typename Scalar<T>::Stored> value =
      matches.remove_one<typename Scalar<T>::Stored>(id);
  if (!value)
    return messages::required_value_missing(id);
  out = Scalar<T>::from_stored(std::move(*value));
  return std::nullopt;
}

template <class T>
requires kIsScalar<T> std::optional<Error>
read_value(ArgMatches& matches, std::string_view id, std::optional<T>& out) {
  std::optional<typename Scalar<T>::Stored> value =
      matches.remove_one<typename Scalar<T>::Stored>(id);
  if (value)
    out = Scalar<T>::from_stored(std::move(*value));
  else
    out.reset();
  return std::nullopt;
}

// A list of the type its matches hold is taken over whole; any other is converted one by one.
template <class T>
requires kIsScalar<T> std::optional<Error>
read_value(ArgMatches& matches, std::string_view id, std::vector<T>& out) {
  using Stored = typename Scalar<T>::Stored;
  std::vector<Stored> values = matches.remove_many<Stored>(id).value_or(std::vector<Stored>{});
  if constexpr (std::is_same_v<Stored, T>) {
    out = std::move(values);
  } else {
    out.clear();
    out.reserve(values.size());
    for (Stored& value : values)
      out.push_back(Scalar<T>::from_stored(std::move(value)));
  }
  return std::nullopt;
}

template <SubcommandFamily Family>
std::optional<Error> read_family(ArgMatches& matches, Family& out);

/// Does Family convert its own matches, as `static Converted<Family> from_matches(ArgMatches&)`?
/// Then the engine converts the family through it wherever the family is nested, else with
/// read_family.
template <class Family>
concept ConvertsItself = requires(ArgMatches& matches) {
  { Family::from_matches(matches) } -> std::same_as<Converted<Family>>;
};

// A family that converts itself hands back a family of its own, which takes the place of the one
// the field holds: the one move its signature asks for. Any other is read where it lies, and no
// family is made and moved in.
template <SubcommandFamily Family>
std::optional<Error> read_value(ArgMatches& matches, std::string_view /*id*/, Family& out) {
  if constexpr (ConvertsItself<Family>) {
    Converted<Family> converted = Family::from_matches(matches);
    if (!converted)
      return std::move(converted.error());
    std::destroy_at(&out);
    std::construct_at(&out, std::move(*converted));
    return std::nullopt;
  } else {
    return read_family(matches, out);
  }
}

/// An optional family is absent when no subcommand was chosen.
template <SubcommandFamily Family>
std::optional<Error>
read_value(ArgMatches& matches, std::string_view id, std::optional<Family>& out) {
  if (matches.subcommand() == nullptr) {
    out.reset();
    return std::nullopt;
  }
  return read_value(matches, id, out.emplace());
}

/// Reads one field into `out`; false once `error` holds why the record is abandoned. A record's
/// walk calls this one function for every field, whatever its type, so that the compiler
/// resolves each call against one candidate and the overloads above once per member type. Not
/// inlined: each member type's code is made once, not again in every record's function.
template <class Member>
[[gnu::noinline]] bool
read_field(ArgMatches& matches, std::string_view id, Member& out, std::optional<Error>& error) {
  std::optional<Error> failed = read_value(matches, id, out);
  if (!failed)
    return true;
  error = std::move(failed);
  return false;
}

// One expansion over the fields rather than a visit per field: each field is one call in the
// record's own function, to a function made once per member type. The ids are values made at
// compile time, so the descriptors stay out of the program and out of the relocations a
// position-independent binary applies at start-up.
template <class Record, std::size_t... I>
void read_fields(ArgMatches& matches,
                 Record& record,
                 std::optional<Error>& error,
                 std::index_sequence<I...>) {
  (void)(read_field(
             matches, FieldAt<Record, I>::id(), record.*FieldAt<Record, I>::kMember, error) &&
         ...);
}

/// Reads Record's fields in declaration order into `record`; the first failure ends the walk
/// with `error` set, so an error names the first missing field. Anything left in the matches was
/// declared for this level but read by no field: a defect of the program, which stops the run.
template <class Record>
void read_record(ArgMatches& matches, Record& record, std::optional<Error>& error) {
  read_fields(matches, record, error, std::make_index_sequence<kFieldCount<Record>>{});
  if (!error && matches.entry_count() != 0)
    throw_unread_argument(matches.entry_id(0));
}

/// Converts matches into a record of its own.
// One object returned on every path, so that it is made in place: a record, and every family
// in it, is never moved on the way out, and a program that moves none never has the code.
template <class Record>
Converted<Record> convert_record(ArgMatches& matches) {
  Converted<Record> record{};
  std::optional<Error> error;
  read_record(matches, *record, error);
  if (error)
    record = std::unexpected(std::move(*error));
  return record;
}

// Reads the matches into a fresh Record in `family`'s own storage. One function per record, not
// inlined into the dispatch below, so that the dispatch stays one call per alternative.
template <class Record, class Family>
[[gnu::noinline]] void
read_alternative_as(ArgMatches& matches, Family& family, std::optional<Error>& error) {
  read_record(matches, family.template emplace<Record>(), error);
}

// The alternative is found by one expansion over the family, not a table of functions that a
// position-independent program relocates at start-up.
template <class Family>
std::optional<Error> read_alternative(ArgMatches& matches, Family& family, std::size_t index) {
  std::optional<Error> error;
  [&]<class... Records>(std::type_identity<cmdline::Family<Records...>>) {
    std::size_t at = 0;
    (void)((at++ == index && (read_alternative_as<Records>(matches, family, error), true)) || ...);
  }(std::type_identity<FamilyOf<Family>>{});
  return error;
}

/// Takes the chosen subcommand from `matches` and converts its matches into `out`, as the
/// alternative of Family that it names. No subcommand, or one outside the family's table, is a
/// parse error.
template <SubcommandFamily Family>
std::optional<Error> read_family(ArgMatches& matches, Family& out) {
  std::optional<SubcommandMatches> chosen = matches.remove_subcommand();
  if (!chosen)
    return messages::subcommand_not_chosen();
  const std::optional<std::size_t> index = alternative_named<Family>(chosen->name);
  if (!index)
    return messages::subcommand_not_in_table(chosen->name);
  return read_alternative(chosen->matches, out, *index);
}

/// The alternative of Family that the chosen subcommand names, converted; see read_family.
template <SubcommandFamily Family>
Converted<Family> convert_family(ArgMatches& matches) {
  Converted<Family> family{};
  if (std::optional<Error> error = read_family(matches, *family))
    family = std::unexpected(std::move(*error));
  return family;
}

} // namespace ravlet::cmdline::record
