#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/arg_settings.hpp"
#include "ravlet/cmdline/model/rules.hpp"
#include "ravlet/cmdline/record/fields.hpp"

#include <cstddef>
#include <span>
#include <type_traits>

// The row a record's field makes: plain functions over its facts, one for every record.
namespace ravlet::cmdline::record {

/// A setting of an argument from the form a field's trait holds it in (TraitForm).
template <class Setting, class Trait>
constexpr Setting from_trait(const Trait& trait) {
  if constexpr (std::is_same_v<Setting, Trait>)
    return trait;
  else
    return trait == Trait{} ? Setting{} : Setting(trait);
}

/// The argument a field describes: its traits as they are, and what its descriptor and its
/// member's type decide.
constexpr Arg make_arg(const FieldFacts& field) {
  Arg arg{.id = field.id, .help = field.help};
#define RAVLET_CMDLINE_FROM_TRAIT(name, type, init, from, kept)                                    \
  RAVLET_CMDLINE_COPIED_##from(arg.name = from_trait<type>(field.traits.name);)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_CMDLINE_FROM_TRAIT)
#undef RAVLET_CMDLINE_FROM_TRAIT
  const Shape shape = field.shape;
  if (shape == Shape::Flag) {
    arg.kind = ArgKind::Flag;
  } else {
    arg.kind = field.option ? ArgKind::Option : ArgKind::Positional;
    arg.type = field.value.type;
    arg.rule = field.value.rule;
    if (!arg.range)
      arg.range = field.value.range;
  }
  arg.required = (shape == Shape::Value && !field.traits.default_value) ||
                 (shape == Shape::List && field.traits.one_or_more);
  arg.multiple = shape == Shape::List;
  return arg;
}

/// Makes the rows of the fields `facts` that are arguments into `rows`, in order.
constexpr void make_rows(std::span<const FieldFacts> facts, std::span<Arg> rows) {
  std::size_t row = 0;
  for (const FieldFacts& field : facts) {
    if (field.shape != Shape::Nested)
      rows[row++] = make_arg(field);
  }
}

} // namespace ravlet::cmdline::record
