/*
 * Rates how close a typed word is to one declared name, ignoring ASCII case. The cheap tests come
 * first: equality gives 0 and a typed beginning gives 1. Only then is the edit table filled, and
 * its slip count plus one is the distance, so a corrected typo ranks behind both.
 */
#include "cmdline/text/typo_distance.hpp"

#include <algorithm>
#include <vector>

namespace ravlet::cmdline::detail {
namespace {

char fold_case(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Slips between a typed word and a name, case forgiven: insertions, deletions, substitutions,
// and two neighbouring characters swapped ("sned" for "send"), each counting one.
std::size_t slips(std::string_view a, std::string_view b) {
  const std::size_t columns = b.size() + 1;
  std::vector<std::size_t> rows(3 * columns); // the two rows before the current one, and it
  // Row i reuses the space of row i - 3; a swap looks back two rows, so three are enough.
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& {
    return rows[(i % 3) * columns + j];
  };
  for (std::size_t i = 0; i <= a.size(); ++i) {
    for (std::size_t j = 0; j <= b.size(); ++j) {
      if (i == 0 || j == 0) {
        // Against an empty text, each character of the other is one slip.
        at(i, j) = i + j;
        continue;
      }
      const bool same = fold_case(a[i - 1]) == fold_case(b[j - 1]);
      std::size_t best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + !same});
      // A swap costs 1 on top of the cell before both characters; "sned" for "send" would
      // otherwise cost two substitutions.
      if (i > 1 && j > 1 && fold_case(a[i - 1]) == fold_case(b[j - 2]) &&
          fold_case(a[i - 2]) == fold_case(b[j - 1]))
        best = std::min(best, at(i - 2, j - 2) + 1);
      at(i, j) = best;
    }
  }
  return at(a.size(), b.size());
}

bool starts_with_folded(std::string_view name, std::string_view word) noexcept {
  return word.size() <= name.size() &&
         std::ranges::equal(word, name.substr(0, word.size()), {}, fold_case, fold_case);
}

} // namespace

bool same_folded(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && starts_with_folded(a, b);
}

std::optional<std::size_t>
typo_distance(std::string_view word, std::string_view name, std::size_t lead) {
  constexpr std::size_t kMaxSlips = 2;
  constexpr std::size_t kCharactersPerSlip = 3;
  constexpr std::size_t kShortestPrefix = 2;
  if (word.size() == name.size() && starts_with_folded(name, word))
    return 0;
  // With lead 2, "--v" is too short to count as a beginning, while "--ve" matches "--verbose".
  if (word.size() >= lead + kShortestPrefix && starts_with_folded(name, word))
    return 1;
  const std::size_t count = slips(word, name);
  const std::size_t longer = std::max(word.size(), name.size());
  // "--lst" for "--list" has one slip, and 3 + 2 is within 6, so the distance is 2. Two slips
  // after "--" need a length of at least 8.
  if (count <= kMaxSlips && kCharactersPerSlip * count + lead <= longer)
    return 1 + count;
  return std::nullopt;
}

} // namespace ravlet::cmdline::detail
