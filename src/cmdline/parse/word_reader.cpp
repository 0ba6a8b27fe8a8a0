#include "cmdline/parse/word_reader.hpp"

#include "ravlet/cmdline/model/builtins.hpp"
#include "ravlet/cmdline/model/number.hpp"
#include "ravlet/cmdline/model/spelling.hpp"

#include <algorithm>

namespace ravlet::cmdline::detail {

WordKind classify(std::string_view word) noexcept {
  if (word == "--")
    return WordKind::EndOfOptions;
  if (word.starts_with("--"))
    return WordKind::Long;
  // Every other word that begins with '-' is read as short options, a lone "-" included.
  if (word.starts_with('-'))
    return WordKind::Short;
  return WordKind::Plain;
}

// A word that begins with "-" is never an option's value but for a negative number where a
// signed one is expected: it is read as an option itself, so "--timeout -1" reports "-1" as
// unexpected and "--timeout --setup" the missing value, and completion offers no value there.
bool may_take_as_value(const Arg& arg, std::string_view word) noexcept {
  if (classify(word) == WordKind::Plain)
    return true;
  const ValueType type = arg.value_type();
  const bool signed_type =
      type == ValueType::I64 || type == ValueType::F64 || type == ValueType::F32;
  return signed_type && looks_negative_number(word);
}

Event WordReader::next() {
  if (!cluster_word_.empty())
    return read_cluster();
  if (*next_ >= words_->size())
    return {.step = Step::End};
  const std::string_view word = (*words_)[(*next_)++];
  if (help_ != nullptr)
    return read_help(word);
  if (escaped_ || trailing_)
    return read_positional(word);
  switch (classify(word)) {
  case WordKind::EndOfOptions:
    escaped_ = true;
    return {.step = Step::EndOfOptions, .word = word};
  case WordKind::Long:
    return read_long(word);
  case WordKind::Short:
    if (word.size() == 1)
      return {.step = Step::UnknownOption, .word = word};
    // "-5" where a signed positional comes next is its value, as after a signed option, unless
    // the command declares -5 itself.
    if (looks_negative_number(word)) {
      const Arg* row = next_positional();
      if (row != nullptr && may_take_as_value(*row, word) && !reads_as_option(word))
        return read_positional(word);
    }
    cluster_word_ = word;
    letter_ = 1;
    return read_cluster();
  case WordKind::Plain:
    return read_plain(word);
  }
  return {.step = Step::End};
}

bool WordReader::expects_subcommand() const noexcept {
  return command_->has_help_subcommand() && positionals_ == 0;
}

const Arg* WordReader::next_positional() const noexcept {
  if (open_list_ != nullptr)
    return open_list_;
  const std::span<const Arg> args = args_;
  for (std::size_t row = row_; row < args.size(); ++row) {
    if (args[row].is_positional())
      return &args[row];
  }
  return nullptr;
}

bool WordReader::reads_as_option(std::string_view word) const noexcept {
  switch (classify(word)) {
  case WordKind::EndOfOptions:
    return true;
  case WordKind::Long: {
    const std::string_view name = split_long_word(word).name();
    return long_name_is(kHelpFlag, name) || is_version_long(name) || find_long(name) != nullptr;
  }
  case WordKind::Short:
    return word.size() > 1 && (word[1] == kHelpFlag.short_name || is_version_short(word[1]) ||
                               find_short(word[1]) != nullptr);
  case WordKind::Plain:
    return false;
  }
  return false;
}

Event WordReader::read_long(std::string_view word) {
  const LongWord parts = split_long_word(word);
  const auto with_value = [&](Step step, const Arg* arg) {
    return Event{
        .step = step, .word = word, .arg = arg, .value = parts.value, .has_value = parts.has_value};
  };
  if (long_name_is(kHelpFlag, parts.name()))
    return with_value(Step::HelpFlag, &kHelpFlag);
  if (is_version_long(parts.name()))
    return with_value(Step::VersionFlag, &kVersionFlag);
  const Arg* arg = find_long(parts.name());
  if (arg == nullptr)
    return {.step = Step::UnknownOption, .word = word};
  if (arg->is_flag())
    return with_value(Step::Flag, arg);
  if (parts.has_value)
    return with_value(Step::Option, arg);
  return read_value(word, *arg);
}

// A cluster such as "-abc" is read flag by flag; an option inside it takes the rest of the
// cluster ("-mdone", "-m=done") or, when nothing is left, the next word.
Event WordReader::read_cluster() {
  const std::string_view word = cluster_word_;
  const std::size_t at = letter_++;
  if (letter_ == word.size())
    cluster_word_ = {};
  const char name = word[at];
  if (name == kHelpFlag.short_name)
    return {.step = Step::HelpFlag, .word = word, .arg = &kHelpFlag};
  if (is_version_short(name))
    return {.step = Step::VersionFlag, .word = word, .arg = &kVersionFlag};
  const Arg* arg = find_short(name);
  if (arg == nullptr) {
    cluster_word_ = {};
    return {.step = Step::UnknownOption, .word = word, .letter = at - 1};
  }
  if (arg->is_flag())
    return {.step = Step::Flag, .word = word, .arg = arg};
  cluster_word_ = {};
  std::string_view value = word.substr(at + 1);
  if (value.starts_with('='))
    value.remove_prefix(1);
  else if (value.empty())
    return read_value(word, *arg);
  return {.step = Step::Option, .word = word, .arg = arg, .value = value, .has_value = true};
}

Event WordReader::read_value(std::string_view word, const Arg& arg) {
  if (*next_ >= words_->size())
    return {.step = Step::ValueMissing, .word = word, .arg = &arg};
  const std::string_view candidate = (*words_)[*next_];
  if (!may_take_as_value(arg, candidate))
    return {.step = Step::ValueRefused, .word = candidate, .arg = &arg};
  ++*next_;
  return {.step = Step::Option, .word = word, .arg = &arg, .value = candidate};
}

// Where a command has subcommands, a plain word before any positional names one of them (by
// name or alias), or "help"; a command with no positionals takes nothing else there.
Event WordReader::read_plain(std::string_view word) {
  if (expects_subcommand()) {
    if (const Command* sub = command_->find_subcommand(word))
      return {.step = Step::Subcommand, .word = word, .command = sub};
    if (word == kHelpCommandName) {
      help_ = command_;
      return {.step = Step::HelpSubcommand, .word = word};
    }
    if (std::ranges::none_of(args_, &Arg::is_positional))
      return {.step = Step::UnknownSubcommand, .word = word};
  }
  return read_positional(word);
}

Event WordReader::read_positional(std::string_view word) {
  const Arg* arg = open_list_;
  const bool opens_row = arg == nullptr;
  if (opens_row) {
    const std::span<const Arg> args = args_;
    while (row_ < args.size() && !args[row_].is_positional())
      ++row_;
    if (row_ == args.size())
      return {.step = Step::ExtraPositional, .word = word};
    arg = &args[row_++];
  }
  ++positionals_;
  if (arg->multiple) {
    open_list_ = arg;
    trailing_ = arg->trailing;
  }
  return {
      .step = Step::Positional, .word = word, .arg = arg, .value = word, .opens_row = opens_row};
}

// `help [COMMAND]...` walks down by name or alias; `help help` describes the help subcommand.
Event WordReader::read_help(std::string_view word) {
  const WordKind kind = classify(word);
  if (kind == WordKind::Short || kind == WordKind::Long)
    return {.step = Step::HelpOption, .word = word};
  const Command* sub = help_->find_subcommand(word);
  if (sub == nullptr && word == kHelpCommandName && help_->has_help_subcommand())
    sub = &help_subcommand();
  if (sub == nullptr)
    return {.step = Step::HelpUnknown, .word = word};
  help_ = sub;
  return {.step = Step::HelpTarget, .word = word, .command = sub};
}

// A level's own options come first; the root's global ones are looked up only when none
// matches, which costs nothing where the root declares none.
const Arg* WordReader::find_long(std::string_view name) const noexcept {
  for (const Arg& arg : args_) {
    if (!arg.is_positional() && long_name_is(arg, name))
      return &arg;
  }
  for (const Arg& arg : inherited_) {
    if (arg.global && long_name_is(arg, name))
      return &arg;
  }
  return nullptr;
}

const Arg* WordReader::find_short(char name) const noexcept {
  if (name == '\0') // what a row without a short name holds
    return nullptr;
  for (const Arg& arg : args_) {
    if (!arg.is_positional() && arg.short_name == name)
      return &arg;
  }
  for (const Arg& arg : inherited_) {
    if (arg.global && arg.short_name == name)
      return &arg;
  }
  return nullptr;
}

bool WordReader::is_version_long(std::string_view name) const noexcept {
  return !command_->version().empty() && long_name_is(kVersionFlag, name);
}

bool WordReader::is_version_short(char name) const noexcept {
  return !command_->version().empty() && name == kVersionFlag.short_name;
}

} // namespace ravlet::cmdline::detail
