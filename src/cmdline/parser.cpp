#include "ravlet/cmdline/parser.hpp"

#include "ravlet/cmdline/help.hpp"
#include "ravlet/cmdline/messages.hpp"
#include "ravlet/cmdline/number.hpp"
#include "ravlet/cmdline/utf8.hpp"
#include "ravlet/cmdline/wtf8.hpp"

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

// What one word looks like before anything is looked up.
enum class WordKind : std::uint8_t { EndOfOptions, Long, Short, Plain };

WordKind classify(std::string_view word) noexcept {
  if (word == "--")
    return WordKind::EndOfOptions;
  if (word.starts_with("--"))
    return WordKind::Long;
  // Every other word that begins with '-' is read as short options, a lone "-" included: no
  // such word is ever taken as a value unless "--" or a trailing list came before it.
  if (word.starts_with('-'))
    return WordKind::Short;
  return WordKind::Plain;
}

const Arg* find_long(const Command& command, std::string_view name) noexcept {
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional() && long_name_is(arg, name))
      return &arg;
  }
  return nullptr;
}

const Arg* find_short(const Command& command, char name) noexcept {
  if (name == '\0') // what a row without a short name holds
    return nullptr;
  const auto args = command.args();
  const auto found = std::ranges::find_if(
      args, [name](const Arg& arg) { return !arg.is_positional() && arg.short_name == name; });
  return found == args.end() ? nullptr : &*found;
}

bool is_version_long(const Command& command, std::string_view name) noexcept {
  return !command.version().empty() && long_name_is(kVersionFlag, name);
}

bool is_version_short(const Command& command, char name) noexcept {
  return !command.version().empty() && name == kVersionFlag.short_name;
}

bool is_builtin_long(const Command& command, std::string_view name) noexcept {
  return long_name_is(kHelpFlag, name) || is_version_long(command, name);
}

bool is_builtin_short(const Command& command, char name) noexcept {
  return name == kHelpFlag.short_name || is_version_short(command, name);
}

// Is `word` the help flag on its own, long or short?
bool is_help_flag(std::string_view word) noexcept {
  if (word.starts_with("--"))
    return long_name_is(kHelpFlag, word.substr(2));
  return word.size() == 2 && word[0] == '-' && word[1] == kHelpFlag.short_name;
}

// Would `word` be read as an option of `command`? Decides whether an option's missing value
// is reported as missing or the word itself as unexpected.
bool names_an_option(const Command& command, std::string_view word) noexcept {
  switch (classify(word)) {
  case WordKind::EndOfOptions:
    return true;
  case WordKind::Long: {
    const std::string_view name = word.substr(2, word.find('=') - 2);
    return is_builtin_long(command, name) || find_long(command, name) != nullptr;
  }
  case WordKind::Short:
    return word.size() > 1 &&
           (is_builtin_short(command, word[1]) || find_short(command, word[1]) != nullptr);
  case WordKind::Plain:
    return false;
  }
  return false;
}

// The words to parse, read in place whether the caller holds views or strings, so that a long
// vector is never copied before the parse looks at it: a parse that fails on its second word
// reads two words.
class WordList {
public:
  explicit WordList(std::span<const std::string_view> views) noexcept
      : views_(views.data()), size_(views.size()) {}
  explicit WordList(std::span<const std::string> strings) noexcept
      : strings_(strings.data()), size_(strings.size()) {}

  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept {
    return views_ != nullptr ? views_[index] : std::string_view(strings_[index]);
  }

private:
  const std::string_view* views_ = nullptr;
  const std::string* strings_ = nullptr;
  std::size_t size_ = 0;
};

// The parse state of one command level.
struct Level {
  const Command& command;
  ArgMatches matches;
  std::size_t arg_cursor = 0;         // next row of the table to look at for positionals
  const Arg* open_multiple = nullptr; // a positional that keeps taking values
  std::size_t positionals_taken = 0;
  std::size_t explicit_count = 0;
  bool escaped = false;  // after "--": every word is a value
  bool trailing = false; // a trailing positional holds its first value
};

class Parser {
public:
  Parser(WordList words, const ParseOptions& options) : words_(words), options_(options) {
    path_.reserve(4);
  }

  ParseResult parse_command(const Command& command);

private:
  MaybeError take_long(Level& level, std::string_view word);
  MaybeError take_short(Level& level, std::string_view word);
  MaybeError take_positional(Level& level, std::string_view word);
  MaybeError take_option_value(const Level& level, const Arg& arg, std::string_view& value);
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
  MaybeError add_defaults(Level& level);
  ParseResult descend(Level& level, const Command& sub);
  Error help_command(const Level& level);

  WordList words_;
  const ParseOptions& options_;
  std::string_view env_variable_; // where the value being stored came from, when not the words
  std::size_t next_ = 1;          // element 0 is the program name
  std::vector<const Command*> path_;
};

