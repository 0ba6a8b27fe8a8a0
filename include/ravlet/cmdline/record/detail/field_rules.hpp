#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/rules.hpp"
#include "ravlet/cmdline/record/detail/faults.hpp"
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

/// How many FieldRules there are.
inline constexpr std::size_t kFieldRuleCount = static_cast<std::size_t>(FieldRule::OneFamily) + 1;

consteval bool is_id(std::string_view id) {
  for (const char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  }
  return true;
}

/// Does `field` break `rule`? `families` counts the fields before it that hold a family.
consteval bool breaks(FieldRule rule, const FieldFacts& field, std::size_t families) {
  const std::string_view id = field.id;
  const bool nested = field.shape == Shape::Nested;
  switch (rule) {
  case FieldRule::IdStart:
    return id.empty() || id.front() < 'a' || id.front() > 'z';
  case FieldRule::IdChars:
    return !is_id(id);
  case FieldRule::OptionShape:
    return field.option && (field.shape == Shape::Flag || nested);
  case FieldRule::OneOrMoreShape:
    return field.traits.one_or_more && field.shape != Shape::List;
  case FieldRule::FamilySettings:
    return nested && (!field.help.empty() || !(field.traits == FieldTraits{}));
  case FieldRule::OneFamily:
    return nested && families > 0;
  }
  return false;
}

/// What the rules read of a field beyond its row: its member's shape and bounds, its range as
/// stated.
constexpr ArgOrigin origin_of_field(const FieldFacts& field) {
  const NumberRange stated = field.traits.range;
  return {.shape = field.shape,
          .stated_range = stated == NumberRange{} ? std::nullopt : std::optional(stated),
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

/// The first fault of a record whose fields are `fields` and whose rows, made of them, `rows`;
/// a fault between two fields is laid at the later one.
consteval FaultAt
record_fault(std::span<const FieldFacts> fields, std::span<const Arg> rows, bool has_version) {
  std::size_t families = 0;
  std::size_t row = 0;
  for (std::size_t at = 0; at < fields.size(); ++at) {
    const FieldFacts& field = fields[at];
    for (std::size_t rule = 0; rule < kFieldRuleCount; ++rule) {
      if (breaks(static_cast<FieldRule>(rule), field, families))
        return {
            .kind = FaultAt::Kind::Field, .field_rule = static_cast<FieldRule>(rule), .field = at};
    }
    if (field.shape == Shape::Nested) {
      ++families;
      continue;
    }
    const ArgAmong in{rows, row++, origin_of_field(field), has_version};
    for (std::size_t rule = 0; rule < kArgRuleCount; ++rule) {
      if (breaks(static_cast<ArgRule>(rule), in))
        return {.kind = FaultAt::Kind::Arg, .arg_rule = static_cast<ArgRule>(rule), .field = at};
    }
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
    for (std::size_t rule = 0; rule < kWordRuleCount; ++rule) {
      if (breaks(static_cast<WordRule>(rule), sorted, at))
        return static_cast<WordRule>(rule);
    }
  }
  return std::nullopt;
}

} // namespace ravlet::cmdline::record
