#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/rules.hpp"
#include "ravlet/cmdline/record/detail/faults.hpp"
#include "ravlet/cmdline/record/detail/make_arg.hpp"
#include "ravlet/cmdline/record/fields.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The rules of rules.hpp, and those only a record's descriptors can break, run on a record's
// fields and on a family's names at compile time. Each is one plain function for every record,
// so that checking a record costs one evaluation, not an instantiation per field.
namespace ravlet::cmdline::record {

consteval bool is_id(std::string_view id) {
  for (const char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  }
  return true;
}

// The argument rules see only the rows, where a family's field has none.
consteval bool id_elsewhere(std::span<const FieldFacts> fields, std::size_t at) {
  for (std::size_t other = 0; other < fields.size(); ++other) {
    if (other != at && fields[other].id == fields[at].id)
      return true;
  }
  return false;
}

/// The rules field `at` of `fields` breaks; `families` counts the fields before it that hold a
/// family.
consteval BrokenRules<FieldRule>
broken_rules(std::span<const FieldFacts> fields, std::size_t at, std::size_t families) {
  using enum FieldRule;
  const FieldFacts& field = fields[at];
  const std::string_view id = field.id;
  const bool nested = field.shape == Shape::Nested;
  BrokenRules<FieldRule> broken;
  broken.add(IdStart, id.empty() || id.front() < 'a' || id.front() > 'z');
  broken.add(IdChars, !is_id(id));
  broken.add(OptionShape, field.option && (field.shape == Shape::Flag || nested));
  broken.add(OneOrMoreShape, field.traits.one_or_more && field.shape != Shape::List);
  broken.add(FamilySettings, nested && (!field.help.empty() || !(field.traits == FieldTraits{})));
  broken.add(FamilyId, nested && id_elsewhere(fields, at));
  broken.add(OneFamily, nested && families > 0);
  return broken;
}

/// What the rules read of a field beyond its row: its member's shape and bounds, its range as
/// stated.
constexpr ArgOrigin origin_of_field(const FieldFacts& field) {
  return {.shape = field.shape,
          .stated_range = from_trait<std::optional<NumberRange>>(field.traits.range),
          .type_range = field.value.range};
}

/// The first rule a record's description breaks, and the field it lies in.
struct FaultAt {
  enum class Kind : std::uint8_t { None, Field, Arg };
  Kind kind = Kind::None;
  FieldRule field_rule = FieldRule::IdStart;
  ArgRule arg_rule = ArgRule::DefaultShape;
  std::size_t field = 0;
};

/// The first fault of a record whose fields are `fields`, of which N are arguments; a fault
/// between two fields is laid at the later one. The rules read the rows the fields make, as the
/// tree will; they are made here again, so that no record keeps a second table of them.
template <std::size_t N>
consteval FaultAt record_fault(std::span<const FieldFacts> fields, bool has_version) {
  std::array<Arg, N> rows{};
  make_rows(fields, rows);
  std::size_t families = 0;
  std::size_t row = 0;
  for (std::size_t at = 0; at < fields.size(); ++at) {
    const FieldFacts& field = fields[at];
    if (const BrokenRules<FieldRule> own = broken_rules(fields, at, families); own.any())
      return {.kind = FaultAt::Kind::Field, .field_rule = own.first(), .field = at};
    if (field.shape == Shape::Nested) {
      ++families;
      continue;
    }
    const BrokenRules<ArgRule> as_row =
        broken_rules(ArgAmong{rows, row++, origin_of_field(field), has_version});
    if (as_row.any())
      return {.kind = FaultAt::Kind::Arg, .arg_rule = as_row.first(), .field = at};
  }
  return {};
}

/// Stops the compilation with the reason for `fault`, naming `Where` beside it.
template <class Where>
consteval void report(const FaultAt& fault) {
  if (fault.kind == FaultAt::Kind::Field)
    report<Where>(fault.field_rule);
  else
    report<Where>(fault.arg_rule);
}

/// The first rule a family's names, aliases and visible aliases break, if any: each subcommand's
/// at its position in all three lists.
template <std::size_t N>
consteval std::optional<WordRule>
family_word_fault(const std::array<std::string_view, N>& names,
                  const std::array<std::string_view, N>& aliases,
                  const std::array<std::string_view, N>& visible) {
  std::array<CalledBy, 3 * N> words{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < N; ++i) {
    words[count++] = {names[i], i, CalledBy::Kind::Name};
    if (!aliases[i].empty())
      words[count++] = {aliases[i], i, CalledBy::Kind::Alias};
    if (!visible[i].empty())
      words[count++] = {visible[i], i, CalledBy::Kind::Visible};
  }
  const std::span<CalledBy> sorted = std::span(words).first(count);
  sort_words(sorted);
  for (std::size_t at = 0; at < sorted.size(); ++at) {
    if (const BrokenRules<WordRule> broken = broken_rules(sorted, at); broken.any())
      return broken.first();
  }
  return std::nullopt;
}

} // namespace ravlet::cmdline::record
