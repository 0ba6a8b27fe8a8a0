// Moving parse matches into records. One generic walk over each record's field list; the
// variant is chosen by looking the subcommand name up in its family's name table, whose
// positions are the variant's alternatives. Both come from the records, as the grammar does, so
// every argument a level declares is a field its record reads.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/messages.hpp"
#include "ravlet/cmdline/mismatch.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace ravlet::cli {
namespace {

using cmdline::ArgMatches;
using cmdline::ErrorKind;

ParseError missing_required(std::string_view id) {
  return cmdline::messages::required_value_missing(id);
}

// Each overload reads one field shape; false means `error` is set and the record is abandoned.
template <class T>
bool read_field(ArgMatches& matches,
                std::string_view id,
                T& out,
                std::optional<ParseError>& error) {
  std::optional<T> value = matches.remove_one<T>(id);
  if (!value) {
    error = missing_required(id);
    return false;
  }
  out = std::move(*value);
  return true;
}

template <class T>
bool read_field(ArgMatches& matches,
                std::string_view id,
                std::optional<T>& out,
                std::optional<ParseError>&) {
  out = matches.remove_one<T>(id);
  return true;
}

bool read_field(ArgMatches& matches,
                std::string_view id,
                std::vector<std::string>& out,
                std::optional<ParseError>&) {
  out = matches.remove_many<std::string>(id).value_or(std::vector<std::string>{});
  return true;
}

template <SubcommandFamily Nested>
bool read_field(ArgMatches& matches,
                std::string_view,
                Nested& out,
                std::optional<ParseError>& error) {
  ParseResult<Nested> nested = Nested::from_matches(matches);
  if (!nested) {
    error = std::move(nested.error());
    return false;
  }
  out = std::move(*nested);
  return true;
}

// Fields are read in declaration order and the first failure stops the walk, so an error
// names the first missing field.
template <class Record>
ParseResult<Record> read_record(ArgMatches& matches) {
  Record record{};
  std::optional<ParseError> error;
  std::apply(
      [&](const auto&... fields) {
        static_cast<void>((read_field(matches, fields.id, record.*(fields.member), error) && ...));
      },
      Record::kFields);
  if (error)
    return std::unexpected(std::move(*error));
  // Anything left was declared for this level but read by no field: a defect, not an input error.
  if (matches.entry_count() != 0)
    cmdline::throw_unread_argument(matches.entry_id(0));
  return record;
}

template <class Family, std::size_t I>
ParseResult<Family> build_alternative(ArgMatches& matches) {
  using Record = std::variant_alternative_t<I, typename Family::Variant>;
  ParseResult<Record> record = read_record<Record>(matches);
  if (!record)
    return std::unexpected(std::move(record.error()));
  return Family(std::in_place_index<I>, std::move(*record));
}

template <class Family>
constexpr auto kBuilders = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<ParseResult<Family> (*)(ArgMatches&), sizeof...(I)>{
      &build_alternative<Family, I>...};
}
(std::make_index_sequence<std::variant_size_v<typename Family::Variant>>{});

template <class Family>
ParseResult<Family> select_variant(ArgMatches& matches) {
  std::optional<cmdline::SubcommandMatches> chosen = matches.remove_subcommand();
  if (!chosen) {
    return std::unexpected(cmdline::messages::subcommand_not_chosen());
  }
  const std::optional<std::size_t> index = detail::alternative_named<Family>(chosen->name);
  if (!index) {
    return std::unexpected(cmdline::messages::subcommand_not_in_table(chosen->name));
  }
  return kBuilders<Family>[*index](chosen->matches);
}

} // namespace

ParseResult<LiveCommands> LiveCommands::from_matches(ArgMatches& matches) {
  return select_variant<LiveCommands>(matches);
}

ParseResult<Commands> Commands::from_matches(ArgMatches& matches) {
  return select_variant<Commands>(matches);
}

ParseResult<Cli> Cli::from_matches(ArgMatches& matches) {
  const cmdline::SubcommandMatches* chosen = matches.subcommand();
  if (chosen == nullptr || !Commands::is_subcommand_name(chosen->name))
    return Cli{};
  ParseResult<Commands> command = Commands::from_matches(matches);
  if (!command)
    return std::unexpected(std::move(command.error()));
  return Cli{std::move(*command)};
}

} // namespace ravlet::cli
