#pragma once

// Which arguments of a command may not be given together: two rows of which either declares a
// conflict with the other, and the members of a group that admits only one. The parser checks
// what was given with the functions below, and help, the documents and completion read the same
// relation as a table, so no text tells of a rule the parser does not keep.

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/matches.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ravlet::cmdline {

/// Do two rows of one table exclude each other by a conflict either of them declares? It binds
/// both ways, and no row conflicts with itself or with a row of its own id.
[[nodiscard]] constexpr bool conflict_declared(const Arg& a, const Arg& b) noexcept {
  return a.id != b.id && (a.conflicts_with == b.id || b.conflicts_with == a.id);
}

/// Does `group` let at most one of its members be given?
[[nodiscard]] constexpr bool admits_one(const ArgGroup& group) noexcept {
  return !group.multiple;
}

/// Two arguments given together that exclude each other: `given` is the one reported, `other`
/// the one it cannot be given with.
struct Clash {
  const Arg* given; ///< the argument reported
  const Arg* other; ///< the one it cannot be given with
};

/// The first declared conflict among what `matches` holds, each entry compared with those
/// before it in order of first occurrence, so that the later of the two is the one reported.
/// Entries are the rows of `args` (the level's table) with their ids.
[[nodiscard]] std::optional<Clash> first_conflict(std::span<const Arg> args,
                                                  const ArgMatches& matches);

/// When `group` admits one member and two are given: the later in the group's order against
/// the first.
[[nodiscard]] std::optional<Clash> group_clash(const ArgGroup& group, const ArgMatches& matches);

/// For each row of one table, what it cannot be given with, found once for the whole table: a
/// command with many options costs in proportion to them and to what they exclude.
class Exclusions {
public:
  /// The relation over `args` and the groups over its rows (views; must outlive the table).
  Exclusions(std::span<const Arg> args, std::span<const ArgGroup> groups);

  /// The rows a declared conflict keeps apart from `row` (either way), in declaration order,
  /// positionals among them. `row` is one of the table's own.
  [[nodiscard]] std::span<const Arg* const> conflicts(const Arg& row) const noexcept;
  /// The options that cannot be given with `row`: its conflicts, then the other members of
  /// each group of it that admits one, in group order, each once; positionals left out.
  [[nodiscard]] std::span<const Arg* const> options(const Arg& row) const noexcept;

private:
  // Each row's list is a stretch of one vector, so the table costs two allocations per list
  // kind however many rows it has, and none where nothing excludes anything.
  struct Lists {
    std::vector<const Arg*> items;
    std::vector<std::uint32_t> starts; // row r's list is items[starts[r], starts[r + 1]); none
                                       // at all where every list is empty

    void open(std::size_t rows);
    void close_row();
    [[nodiscard]] std::span<const Arg* const> of(std::size_t row) const noexcept;
  };

  [[nodiscard]] std::size_t index_of(const Arg& row) const noexcept;

  std::span<const Arg> args_;
  Lists conflicts_;
  Lists options_;
};

} // namespace ravlet::cmdline
