#pragma once

#include "ravlet/cmdline/error.hpp"
#include "ravlet/cmdline/matches.hpp"
#include "ravlet/cmdline/messages.hpp"
#include "ravlet/cmdline/mismatch.hpp"
#include "ravlet/cmdline/record/grammar.hpp"

#include <array>
#include <cstddef>
#include <expected>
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
read_field(ArgMatches& matches, std::string_view id, T& out) {
  std::optional<typename Scalar<T>::Stored> value =
      matches.remove_one<typename Scalar<T>::Stored>(id);
  if (!value)
    return messages::required_value_missing(id);
  out = Scalar<T>::from_stored(std::move(*value));
  return std::nullopt;
}

template <class T>
requires kIsScalar<T> std::optional<Error>
read_field(ArgMatches& matches, std::string_view id, std::optional<T>& out) {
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
read_field(ArgMatches& matches, std::string_view id, std::vector<T>& out) {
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
std::optional<Error> read_field(ArgMatches& matches, std::string_view /*id*/, Family& out) {
  Converted<Family> nested = convert_family<Family>(matches);
  if (!nested)
    return std::move(nested.error());
  out = std::move(*nested);
  return std::nullopt;
}

/// An optional family is absent when no subcommand was chosen.
template <SubcommandFamily Family>
std::optional<Error>
read_field(ArgMatches& matches, std::string_view id, std::optional<Family>& out) {
  if (matches.subcommand() == nullptr) {
    out.reset();
    return std::nullopt;
  }
  return read_field(matches, id, out.emplace());
}

/// Reads Record's fields in declaration order into `record`; the first failure ends the walk,
/// so an error names the first missing field. Anything left in the matches was declared for this
/// level but read by no field: a defect of the program, which stops the run.
template <class Record>
std::optional<Error> read_record(ArgMatches& matches, Record& record) {
  std::optional<Error> error;
  for_each_field<Record>([&]<class At>(At) {
    // A copy made at compile time: the descriptors stay out of the program, and out of the
    // relocations a position-independent binary applies at start-up.
    constexpr std::string_view kId = At::kField.id;
    error = read_field(matches, kId, At::of(record));
    return !error;
  });
  if (!error && matches.entry_count() != 0)
    throw_unread_argument(matches.entry_id(0));
  return error;
}

/// Converts matches into a record of its own.
template <class Record>
Converted<Record> convert_record(ArgMatches& matches) {
  Converted<Record> record{};
  if (std::optional<Error> error = read_record(matches, *record))
    return std::unexpected(std::move(*error));
  return record;
}

// The record is read in place, in the family's own storage: each alternative costs one walk of
// its fields, not a record, an expected and a move of its own; and the alternative is found by
// one expansion over the family, not a table of functions that a position-independent program
// relocates at start-up.
template <class Family>
std::optional<Error> read_alternative(ArgMatches& matches, Family& family, std::size_t index) {
  std::optional<Error> error;
  [&]<class... Records>(std::type_identity<cmdline::Family<Records...>>) {
    std::size_t at = 0;
    (void)((at++ == index &&
            (error = read_record(matches, family.template emplace<Records>()), true)) ||
           ...);
  }(std::type_identity<FamilyOf<Family>>{});
  return error;
}

/// Takes the chosen subcommand from `matches` and converts its matches into the alternative of
/// Family that it names. No subcommand, or one outside the family's table, is a parse error.
template <SubcommandFamily Family>
Converted<Family> convert_family(ArgMatches& matches) {
  std::optional<SubcommandMatches> chosen = matches.remove_subcommand();
  if (!chosen)
    return std::unexpected(messages::subcommand_not_chosen());
  const std::optional<std::size_t> index = alternative_named<Family>(chosen->name);
  if (!index)
    return std::unexpected(messages::subcommand_not_in_table(chosen->name));
  Converted<Family> family{};
  if (std::optional<Error> error = read_alternative(chosen->matches, *family, *index))
    return std::unexpected(std::move(*error));
  return family;
}

} // namespace ravlet::cmdline::record
