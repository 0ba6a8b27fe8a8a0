#include "ravlet/cmdline/completion/complete.hpp"

#include "cmdline/parse/word_reader.hpp"
#include "cmdline/text/outline.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/visibility.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

namespace ravlet::cmdline {
namespace {

// An option of the command being typed, as completion sees it: declared ones, then the built-in
// flags, in the order help lists them.
struct Option {
  std::string long_name; // without its "--"
  char short_name = '\0';
  ValueType value = ValueType::Flag;
  bool repeats = false;
  std::vector<std::string> excludes; // long names of the options it cannot be given with
  std::string_view help;
  const Arg* arg = nullptr; // none for the built-in flags
};

// The file names a value of `arg` completes as: what its row says, else what its type says.
ValueHint file_hint(const Arg* arg) {
  if (arg == nullptr)
    return ValueHint::None;
  if (arg->complete != ValueHint::None)
    return arg->complete;
  const bool files =
      arg->value_type() == ValueType::Path || (arg->rule != nullptr && arg->rule->completes_files);
  return files ? ValueHint::Files : ValueHint::None;
}

bool takes_files(const Arg* arg) {
  return file_hint(arg) != ValueHint::None;
}

void offer_files(Completion& out, const Arg* arg, FileOffer where) {
  out.files = where;
  out.directories = file_hint(arg) == ValueHint::Directories;
}

// The names `arg`'s value is chosen from, then the words of its completion function, those that
// begin with `typed`, each written after `lead`.
void add_choices(Completion& out, const Arg* arg, std::string_view lead, std::string_view typed) {
  if (arg == nullptr)
    return;
  if (arg->rule != nullptr) {
    for (const std::string_view name : arg->rule->choices) {
      if (name.starts_with(typed))
        out.words.push_back({std::string(lead) + std::string(name), {}});
    }
  }
  if (arg->complete_with != nullptr) {
    for (const std::string& word : arg->complete_with(typed)) {
      if (word.starts_with(typed))
        out.words.push_back({std::string(lead) + word, {}});
    }
  }
}

std::string long_of(const Arg& arg) {
  return spell_option(arg).long_flag.substr(2);
}

// A level's own options, then the root's global ones (`inherited`, empty at the root), then the
// built-in flags.
std::vector<Option> options_of(const Command& command, std::span<const Arg> inherited) {
  std::vector<Option> out;
  const std::vector<std::vector<const Arg*>> excluded_by_row = detail::excluded_options(command);
  const std::span<const Arg> args = command.args();
  for (const Arg& arg : args) {
    if (arg.is_positional())
      continue;
    Option option{.long_name = long_of(arg),
                  .short_name = arg.short_name,
                  .value = arg.value_type(),
                  .repeats = arg.multiple,
                  .excludes = {},
                  .help = arg.help,
                  .arg = &arg};
    const std::vector<const Arg*>& excluded =
        excluded_by_row[static_cast<std::size_t>(&arg - args.data())];
    for (const Arg* other : excluded)
      option.excludes.push_back(long_of(*other));
    out.push_back(std::move(option));
  }
  for (const Arg& arg : inherited) {
    if (arg.global)
      out.push_back({.long_name = long_of(arg),
                     .short_name = arg.short_name,
                     .value = arg.value_type(),
                     .repeats = arg.multiple,
                     .excludes = {},
                     .help = arg.help,
                     .arg = &arg});
  }
  for (const detail::BuiltinFlag& flag : detail::builtin_flags(command))
    out.push_back({.long_name = std::string(flag.long_name),
                   .short_name = flag.short_name,
                   .excludes = {},
                   .help = flag.about});
  return out;
}

// Where the words before the cursor leave the parser: they are read by the parser's own reader,
// so an option waits for its value, a word goes to a positional row or names a subcommand here
// exactly where the parser would take it so. What the parser would reject is passed over, so
// that the rest of the line still completes.
class Walk {
public:
  Walk(const Command& root, std::span<const std::string_view> words)
      : words_(words), reader_(root, words_, next_), root_(&root) {
    enter(root);
    read();
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  [[nodiscard]] Completion offers(std::string_view cur) const;

private:
  void enter(const Command& command) {
    command_ = &command;
    given_.clear();
    const std::span<const Arg> inherited =
        &command == root_ ? std::span<const Arg>() : root_->args();
    options_ = options_of(command, inherited);
    reader_ = detail::WordReader(command, words_, next_, inherited);
  }
  void read();
  [[nodiscard]] const Option* find_long(std::string_view name) const {
    const auto found = std::ranges::find(options_, name, &Option::long_name);
    return found == options_.end() ? nullptr : &*found;
  }
  [[nodiscard]] bool given(std::string_view name) const {
    return std::ranges::find(given_, name) != given_.end() ||
           std::ranges::any_of(given_globals_,
                               [name](const Arg* arg) { return long_name_is(*arg, name); });
  }
  void give(const Arg& arg) {
    if (arg.global)
      given_globals_.push_back(&arg);
    else if (const Option* option = find_long(long_of(arg)))
      given_.push_back(option->long_name);
  }
  void add_subcommands(Completion& out, std::string_view cur) const;

  detail::WordList words_;
  std::size_t next_ = 0;
  detail::WordReader reader_;
  const Command* root_;
  const Command* command_ = nullptr;
  std::vector<Option> options_;
  std::vector<const Arg*> given_globals_; // global options given at any level so far
  std::vector<std::string_view> given_;   // long names of the options given to this command
  const Arg* pending_ = nullptr;          // the option still waiting for its value
  bool dead_ = false;                     // below something that cannot be completed
};

void Walk::read() {
  for (;;) {
    const detail::Event event = reader_.next();
    switch (event.step) {
    case detail::Step::End:
      return;
    case detail::Step::ValueMissing:
      give(*event.arg);
      pending_ = event.arg;
      return;
    case detail::Step::HelpFlag:
    case detail::Step::VersionFlag:
    case detail::Step::Flag:
    case detail::Step::Option:
    case detail::Step::ValueRefused:
      give(*event.arg);
      break;
    case detail::Step::Subcommand:
    case detail::Step::HelpTarget:
      // A hidden subcommand is never completed, nor anything below it.
      if (!is_shown(*event.command)) {
        dead_ = true;
        return;
      }
      if (event.step == detail::Step::Subcommand)
        enter(*event.command);
      else
        command_ = event.command;
      break;
    case detail::Step::UnknownSubcommand:
    case detail::Step::HelpOption:
    case detail::Step::HelpUnknown:
      dead_ = true;
      return;
    case detail::Step::EndOfOptions:
    case detail::Step::Positional:
    case detail::Step::ExtraPositional:
    case detail::Step::HelpSubcommand:
    case detail::Step::UnknownOption:
      break;
    }
  }
}

void Walk::add_subcommands(Completion& out, std::string_view cur) const {
  for (const Command* sub : shown_subcommands(*command_)) {
    if (sub->name().starts_with(cur))
      out.words.push_back({std::string(sub->name()), sub->about()});
    for (const std::string_view alias : sub->visible_aliases()) {
      if (alias.starts_with(cur))
        out.words.push_back({std::string(alias), sub->about()});
    }
  }
}

Completion Walk::offers(std::string_view cur) const {
  Completion out;
  if (dead_ || reader_.escaped() || reader_.trailing())
    return out;
  const detail::WordKind kind = detail::classify(cur);
  if (pending_ != nullptr) {
    if (takes_files(pending_) && detail::may_take_as_value(*pending_, cur))
      offer_files(out, pending_, FileOffer::Word);
    else
      add_choices(out, pending_, {}, cur);
  } else if (reader_.in_help()) {
    add_subcommands(out, cur);
  } else if (const LongWord typed = split_long_word(cur);
             kind == detail::WordKind::Long && typed.has_value) {
    const Option* option = find_long(typed.name());
    if (option != nullptr && takes_files(option->arg))
      offer_files(out, option->arg, FileOffer::AfterEquals);
    else if (option != nullptr)
      add_choices(out, option->arg, cur.substr(0, typed.flag.size() + 1), typed.value);
  } else if (kind != detail::WordKind::Plain) {
    for (const Option& option : options_) {
      if (!option.repeats && given(option.long_name))
        continue;
      if (std::ranges::any_of(option.excludes,
                              [&](const std::string& other) { return given(other); }))
        continue;
      std::string long_form = "--" + option.long_name;
      if (long_form.starts_with(cur))
        out.words.push_back({std::move(long_form), option.help});
      const std::array<char, 2> short_form{'-', option.short_name};
      const std::string_view short_text(short_form.data(), short_form.size());
      if (option.short_name != '\0' && short_text.starts_with(cur))
        out.words.push_back({std::string(short_text), option.help});
    }
  } else if (reader_.expects_subcommand()) {
    add_subcommands(out, cur);
    const Command& help = help_subcommand();
    if (help.name().starts_with(cur))
      out.words.push_back({std::string(help.name()), help.about()});
  } else if (const Arg* next = reader_.next_positional(); next != nullptr && takes_files(next)) {
    offer_files(out, next, FileOffer::Word);
  } else if (next != nullptr) {
    add_choices(out, next, {}, cur);
  }
  return out;
}

constexpr auto kShellNames = cmdline_choices(Shell{});

} // namespace

std::string_view shell_name(Shell shell) noexcept {
  return kShellNames.at(static_cast<std::size_t>(shell)).name;
}

std::optional<Shell> shell_named(std::string_view name) noexcept {
  const auto found = std::ranges::find(kShellNames, name, &Choice<Shell>::name);
  if (found == kShellNames.end())
    return std::nullopt;
  return found->value;
}

std::string completion_variable(std::string_view program) {
  std::string out(completion_variable_size(program), '\0');
  write_completion_variable(program, out);
  return out;
}

Completion complete(const Command& root, std::span<const std::string_view> words) {
  if (words.empty())
    return Walk(root, {}).offers("");
  return Walk(root, words.first(words.size() - 1)).offers(words.back());
}

} // namespace ravlet::cmdline
