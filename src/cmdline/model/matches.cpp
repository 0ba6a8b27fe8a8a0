/*
 * Holds what the parse of one command level gathered: one entry per argument id, in order of first
 * appearance, plus the matches of the subcommand, if one was entered. Values go in through add and
 * leave through take, which removes the entry, so the queries no longer see an argument once it is
 * taken.
 */
#include "ravlet/cmdline/model/matches.hpp"

#include "ravlet/cmdline/model/mismatch.hpp"

#include <algorithm>

namespace ravlet::cmdline {

// SubcommandMatches holds an ArgMatches by value, so it cannot be complete inside this class; the
// members that may destroy one are defined here, where it is.
ArgMatches::ArgMatches() noexcept = default;
ArgMatches::ArgMatches(std::span<const Arg> args, std::span<const ArgGroup> groups) noexcept
    : args_(args), groups_(groups) {}
ArgMatches::ArgMatches(ArgMatches&&) noexcept = default;
ArgMatches& ArgMatches::operator=(ArgMatches&&) noexcept = default;
ArgMatches::~ArgMatches() = default;

std::optional<SubcommandMatches> ArgMatches::remove_subcommand() {
  if (!subcommand_)
    return std::nullopt;
  std::optional<SubcommandMatches> out{std::move(*subcommand_)};
  // Without the reset, a moved-from subcommand would still be reported.
  subcommand_.reset();
  return out;
}

const SubcommandMatches* ArgMatches::subcommand() const noexcept {
  return subcommand_.get();
}

bool ArgMatches::contains(std::string_view id) const noexcept {
  return find(id) != nullptr;
}

// A flag left out is stored as false with Source::Default, so contains() is true for it and this
// is false.
bool ArgMatches::given(std::string_view id) const noexcept {
  const Entry* entry = find(id);
  return entry != nullptr && entry->source == Source::CommandLine;
}

// The source of the first call stays with the entry; later values do not change it.
ArgMatches::Entry& ArgMatches::entry_for(const Arg& arg, Source source) {
  auto found = std::ranges::find(entries_, arg.id, [](const Entry& e) { return e.arg->id; });
  if (found != entries_.end())
    return *found;
  return entries_.emplace_back(Entry{&arg, source, {}, {}});
}

void ArgMatches::add(const Arg& arg, Value value, Source source) {
  Entry& entry = entry_for(arg, source);
  if (auto* text = std::get_if<std::string>(&value))
    entry.texts.push_back(std::move(*text));
  else
    entry.values.push_back(std::move(value));
}

// Creates the entry even before a value exists, so contains() turns true at once. The list chosen
// must be the one add fills for this type.
void ArgMatches::reserve(const Arg& arg, std::size_t count, Source source) {
  Entry& entry = entry_for(arg, source);
  if (arg.value_type() == ValueType::Text)
    entry.texts.reserve(entry.texts.size() + count);
  else
    entry.values.reserve(entry.values.size() + count);
}

void ArgMatches::set_subcommand(std::string_view name, ArgMatches matches) {
  subcommand_ = std::make_unique<SubcommandMatches>(SubcommandMatches{name, std::move(matches)});
}

const ArgMatches::Entry* ArgMatches::find(std::string_view id) const noexcept {
  const auto found = std::ranges::find(entries_, id, [](const Entry& e) { return e.arg->id; });
  return found == entries_.end() ? nullptr : &*found;
}

std::optional<ArgMatches::Entry> ArgMatches::take(std::string_view id, ValueType asked) {
  const bool defined = std::ranges::find(args_, id, &Arg::id) != args_.end() ||
                       std::ranges::find(groups_, id, &ArgGroup::id) != groups_.end();
  if (!defined)
    throw_unknown_id(id);
  const auto found = std::ranges::find(entries_, id, [](const Entry& e) { return e.arg->id; });
  if (found == entries_.end())
    return std::nullopt;
  const ValueType stored = found->arg->value_type();
  // Checked before the move, so asking for the wrong type leaves the entry in place.
  if (stored != asked)
    throw_wrong_type(id, asked, stored);
  Entry entry = std::move(*found);
  entries_.erase(found);
  return entry;
}

} // namespace ravlet::cmdline
