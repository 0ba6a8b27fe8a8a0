#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/rules.hpp"
#include "ravlet/cmdline/record/detail/faults.hpp"
#include "ravlet/cmdline/record/detail/field_at.hpp"
#include "ravlet/cmdline/record/detail/levels.hpp"
#include "ravlet/cmdline/record/detail/tables.hpp"
#include "ravlet/cmdline/record/family.hpp"

#include <cstddef>
#include <span>
#include <type_traits>

// The rules of global options, which only the whole tree can be checked by: a record's family of
// subcommands cannot tell on its own whether it is nested below a root with global options, or
// whether it is a root. Run at compile time from the root record down through every nested
// family, on the rows the packed levels are made of.
namespace ravlet::cmdline::record {

/// The first row of a set's levels that breaks a rule of global options.
struct GlobalFaultAt {
  bool found = false;
  GlobalRule rule = GlobalRule::AtRoot;
  std::size_t level = 0;
  std::size_t row = 0;
};

/// The first row of `levels` that breaks a GlobalRule beside the root's rows `root`.
consteval GlobalFaultAt global_fault(std::span<const Arg> root,
                                     std::span<const LevelSource> levels) {
  for (std::size_t level = 0; level < levels.size(); ++level) {
    const std::span<const Arg> args = levels[level].args;
    for (std::size_t row = 0; row < args.size(); ++row) {
      if (const BrokenRules<GlobalRule> broken = broken_rules(args[row], root); broken.any())
        return {true, broken.first(), level, row};
    }
  }
  return {};
}

template <class Root, class Family, class Records = FamilyOf<Family>>
struct GlobalsKeptIn;

/// Do the levels of Nested (none when it is void) and those below keep the rules of Root's
/// global options? Most records nest no family: they all share the one instantiation for void.
template <class Root, class Nested>
consteval bool globals_kept_below() {
  if constexpr (std::is_void_v<Nested>)
    return true;
  else
    return GlobalsKeptIn<Root, Nested>::kept();
}

template <class Root, class Family, class... Records>
struct GlobalsKeptIn<Root, Family, cmdline::Family<Records...>> {
  static consteval bool kept() {
    constexpr GlobalFaultAt kFault = global_fault(kArgs<Root>, kSources<Levels<Records...>>);
    if constexpr (kFault.found) {
      using Record = typename FamilyOf<Family>::template At<kFault.level>;
      report<FieldWhere<Record, field_of_row<Record>(kFault.row)>>(kFault.rule);
    }
    return (globals_kept_below<Root, typename NestedOf<Records>::type>() && ...);
  }
};

/// Does the tree the root record Root makes keep the rules of global options?
template <class Root>
inline constexpr bool kGlobalsKept = globals_kept_below<Root, typename NestedOf<Root>::type>();

} // namespace ravlet::cmdline::record