ParseResult Parser::parse_command(const Command& command) {
  path_.push_back(&command);
  Level level{command, ArgMatches(command.args(), command.groups())};
  while (next_ < words_.size()) {
    const std::string_view word = words_[next_++];
    MaybeError error;
    if (level.escaped || level.trailing) {
      error = take_positional(level, word);
    } else {
      switch (classify(word)) {
      case WordKind::EndOfOptions:
        level.escaped = true;
        break;
      case WordKind::Long:
        error = take_long(level, word);
        break;
      case WordKind::Short:
        error = take_short(level, word);
        break;
      case WordKind::Plain:
        if (command.has_help_subcommand() && level.positionals_taken == 0) {
          if (const Command* sub = command.find_subcommand(word))
            return descend(level, *sub);
          if (word == kHelpCommandName)
            return std::unexpected(help_command(level));
          if (std::ranges::none_of(command.args(), &Arg::is_positional))
            return std::unexpected(messages::unrecognized_subcommand(word, path_));
        }
        error = take_positional(level, word);
        break;
      }
    }
    if (error)
      return std::unexpected(std::move(*error));
  }
  if (MaybeError error = validate(level, false))
    return std::unexpected(std::move(*error));
  return std::move(level.matches);
}

ParseResult Parser::descend(Level& level, const Command& sub) {
  if (MaybeError error = validate(level, true))
    return std::unexpected(std::move(*error));
  ParseResult sub_matches = parse_command(sub);
  if (!sub_matches)
    return sub_matches;
  level.matches.set_subcommand(sub.name(), std::move(*sub_matches));
  return std::move(level.matches);
}

MaybeError Parser::take_long(Level& level, std::string_view word) {
  const std::string_view body = word.substr(2);
  const std::size_t equals = body.find('=');
  const std::string_view name = body.substr(0, equals);
  const bool has_value = equals != std::string_view::npos;
  if (long_name_is(kHelpFlag, name)) {
    if (has_value)
      return messages::unexpected_value(body.substr(equals + 1), kHelpFlag, path_);
    return messages::help_requested(path_);
  }
  if (is_version_long(level.command, name)) {
    if (has_value)
      return messages::unexpected_value(body.substr(equals + 1), kVersionFlag, path_);
    return messages::version_requested(path_);
  }
  const Arg* arg = find_long(level.command, name);
  if (arg == nullptr)
    return messages::unexpected_argument(word, path_);
  ++level.explicit_count;
  if (arg->is_flag()) {
    if (has_value)
      return messages::unexpected_value(body.substr(equals + 1), *arg, path_);
    return store_flag(level, *arg);
  }
  std::string_view value;
  if (has_value)
    value = body.substr(equals + 1);
  else if (MaybeError error = take_option_value(level, *arg, value))
    return error;
  return store(level, *arg, value, ArgMatches::Source::CommandLine);
}

// A cluster such as "-abc" is read flag by flag; an option inside it takes the rest of the
// cluster ("-mdone", "-m=done") or, when nothing is left, the next word.
MaybeError Parser::take_short(Level& level, std::string_view word) {
  const std::string_view body = word.substr(1);
  if (body.empty())
    return messages::unexpected_argument(word, path_);
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char name = body[i];
    if (name == kHelpFlag.short_name)
      return messages::help_requested(path_);
    if (is_version_short(level.command, name))
      return messages::version_requested(path_);
    const Arg* arg = find_short(level.command, name);
    if (arg == nullptr) {
      const bool ascii = static_cast<unsigned char>(name) < 0x80U;
      const char flag[] = {'-', name};
      return messages::unexpected_argument(
          i == 0 || !ascii ? word : std::string_view(flag, sizeof flag), path_);
    }
    ++level.explicit_count;
    if (arg->is_flag()) {
      if (MaybeError error = store_flag(level, *arg))
        return error;
      continue;
    }
    std::string_view value = body.substr(i + 1);
    if (value.starts_with('='))
      value.remove_prefix(1);
    else if (value.empty())
      if (MaybeError error = take_option_value(level, *arg, value))
        return error;
    return store(level, *arg, value, ArgMatches::Source::CommandLine);
  }
  return std::nullopt;
}

// Does `arg` take `word`, which begins with '-', as a negative number rather than an option?
bool takes_negative_number(const Arg& arg, std::string_view word) noexcept {
  const ValueType type = arg.value_type();
  const bool signed_type =
      type == ValueType::I64 || type == ValueType::F64 || type == ValueType::F32;
  return signed_type && looks_negative_number(word);
}

