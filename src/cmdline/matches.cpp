/*
 * Holds the outcome of parsing one command: an entry for each argument that received values, plus
 * at most one chosen subcommand with its own matches. add, reserve and set_subcommand fill it;
 * take and remove_subcommand move results out, so each can be had once. Lookups compare argument
 * ids. Asking for an undeclared id, or for a stored value under another type, throws
 * DefinitionMismatch.
 */
#include "ravlet/cmdline/matches.hpp"

#include "ravlet/cmdline/mismatch.hpp"

#include <algorithm>
#include <string>

namespace cmdline {

ArgMatches::ArgMatches() noexcept = default;
ArgMatches::ArgMatches(std::span<const Arg> args, std::span<const ArgGroup> groups) noexcept
    : args_(args), groups_(groups) {}
ArgMatches::ArgMatches(ArgMatches&&) noexcept = default;
ArgMatches& ArgMatches::operator=(ArgMatches&&) noexcept = default;
ArgMatches::~ArgMatches() = default;

std::optional<SubcommandMatches> ArgMatches::remove_subcommand() {
  if (!subcommand_)
    return std::nullopt;
  // The content is moved out before the pointer is reset, so a second call returns nullopt.
  std::optional<SubcommandMatches> out{std::move(*subcommand_)};
  subcommand_.reset();
  return out;
}

const SubcommandMatches* ArgMatches::subcommand() const noexcept {
  return subcommand_.get();
}

bool ArgMatches::contains(std::string_view id) const noexcept {
  return find(id) != nullptr;
}

// Narrower than contains(): an entry that came from any source but the command line does not
// count.
bool ArgMatches::given(std::string_view id) const noexcept {
  const Entry* entry = find(id);
  return entry != nullptr && entry->source == Source::CommandLine;
}

// `source` is recorded only when the entry is created; later values for the same id keep the first
// source. The entry stores the address of `arg`, so the definition must outlive the matches.
ArgMatches::Entry& ArgMatches::entry_for(const Arg& arg, Source source) {
  auto found = std::ranges::find(entries_, arg.id, [](const Entry& e) { return e.arg->id; });
  if (found != entries_.end())
    return *found;
  return entries_.emplace_back(Entry{&arg, source, {}, {}});
}

void ArgMatches::add(const Arg& arg, Value value, Source source) {
  Entry& entry = entry_for(arg, source);
  // Strings go to a list of their own, other types stay in the variant; reserve() makes the same
  // split by declared type.
  if (auto* text = std::get_if<std::string>(&value))
    entry.texts.push_back(std::move(*text));
  else
    entry.values.push_back(std::move(value));
}

// `count` is on top of what is stored: with 2 texts and a count of 3, room is made for 5. The
// entry is created here if needed, so contains() is true from then on.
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
  if (!defined) {
    definition_mismatch(id,
                        "Unknown argument or group id.  Make sure you are using the argument id "
                        "and not the short or long flags\n");
  }
  // A declared argument without an entry gives nullopt before its type is looked at, so a wrong
  // type only shows once a value is present.
  const auto found = std::ranges::find(entries_, id, [](const Entry& e) { return e.arg->id; });
  if (found == entries_.end())
    return std::nullopt;
  const ValueType stored = found->arg->value_type();
  if (stored != asked) {
    definition_mismatch(id,
                        std::string("Could not downcast to ") + std::string(type_name(asked)) +
                            ", need to downcast to " + std::string(type_name(stored)) + "\n");
  }
  // Moved out first, because erase destroys the element `found` refers to.
  Entry entry = std::move(*found);
  entries_.erase(found);
  return entry;
}

void definition_mismatch(std::string_view id, std::string_view detail) {
  std::string message = "Mismatch between definition and access of `";
  message.append(id).append("`. ").append(detail);
  throw DefinitionMismatch(message);
}

std::string_view type_name(ValueType type) noexcept {
  switch (type) {
  case ValueType::Text:
    return "std::string";
  case ValueType::Flag:
    return "bool";
  case ValueType::U64:
    return "std::uint64_t";
  case ValueType::U32:
    return "std::uint32_t";
  case ValueType::Path:
    return "std::filesystem::path";
  }
  return "unknown";
}

} // namespace cmdline
