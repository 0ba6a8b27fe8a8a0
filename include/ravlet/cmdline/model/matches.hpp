#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/value.hpp"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ravlet::cmdline {

struct SubcommandMatches;

/// What the parser matched at one command level: per argument id the typed values received or
/// defaulted, and the chosen subcommand. Readers move values out; reading an id the level does
/// not define, or with another type than declared, stops the run (see DefinitionMismatch).
class ArgMatches {
public:
  /// Where a stored value came from.
  enum class Source : std::uint8_t { CommandLine, Default };

  ArgMatches() noexcept;
  /// Matches for a level defining these arguments and groups (views; must outlive the matches).
  ArgMatches(std::span<const Arg> args, std::span<const ArgGroup> groups) noexcept;
  ArgMatches(ArgMatches&&) noexcept;
  ArgMatches& operator=(ArgMatches&&) noexcept;
  ~ArgMatches();

  /// Removes and returns the chosen subcommand, if any.
  std::optional<SubcommandMatches> remove_subcommand();
  /// The chosen subcommand, if any, left in place.
  [[nodiscard]] const SubcommandMatches* subcommand() const noexcept;

  /// Removes the entry for `id` and returns its first value, or nothing if it holds none.
  template <class T>
  std::optional<T> remove_one(std::string_view id) {
    auto entry = take(id, value_type_of<T>);
    if (!entry)
      return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>)
      return std::move(entry->texts.front());
    else
      return std::get<T>(std::move(entry->values.front()));
  }

  /// Removes the entry for `id` and returns all its values in command-line order. Text values
  /// are handed over whole, never copied.
  template <class T>
  std::optional<std::vector<T>> remove_many(std::string_view id) {
    auto entry = take(id, value_type_of<T>);
    if (!entry)
      return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
      return std::move(entry->texts);
    } else {
      std::vector<T> out;
      out.reserve(entry->values.size());
      for (Value& value : entry->values)
        out.push_back(std::get<T>(std::move(value)));
      return out;
    }
  }

  /// Does `id` hold a value (given or defaulted)?
  [[nodiscard]] bool contains(std::string_view id) const noexcept;
  /// Was `id` given on the command line (not merely defaulted)?
  [[nodiscard]] bool given(std::string_view id) const noexcept;

  // Filled by the parser.

  /// Stores one value for `arg`, appending to its entry if it has one.
  void add(const Arg& arg, Value value, Source source);
  /// Makes room for `count` more values of `arg`, so long trailing lists grow in one step.
  void reserve(const Arg& arg, std::size_t count, Source source);
  /// Records the chosen subcommand under its canonical name.
  void set_subcommand(std::string_view name, ArgMatches matches);
  /// Ids that hold values, in order of first occurrence.
  [[nodiscard]] std::size_t entry_count() const noexcept { return entries_.size(); }
  [[nodiscard]] std::string_view entry_id(std::size_t index) const noexcept {
    return entries_[index].arg->id;
  }

private:
  // Text values, which long trailing lists are made of, are kept as plain strings so that a
  // record takes the whole list over; values of the other types stay in `values`.
  struct Entry {
    const Arg* arg;
    Source source;
    std::vector<Value> values;
    std::vector<std::string> texts;
  };

  std::optional<Entry> take(std::string_view id, ValueType asked);
  Entry& entry_for(const Arg& arg, Source source);
  [[nodiscard]] const Entry* find(std::string_view id) const noexcept;

  std::vector<Entry> entries_;
  std::unique_ptr<SubcommandMatches> subcommand_;
  std::span<const Arg> args_;
  std::span<const ArgGroup> groups_;
};

/// A chosen subcommand: its canonical name (never an alias) and its own matches.
struct SubcommandMatches {
  std::string_view name;
  ArgMatches matches;
};

} // namespace ravlet::cmdline