// A word that begins with "-" is never an option's value, but for a negative number where a
// signed one is expected: it is read as an option itself, so "--timeout -1" reports "-1" as
// unexpected (with a tip for "--timeout=-1", which passes it) and "--timeout --setup" reports
// the missing value.
MaybeError Parser::take_option_value(const Level& level, const Arg& arg, std::string_view& value) {
  if (next_ >= words_.size())
    return messages::missing_value(arg, path_);
  const std::string_view word = words_[next_];
  if (classify(word) != WordKind::Plain && !takes_negative_number(arg, word)) {
    if (names_an_option(level.command, word))
      return messages::missing_value(arg, path_);
    return messages::unexpected_argument(word, path_, messages::value_with_hyphen_tip(word, arg));
  }
  ++next_;
  value = word;
  return std::nullopt;
}

MaybeError Parser::take_positional(Level& level, std::string_view word) {
  const Arg* arg = level.open_multiple;
  if (arg == nullptr) {
    const auto args = level.command.args();
    while (level.arg_cursor < args.size() && !args[level.arg_cursor].is_positional())
      ++level.arg_cursor;
    if (level.arg_cursor == args.size())
      return messages::unexpected_argument(word, path_);
    arg = &args[level.arg_cursor++];
    // Every word left belongs to a trailing list, so room for all of them is made at once.
    if (arg->trailing && arg->multiple)
      level.matches.reserve(*arg, words_.size() - next_ + 1, ArgMatches::Source::CommandLine);
  }
  ++level.positionals_taken;
  ++level.explicit_count;
  if (MaybeError error = store(level, *arg, word, ArgMatches::Source::CommandLine))
    return error;
  if (arg->multiple) {
    level.open_multiple = arg;
    level.trailing = arg->trailing;
  }
  return std::nullopt;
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
          arg, word, messages::unsigned_problem(number.error, std::numeric_limits<T>::max()));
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
  return add_defaults(level);
}

// Only given arguments are compared, in order of appearance, so defaults never conflict and
// the later of two conflicting arguments is the one reported.
MaybeError Parser::check_conflicts(const Level& level) {
  const ArgMatches& matches = level.matches;
  for (std::size_t later = 1; later < matches.entry_count(); ++later) {
    const Arg* b = level.command.find_arg(matches.entry_id(later));
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      const Arg* a = level.command.find_arg(matches.entry_id(earlier));
      if (a->conflicts_with == b->id || b->conflicts_with == a->id)
        return messages::conflict(*b, *a, path_);
    }
  }
  return std::nullopt;
}

MaybeError Parser::check_groups(const Level& level) {
  for (const ArgGroup& group : level.command.groups()) {
    const Arg* first_given = nullptr;
    for (const Arg& member : group.args) {
      if (!level.matches.given(member.id))
        continue;
      if (first_given != nullptr && !group.multiple)
        return messages::conflict(member, *first_given, path_);
      first_given = &member;
    }
    if (first_given == nullptr && group.required) {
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
  if (std::ranges::none_of(level.command.args(), is_missing))
    return std::nullopt;
  std::vector<const Arg*> missing;
  for (const Arg& arg : level.command.args()) {
    if (is_missing(arg))
      missing.push_back(&arg);
  }
  return messages::missing_required(missing, path_);
}

// A flag always holds a value (false when not given); a default stands in for a missing value
// but is not an occurrence, so it was left out of the conflict and presence checks above. A
// variable's value comes before the declared default, and a bad one is reported by its name.
MaybeError Parser::add_defaults(Level& level) {
  for (const Arg& arg : level.command.args()) {
    if (level.matches.contains(arg.id))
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

// `help [COMMAND]...` walks down from `level` by name or alias and shows the help it reaches.
Error Parser::help_command(const Level& level) {
  const Command help = help_subcommand();
  std::vector<const Command*> target = path_;
  const Command* current = &level.command;
  while (next_ < words_.size()) {
    const std::string_view word = words_[next_++];
    if (classify(word) == WordKind::Short || classify(word) == WordKind::Long) {
      target = path_;
      target.push_back(&help);
      if (is_help_flag(word))
        return messages::help_requested(target);
      return messages::unexpected_argument(word, target);
    }
    const Command* sub = current->find_subcommand(word);
    if (sub == nullptr && word == kHelpCommandName && current->has_help_subcommand())
      sub = &help; // `help help` describes the help subcommand itself
    if (sub == nullptr)
      return messages::unrecognized_subcommand(word, target);
    target.push_back(sub);
    current = sub;
  }
  return messages::help_requested(target);
}

} // namespace

std::optional<std::string_view> process_environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr || *value == '\0')
    return std::nullopt;
  return std::string_view(value);
}

ParseResult
parse(const Command& root, std::span<const std::string_view> argv, const ParseOptions& options) {
  return Parser(WordList(argv), options).parse_command(root);
}

ParseResult
parse(const Command& root, std::span<const std::string> argv, const ParseOptions& options) {
  return Parser(WordList(argv), options).parse_command(root);
}

} // namespace ravlet::cmdline
