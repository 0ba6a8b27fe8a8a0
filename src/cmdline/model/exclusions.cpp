#include "ravlet/cmdline/model/exclusions.hpp"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

namespace ravlet::cmdline {
namespace {

using Row = std::uint32_t;

// The rows of a table ordered by id, so that the rows an id names are found without a scan.
class RowsById {
public:
  explicit RowsById(std::span<const Arg> args) : args_(args), order_(args.size()) {
    std::iota(order_.begin(), order_.end(), Row{0});
    // Rows of one id keep their declaration order. (std::stable_sort would do, but libstdc++ 12
    // builds it on a buffer API that clang reports as deprecated.)
    std::ranges::sort(order_, [args](Row a, Row b) {
      return std::pair(args[a].id, a) < std::pair(args[b].id, b);
    });
  }

  // The rows with this id, in declaration order.
  [[nodiscard]] std::span<const Row> named(std::string_view id) const {
    const auto found =
        std::ranges::equal_range(order_, id, {}, [this](Row row) { return args_[row].id; });
    return {found.begin(), found.end()};
  }

private:
  std::span<const Arg> args_;
  std::vector<Row> order_;
};

// Every pair of rows a declared conflict binds, both ways, ordered by the first row and then by
// the second, each pair once.
std::vector<std::pair<Row, Row>> conflict_pairs(std::span<const Arg> args, const RowsById& rows) {
  std::vector<std::pair<Row, Row>> pairs;
  for (Row row = 0; row < args.size(); ++row) {
    if (args[row].conflicts_with.empty())
      continue;
    for (const Row other : rows.named(args[row].conflicts_with)) {
      if (conflict_declared(args[row], args[other])) {
        pairs.emplace_back(row, other);
        pairs.emplace_back(other, row);
      }
    }
  }
  std::ranges::sort(pairs);
  const auto [first, last] = std::ranges::unique(pairs);
  pairs.erase(first, last);
  return pairs;
}

// The groups that admit one member: each one's members (the first row of each member's id)
// and, for each row, the groups it belongs to (every row with a member's id does), in group
// order.
struct ExclusiveGroups {
  std::vector<std::vector<Row>> members;
  std::vector<std::vector<std::size_t>> of_row;

  ExclusiveGroups(std::span<const ArgGroup> groups, std::size_t rows, const RowsById& by_id)
      : members(groups.size()), of_row(rows) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (!admits_one(groups[g]))
        continue;
      for (const Arg& member : groups[g].args) {
        const std::span<const Row> named = by_id.named(member.id);
        if (named.empty())
          continue;
        members[g].push_back(named.front());
        for (const Row row : named) {
          if (of_row[row].empty() || of_row[row].back() != g)
            of_row[row].push_back(g);
        }
      }
    }
  }
};

} // namespace

std::optional<Clash> first_conflict(std::span<const Arg> args, const ArgMatches& matches) {
  const auto row = [args](std::string_view id) {
    return &*std::ranges::find(args, id, &Arg::id); // every entry is one of the level's rows
  };
  for (std::size_t later = 1; later < matches.entry_count(); ++later) {
    const Arg* b = row(matches.entry_id(later));
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      const Arg* a = row(matches.entry_id(earlier));
      if (conflict_declared(*a, *b))
        return Clash{b, a};
    }
  }
  return std::nullopt;
}

std::optional<Clash> group_clash(const ArgGroup& group, const ArgMatches& matches) {
  if (!admits_one(group))
    return std::nullopt;
  const Arg* first_given = nullptr;
  for (const Arg& member : group.args) {
    if (!matches.given(member.id))
      continue;
    if (first_given != nullptr)
      return Clash{&member, first_given};
    first_given = &member;
  }
  return std::nullopt;
}

void Exclusions::Lists::open(std::size_t rows) {
  starts.reserve(rows + 1);
  starts.push_back(0);
}

void Exclusions::Lists::close_row() {
  starts.push_back(static_cast<std::uint32_t>(items.size()));
}

std::span<const Arg* const> Exclusions::Lists::of(std::size_t row) const noexcept {
  if (starts.empty())
    return {};
  return std::span(items).subspan(starts[row], starts[row + 1] - starts[row]);
}

Exclusions::Exclusions(std::span<const Arg> args, std::span<const ArgGroup> groups) : args_(args) {
  // Most commands declare no conflict and no group that admits one: nothing to find.
  if (std::ranges::all_of(args, [](const Arg& arg) { return arg.conflicts_with.empty(); }) &&
      std::ranges::none_of(groups, admits_one))
    return;
  conflicts_.open(args.size());
  options_.open(args.size());
  const RowsById by_id(args);
  const std::vector<std::pair<Row, Row>> pairs = conflict_pairs(args, by_id);
  const ExclusiveGroups exclusive(groups, args.size(), by_id);
  std::vector<std::size_t> listed(args.size(), 0); // 1 + the row whose lists hold it
  const auto add = [&](Row row, Row other, bool declared) {
    listed[other] = row + 1;
    if (declared)
      conflicts_.items.push_back(&args[other]);
    if (!args[other].is_positional())
      options_.items.push_back(&args[other]);
  };
  auto pair = pairs.begin();
  for (Row row = 0; row < args.size(); ++row) {
    for (; pair != pairs.end() && pair->first == row; ++pair)
      add(row, pair->second, true);
    for (const std::size_t g : exclusive.of_row[row]) {
      for (const Row other : exclusive.members[g]) {
        if (args[other].id != args[row].id && listed[other] != row + 1)
          add(row, other, false);
      }
    }
    conflicts_.close_row();
    options_.close_row();
  }
}

std::size_t Exclusions::index_of(const Arg& row) const noexcept {
  return static_cast<std::size_t>(&row - args_.data());
}

std::span<const Arg* const> Exclusions::conflicts(const Arg& row) const noexcept {
  return conflicts_.of(index_of(row));
}

std::span<const Arg* const> Exclusions::options(const Arg& row) const noexcept {
  return options_.of(index_of(row));
}

} // namespace ravlet::cmdline
