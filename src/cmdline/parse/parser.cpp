#include "ravlet/cmdline/parse/parser.hpp"

#include "cmdline/parse/word_reader.hpp"

#include "ravlet/cmdline/encoding/utf8.hpp"
#include "ravlet/cmdline/encoding/wtf8.hpp"
#include "ravlet/cmdline/model/exclusions.hpp"
#include "ravlet/cmdline/model/number.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <algorithm>
#include <concepts>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ravlet::cmdline {
namespace {

using MaybeError = std::optional<Error>;

using detail::Event;
using detail::Step;

// Is `word` the help flag on its own, long or short?
bool is_help_flag(std::string_view word) noexcept {
  if (word.starts_with("--"))
    return long_name_is(kHelpFlag, word.substr(2));
  return word.size() == 2 && word[0] == '-' && word[1] == kHelpFlag.short_name;
}

// The parse state of one command level; where the words go is the reader's.
struct Level {
  const Command& command;
  std::span<const Arg> args; // the command's tables, read once: a command may make them on demand
  std::span<const ArgGroup> groups;
  ArgMatches matches;
  std::size_t explicit_count = 0;
};

class Parser {
public:
  Parser(detail::WordList words, const ParseOptions& options) : words_(words), options_(options) {
    path_.reserve(4);
  }

  MatchResult parse_command(const Command& command);

private:
  // What reading a level comes to after one step: nothing yet, or the level's result.
  using Outcome = std::optional<MatchResult>;

  Outcome take(Level& level, const detail::WordReader& reader, const Event& event);
  Outcome finish(Level& level, const detail::WordReader& reader);
  MaybeError give_flag(Level& level, const Event& event);
  MaybeError give_option(Level& level, const Event& event);
  MaybeError give_positional(Level& level, const detail::WordReader& reader, const Event& event);
  Error requested(const Event& event);
  Error value_refused(const detail::WordReader& reader, const Event& event);
  Error unknown_option(const Event& event);
  Error help_option(std::string_view word);
  MaybeError store(Level& level, const Arg& arg, std::string_view word, ArgMatches::Source source);
  template <std::unsigned_integral T>
  MaybeError
  store_number(Level& level, const Arg& arg, std::string_view word, ArgMatches::Source source);
  MaybeError
  store_signed(Level& level, const Arg& arg, std::string_view word, ArgMatches::Source source);
  template <std::floating_point T>
  MaybeError
  store_fraction(Level& level, const Arg& arg, std::string_view word, ArgMatches::Source source);
  MaybeError reject(const Arg& arg, std::string_view word, std::string_view reason);
  std::optional<std::string_view> environment_value(const Arg& arg) const;
  MaybeError store_flag(Level& level, const Arg& arg);
  MaybeError validate(Level& level, bool has_subcommand);
  MaybeError check_conflicts(const Level& level);
  MaybeError check_groups(const Level& level);
  MaybeError check_required(const Level& level);
  MaybeError add_defaults(Level& level, bool globals = true);
  MatchResult descend(Level& level, const Command& sub);

