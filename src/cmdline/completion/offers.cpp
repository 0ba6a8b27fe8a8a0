#include "ravlet/cmdline/completion/offers.hpp"

#include "cmdline/parse/word_reader.hpp"
#include "ravlet/cmdline/model/builtins.hpp"
#include "ravlet/cmdline/model/exclusions.hpp"
#include "ravlet/cmdline/model/scope.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/visibility.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ravlet::cmdline {
namespace {

// An option of the command being typed, as completion sees it: declared ones, the root's global
// ones, then the built-in flags, in the order help lists them.
struct Option {
  const Arg* arg;
  std::span<const Arg* const> excludes; // the options it cannot be given with
};

// The file names a value of `arg` completes as: what its row says, else what its type says.
ValueHint file_hint(const Arg& arg) {
  if (arg.complete != ValueHint::None)
    return arg.complete;
  const bool files =
      arg.value_type() == ValueType::Path || (arg.rule != nullptr && arg.rule->completes_files);
  return files ? ValueHint::Files : ValueHint::None;
}

// The names `arg`'s value is chosen from, then the words of its completion function, those that
// begin with `typed`, each written after `lead`.
void add_choices(Completion& out, const Arg& arg, std::string_view lead, std::string_view typed) {
  if (arg.rule != nullptr) {
    for (const std::string_view name : arg.rule->choices) {
      if (name.starts_with(typed))
        out.words.push_back({std::string(lead) + std::string(name), {}});
    }
  }
  if (arg.complete_with != nullptr) {
    for (const std::string& word : arg.complete_with(typed)) {
      if (word.starts_with(typed))
        out.words.push_back({std::string(lead) + word, {}});
    }
  }
}

// A value of `arg` typed as `typed` after `lead`: file names `where` they fit and the value
// takes them, else its choices.
void offer_value(Completion& out,
                 const Arg* arg,
                 std::string_view lead,
                 std::string_view typed,
                 FileOffer where) {
  if (arg == nullptr)
    return;
  const ValueHint hint = file_hint(*arg);
  if (where == FileOffer::None || hint == ValueHint::None) {
    add_choices(out, *arg, lead, typed);
    return;
  }
  out.files = where;
  out.directories = hint == ValueHint::Directories;
}

// A level's own options, then the root's global ones (`inherited`, empty at the root), then the
// built-in flags; what each excludes is read from `exclusions`, the level's own.
std::vector<Option>
options_of(const Command& command, const Exclusions& exclusions, std::span<const Arg> inherited) {
  std::vector<Option> out;
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional())
      out.push_back({&arg, exclusions.options(arg)});
  }
  for (const Arg& arg : inherited) {
    if (arg.global)
      out.push_back({&arg, {}});
  }
  for (const Arg* flag : builtin_flags(command))
    out.push_back({flag, {}});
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
    exclusions_ = Exclusions(command.args(), command.groups());
    options_ = options_of(command, exclusions_, inherited);
    reader_ = detail::WordReader(command, words_, next_, inherited);
  }
  void read();
  [[nodiscard]] const Option* find_long(std::string_view name) const {
    const auto found = std::ranges::find_if(
        options_, [name](const Option& option) { return long_name_is(*option.arg, name); });
    return found == options_.end() ? nullptr : &*found;
  }
  [[nodiscard]] bool given(const Arg* arg) const {
    return std::ranges::find(given_, arg) != given_.end() ||
           std::ranges::find(given_globals_, arg) != given_globals_.end();
  }
  void give(const Arg& arg) { (arg.global ? given_globals_ : given_).push_back(&arg); }
  void add_subcommands(Completion& out, std::string_view cur) const;
  void add_options(Completion& out, std::string_view cur) const;

  detail::WordList words_;
  std::size_t next_ = 0;
  detail::WordReader reader_;
  const Command* root_;
  const Command* command_ = nullptr;
  Exclusions exclusions_{{}, {}};
  std::vector<Option> options_;
  std::vector<const Arg*> given_globals_; // global options given at any level so far
  std::vector<const Arg*> given_;         // the other options given to this command
  const Arg* pending_ = nullptr;          // the option still waiting for its value
  bool dead_ = false;                     // below something that cannot be completed
};

// What a step means for completion: the option it gives (even one refused its value, which the
// parser would stop at), the command it reaches, or that nothing below can be completed. The
// parser gives the same steps their meaning for a parse in Parser::take.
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

// One already given only when it may repeat, never one that a given option excludes.
void Walk::add_options(Completion& out, std::string_view cur) const {
  const auto is_given = [this](const Arg* arg) {
    return given(arg);
  };
  for (const Option& option : options_) {
    const Arg& arg = *option.arg;
    if ((!arg.multiple && given(&arg)) || std::ranges::any_of(option.excludes, is_given))
      continue;
    OptionSpelling spelling = spell_option(arg);
    if (spelling.long_flag.starts_with(cur))
      out.words.push_back({std::move(spelling.long_flag), arg.help});
    if (!spelling.short_flag.empty() && spelling.short_flag.starts_with(cur))
      out.words.push_back({std::move(spelling.short_flag), arg.help});
  }
}

// Nothing after "--" or inside a trailing list, where every word is a value no one can foresee.
Completion Walk::offers(std::string_view cur) const {
  Completion out;
  if (dead_ || reader_.escaped() || reader_.trailing())
    return out;
  const detail::WordKind kind = detail::classify(cur);
  const LongWord typed = split_long_word(cur);
  if (pending_ != nullptr) {
    const bool value = detail::may_take_as_value(*pending_, cur);
    offer_value(out, pending_, {}, cur, value ? FileOffer::Word : FileOffer::None);
  } else if (reader_.in_help()) {
    add_subcommands(out, cur);
  } else if (kind == detail::WordKind::Long && typed.has_value) {
    if (const Option* option = find_long(typed.name()))
      offer_value(out,
                  option->arg,
                  cur.substr(0, typed.flag.size() + 1),
                  typed.value,
                  FileOffer::AfterEquals);
  } else if (kind != detail::WordKind::Plain) {
    add_options(out, cur);
  } else if (reader_.expects_subcommand()) {
    add_subcommands(out, cur);
    const Command& help = help_subcommand();
    if (help.name().starts_with(cur))
      out.words.push_back({std::string(help.name()), help.about()});
  } else {
    offer_value(out, reader_.next_positional(), {}, cur, FileOffer::Word);
  }
  return out;
}

} // namespace

Completion complete(const Command& root, std::span<const std::string_view> words) {
  if (words.empty())
    return Walk(root, {}).offers("");
  return Walk(root, words.first(words.size() - 1)).offers(words.back());
}

} // namespace ravlet::cmdline
