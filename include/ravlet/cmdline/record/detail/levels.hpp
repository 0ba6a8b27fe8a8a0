#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/record/detail/packed.hpp"
#include "ravlet/cmdline/record/detail/tables.hpp"
#include "ravlet/cmdline/record/detail/type_name.hpp"
#include "ravlet/cmdline/record/family.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// A set of command levels (a family's records, or a root record alone) packed at compile time
// into one block of texts and rows without an address, with the rows' addresses beside it.
namespace ravlet::cmdline::record {

template <class Record>
inline constexpr CommandTexts kCommandTexts{.name = kCommandName<Record>,
                                            .about = Record::kCommand.about,
                                            .version = Record::kCommand.version,
                                            .group = kRecordName<Record>};

template <class Record>
inline constexpr bool kHasGroup = kFieldCount<Record> > 0;

/// A set of levels: a family's records, or a root record alone.
template <class... Records>
struct Levels {};

template <class Family>
struct FamilyLevels;
template <class... Records>
struct FamilyLevels<Family<Records...>> {
  using type = Levels<Records...>;
};

/// The levels of Family's subcommands, in its order.
template <class Family>
using LevelsOf = typename FamilyLevels<FamilyOf<Family>>::type;

/// What packing reads off a record at compile time.
struct LevelSource {
  CommandTexts texts;
  bool hidden = false;
  bool has_group = false;
  std::span<const Arg> args;
};

template <class Record>
inline constexpr LevelSource kLevelSource{.texts = kCommandTexts<Record>,
                                          .hidden = Record::kCommand.hidden,
                                          .has_group = kHasGroup<Record>,
                                          .args = kArgs<Record>};

template <class Set>
inline constexpr std::array<LevelSource, 0> kSources{};
template <class... Records>
inline constexpr std::array<LevelSource, sizeof...(Records)> kSources<Levels<Records...>>{
    kLevelSource<Records>...};

constexpr std::size_t rows_of(std::span<const LevelSource> sources) {
  std::size_t rows = 0;
  for (const LevelSource& source : sources)
    rows += source.args.size();
  return rows;
}

constexpr std::size_t chars_of(std::span<const LevelSource> sources) {
  std::size_t chars = 0;
  for (const LevelSource& source : sources)
    chars += packed_size(source.texts, source.args);
  return chars;
}

/// A set's levels without an address: each level's command, the rows of level i from
/// first_row[i] to first_row[i + 1], and one block of characters for all their texts.
template <std::size_t kLevels, std::size_t kRows, std::size_t kChars>
struct PackedLevels {
  std::array<PackedCommand, kLevels> commands{};
  std::array<std::uint32_t, kLevels + 1> first_row{};
  std::array<PackedArg, kRows> args{};
  std::array<char, kChars> text{};
};

/// Packs `sources` into the arrays of a PackedLevels: one plain function for every set.
constexpr void pack_levels(std::span<const LevelSource> sources,
                           std::span<PackedCommand> commands,
                           std::span<std::uint32_t> first_row,
                           std::span<PackedArg> rows,
                           char* text) {
  TextLayout layout(text);
  std::size_t row = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const LevelSource& source = sources[i];
    commands[i] = pack_command(source.texts, source.hidden, source.has_group, layout);
    first_row[i] = static_cast<std::uint32_t>(row);
    for (const Arg& arg : source.args)
      rows[row++] = pack_arg(arg, layout);
  }
  first_row[sources.size()] = static_cast<std::uint32_t>(row);
}

template <class Set>
inline constexpr auto kPackedLevels = [] {
  constexpr const auto& kAll = kSources<Set>;
  PackedLevels<kAll.size(), rows_of(kAll), chars_of(kAll)> packed{};
  pack_levels(kAll, packed.commands, packed.first_row, packed.args, packed.text.data());
  return packed;
}();

/// Collects the addresses of every row of `sources` into `out`, in order.
constexpr void collect_pointers(std::span<const LevelSource> sources, std::span<ArgPointers> out) {
  std::size_t row = 0;
  for (const LevelSource& source : sources) {
    for (const Arg& arg : source.args)
      out[row++] = pointers_of(arg);
  }
}

/// The addresses of every row of a set: the only ones its tables hold, null (nothing to
/// relocate) but for the rows of choices, checked types or completions.
template <class Set>
inline constexpr auto kPointers = [] {
  std::array<ArgPointers, rows_of(kSources<Set>)> out{};
  collect_pointers(kSources<Set>, out);
  return out;
}();

} // namespace ravlet::cmdline::record