  detail::WordList words_;
  const ParseOptions& options_;
  std::string_view env_variable_; // where the value being stored came from, when not the words
  std::size_t next_ = 1;          // element 0 is the program name
  std::vector<const Command*> path_;
  std::vector<const Command*> help_target_; // after "help": the command its words name so far
  Level* root_ = nullptr;                   // where a global option given at any level is stored
};

MatchResult failed(Error error) {
  return std::unexpected(std::move(error));
}

std::optional<MatchResult> failed_if(MaybeError error) {
  if (!error)
    return std::nullopt;
  return failed(std::move(*error));
}

MatchResult Parser::parse_command(const Command& command) {
  path_.push_back(&command);
  const std::span<const Arg> args = command.args();
  const std::span<const ArgGroup> groups = command.groups();
  Level level{command, args, groups, ArgMatches(args, groups)};
  if (root_ == nullptr)
    root_ = &level;
  const std::span<const Arg> inherited = &level == root_ ? std::span<const Arg>() : root_->args;
  detail::WordReader reader(command, words_, next_, inherited);
  for (;;) {
    if (Outcome outcome = take(level, reader, reader.next()))
      return std::move(*outcome);
  }
}

// The one place where a step of reading gets its meaning for the parse: a value stored, a
// level entered, a help target named, or why the command line does not fit.
Parser::Outcome Parser::take(Level& level, const detail::WordReader& reader, const Event& event) {
  switch (event.step) {
  case Step::End:
    return finish(level, reader);
  case Step::Subcommand:
    return descend(level, *event.command);
  case Step::HelpSubcommand:
    help_target_ = path_;
    return std::nullopt;
  case Step::HelpTarget:
    help_target_.push_back(event.command);
    return std::nullopt;
  case Step::HelpOption:
    return failed(help_option(event.word));
  case Step::HelpUnknown:
    return failed(messages::unrecognized_subcommand(event.word, help_target_));
  case Step::HelpFlag:
  case Step::VersionFlag:
    return failed(requested(event));
  case Step::Flag:
    return failed_if(give_flag(level, event));
  case Step::Option:
    return failed_if(give_option(level, event));
  case Step::Positional:
    return failed_if(give_positional(level, reader, event));
  case Step::ValueMissing:
    return failed(messages::missing_value(*event.arg, path_));
  case Step::ValueRefused:
    return failed(value_refused(reader, event));
  case Step::UnknownOption:
    return failed(unknown_option(event));
  case Step::ExtraPositional:
    return failed(messages::unexpected_argument(event.word, path_));
  case Step::UnknownSubcommand:
    return failed(messages::unrecognized_subcommand(event.word, path_));
  case Step::EndOfOptions:
    return std::nullopt;
  }
  return std::nullopt;
}

// The words are read: after "help", the help of the command they name; else the level's
// checks and defaults.
Parser::Outcome Parser::finish(Level& level, const detail::WordReader& reader) {
  if (reader.in_help())
    return failed(messages::help_requested(help_target_));
  if (MaybeError error = validate(level, false))
    return failed(std::move(*error));
  return std::move(level.matches);
}

// The root's global options may still come after the subcommand: their defaults wait until
// every level is read, and conflicts among them are checked again then.
MatchResult Parser::descend(Level& level, const Command& sub) {
  if (MaybeError error = validate(level, true))
    return std::unexpected(std::move(*error));
  MatchResult sub_matches = parse_command(sub);
  if (!sub_matches)
    return sub_matches;
  if (&level == root_) {
    if (MaybeError error = check_conflicts(level))
      return std::unexpected(std::move(*error));
    if (MaybeError error = add_defaults(level))
      return std::unexpected(std::move(*error));
  }
  level.matches.set_subcommand(sub.name(), std::move(*sub_matches));
  return std::move(level.matches);
}

// -h, --help, -V or --version: the text asked for, unless a value came with the flag.
Error Parser::requested(const Event& event) {
  if (event.has_value)
    return messages::unexpected_value(event.value, *event.arg, path_);
  if (event.step == Step::HelpFlag)
    return messages::help_requested(path_);
  return messages::version_requested(path_);
}

MaybeError Parser::give_flag(Level& level, const Event& event) {
  ++level.explicit_count;
  if (event.has_value)
    return messages::unexpected_value(event.value, *event.arg, path_);
  return store_flag(event.arg->global ? *root_ : level, *event.arg);
}

MaybeError Parser::give_option(Level& level, const Event& event) {
  ++level.explicit_count;
  return store(
      event.arg->global ? *root_ : level, *event.arg, event.value, ArgMatches::Source::CommandLine);
}

MaybeError
Parser::give_positional(Level& level, const detail::WordReader& reader, const Event& event) {
  // Every word left belongs to a trailing list, so room for all of them is made at once.
  if (event.opens_row && event.arg->trailing && event.arg->multiple)
    level.matches.reserve(*event.arg, reader.remaining() + 1, ArgMatches::Source::CommandLine);
  ++level.explicit_count;
  return store(level, *event.arg, event.value, ArgMatches::Source::CommandLine);
}

// "--timeout --setup" misses its value; "--timeout -1" gets a tip for "--timeout=-1".
Error Parser::value_refused(const detail::WordReader& reader, const Event& event) {
  if (reader.reads_as_option(event.word))
    return messages::missing_value(*event.arg, path_);
  return messages::unexpected_argument(
      event.word, path_, messages::value_with_hyphen_tip(event.word, *event.arg));
}

// Inside a cluster, the unknown letter alone is named when it is a character of its own.
Error Parser::unknown_option(const Event& event) {
  const std::size_t at = event.letter;
  const char name = at == 0 ? '\0' : event.word[at + 1];
  const bool ascii = static_cast<unsigned char>(name) < 0x80U;
  const char flag[] = {'-', name};
  return messages::unexpected_argument(
      at == 0 || !ascii ? event.word : std::string_view(flag, sizeof flag), path_);
}

// After "help", an option: `help --help` shows the help subcommand's own help; any other is an
// unexpected argument of it.
Error Parser::help_option(std::string_view word) {
  std::vector<const Command*> target = path_;
  target.push_back(&help_subcommand());
  if (is_help_flag(word))
    return messages::help_requested(target);
  return messages::unexpected_argument(word, target);
}

MaybeError
Parser::store(Level& level, const Arg& arg, std::string_view word, ArgMatches::Source source) {
  if (!arg.multiple && level.matches.contains(arg.id))
    return messages::repeated(arg, path_);
  switch (arg.value_type()) {
  case ValueType::Text:
    if (!is_valid_utf8(word))
      return messages::not_utf8(word, path_);
    if (arg.rule != nullptr && !arg.rule->choices.empty() &&
        std::ranges::find(arg.rule->choices, word) == arg.rule->choices.end())
      return reject(arg, word, messages::not_a_choice(arg.rule->choices));
    if (arg.rule != nullptr && arg.rule->check != nullptr) {
      if (const std::string problem = arg.rule->check(word); !problem.empty())
        return reject(arg, word, problem);
    }
    level.matches.add(arg, std::string(word), source);
    return std::nullopt;
  case ValueType::U64:
    return store_number<std::uint64_t>(level, arg, word, source);
  case ValueType::U32:
    return store_number<std::uint32_t>(level, arg, word, source);
  case ValueType::I64:
    return store_signed(level, arg, word, source);
  case ValueType::F64:
    return store_fraction<double>(level, arg, word, source);
  case ValueType::F32:
    return store_fraction<float>(level, arg, word, source);
  case ValueType::Path:
    if (word.empty())
      return messages::missing_value(arg, path_);
    level.matches.add(arg, path_from_bytes(word), source);
    return std::nullopt;
  case ValueType::Flag:
    return store_flag(level, arg);
  }
  return std::nullopt;
}

template <std::unsigned_integral T>
MaybeError Parser::store_number(Level& level,
                                const Arg& arg,
                                std::string_view word,
                                ArgMatches::Source source) {
  const ParsedNumber<T> number = parse_unsigned<T>(word);
  if (!number.value && number.error == NumberError::TooLarge && arg.range)
    return reject(arg, word, messages::outside_range(*arg.range));
  if (!number.value) {
    if (!env_variable_.empty())
      return reject(
          arg, word, messages::number_problem(number.error, std::numeric_limits<T>::max()));
    return messages::invalid_number(word, arg, number.error, std::numeric_limits<T>::max(), path_);
  }
  if (arg.range && (std::cmp_less(*number.value, arg.range->min) ||
                    std::cmp_greater(*number.value, arg.range->max)))
    return reject(arg, word, messages::outside_range(*arg.range));
  level.matches.add(arg, *number.value, source);
  return std::nullopt;
}

MaybeError Parser::store_signed(Level& level,
                                const Arg& arg,
                                std::string_view word,
                                ArgMatches::Source source) {
  const ParsedDecimal<std::int64_t> number = parse_signed(word);
  if (!number.value && number.error == DecimalError::OutOfRange && arg.range)
    return reject(arg, word, messages::outside_range(*arg.range));
  if (!number.value)
    return reject(arg, word, messages::decimal_problem(number.error, false));
  if (arg.range && (*number.value < arg.range->min || *number.value > arg.range->max))
    return reject(arg, word, messages::outside_range(*arg.range));
  level.matches.add(arg, *number.value, source);
  return std::nullopt;
}

template <std::floating_point T>
MaybeError Parser::store_fraction(Level& level,
                                  const Arg& arg,
                                  std::string_view word,
                                  ArgMatches::Source source) {
  const ParsedDecimal<T> number = parse_fraction<T>(word);
  if (!number.value)
    return reject(arg, word, messages::decimal_problem(number.error, true));
  // Compared as written, so that 2.5 is outside 0 to 2 rather than rounded into it.
  if (arg.range && (*number.value < static_cast<T>(arg.range->min) ||
                    *number.value > static_cast<T>(arg.range->max)))
    return reject(arg, word, messages::outside_range(*arg.range));
  level.matches.add(arg, *number.value, source);
  return std::nullopt;
}

MaybeError Parser::reject(const Arg& arg, std::string_view word, std::string_view reason) {
  return messages::invalid_value(word, arg, reason, env_variable_, path_);
}

std::optional<std::string_view> Parser::environment_value(const Arg& arg) const {
  if (arg.env.empty() || options_.env == nullptr)
    return std::nullopt;
  std::optional<std::string_view> value = options_.env(arg.env);
  if (value && value->empty())
    return std::nullopt;
  return value;
}

MaybeError Parser::store_flag(Level& level, const Arg& arg) {
  if (level.matches.contains(arg.id))
    return messages::repeated(arg, path_);
  level.matches.add(arg, true, ArgMatches::Source::CommandLine);
  return std::nullopt;
}

// Checked in this order: nothing given (show help), conflicts, groups, a missing subcommand,
// missing required arguments; then defaults fill what was not given.
MaybeError Parser::validate(Level& level, bool has_subcommand) {
  const Command& command = level.command;
  if (!has_subcommand && level.explicit_count == 0 && command.is_help_if_no_args())
    return messages::help_for_missing_arguments(path_);
  if (MaybeError error = check_conflicts(level))
    return error;
  if (MaybeError error = check_groups(level))
    return error;
  if (!has_subcommand && command.is_subcommand_required())
    return messages::missing_subcommand(path_);
  if (MaybeError error = check_required(level))
    return error;
  return add_defaults(level, !has_subcommand || &level != root_);
}

// Only given arguments are compared, in order of appearance, so defaults never conflict and
// the later of two conflicting arguments is the one reported.
MaybeError Parser::check_conflicts(const Level& level) {
  if (const std::optional<Clash> clash = first_conflict(level.args, level.matches))
    return messages::conflict(*clash->given, *clash->other, path_);
  return std::nullopt;
}

MaybeError Parser::check_groups(const Level& level) {
  const auto given = [&level](const Arg& member) {
    return level.matches.given(member.id);
  };
  for (const ArgGroup& group : level.groups) {
    if (const std::optional<Clash> clash = group_clash(group, level.matches))
      return messages::conflict(*clash->given, *clash->other, path_);
    if (group.required && std::ranges::none_of(group.args, given)) {
      std::vector<const Arg*> members;
      for (const Arg& member : group.args)
        members.push_back(&member);
      return messages::missing_required(members, path_);
    }
  }
  return std::nullopt;
}

MaybeError Parser::check_required(const Level& level) {
  const auto is_missing = [&](const Arg& arg) {
    return arg.required && !arg.default_value && !level.matches.contains(arg.id) &&
           !environment_value(arg);
  };
  if (std::ranges::none_of(level.args, is_missing))
    return std::nullopt;
  std::vector<const Arg*> missing;
  for (const Arg& arg : level.args) {
    if (is_missing(arg))
      missing.push_back(&arg);
  }
  return messages::missing_required(missing, path_);
}

// A flag always holds a value (false when not given); a default stands in for a missing value
// but is not an occurrence, so it was left out of the conflict and presence checks above. A
// variable's value comes before the declared default, and a bad one is reported by its name.
MaybeError Parser::add_defaults(Level& level, bool globals) {
  for (const Arg& arg : level.args) {
    if (level.matches.contains(arg.id) || (arg.global && !globals))
      continue;
    if (arg.is_flag()) {
      level.matches.add(arg, false, ArgMatches::Source::Default);
    } else if (const std::optional<std::string_view> from_env = environment_value(arg)) {
      env_variable_ = arg.env;
      MaybeError error = store(level, arg, *from_env, ArgMatches::Source::Default);
      env_variable_ = {};
      if (error)
        return error;
    } else if (arg.default_value) {
      if (MaybeError error = store(level, arg, *arg.default_value, ArgMatches::Source::Default))
        return error;
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<std::string_view> process_environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr || *value == '\0')
    return std::nullopt;
  return std::string_view(value);
}

MatchResult
parse(const Command& root, std::span<const std::string_view> argv, const ParseOptions& options) {
  return Parser(detail::WordList(argv), options).parse_command(root);
}

MatchResult
parse(const Command& root, std::span<const std::string> argv, const ParseOptions& options) {
  return Parser(detail::WordList(argv), options).parse_command(root);
}

} // namespace ravlet::cmdline
