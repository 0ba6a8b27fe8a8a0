#include "ravlet/cmdline/complete.hpp"

#include "outline.hpp"
#include "ravlet/cmdline/help.hpp"

#include <algorithm>
#include <array>
#include <optional>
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

// Does a value of `arg` complete as a file name?
bool takes_files(const Arg* arg) {
  return arg != nullptr && (arg->value_type() == ValueType::Path ||
                            (arg->rule != nullptr && arg->rule->completes_files));
}

// The names `arg`'s value is chosen from that begin with `typed`, each written after `lead`.
void add_choices(Completion& out, const Arg* arg, std::string_view lead, std::string_view typed) {
  if (arg == nullptr || arg->rule == nullptr)
    return;
  for (const std::string_view name : arg->rule->choices) {
    if (name.starts_with(typed))
      out.words.push_back({std::string(lead) + std::string(name), {}});
  }
}

std::string long_of(const Arg& arg) {
  return detail::option_forms(arg).flag.substr(2);
}

std::vector<Option> options_of(const Command& command) {
  std::vector<Option> out;
  const std::vector<std::vector<const Arg*>> excluded_by_row = detail::excluded_options(command);
  for (const Arg& arg : command.args()) {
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
        excluded_by_row[static_cast<std::size_t>(&arg - command.args().data())];
    for (const Arg* other : excluded)
      option.excludes.push_back(long_of(*other));
    out.push_back(std::move(option));
  }
  for (const detail::BuiltinFlag& flag : detail::builtin_flags(command))
    out.push_back({.long_name = std::string(flag.long_name),
                   .short_name = flag.short_name,
                   .excludes = {},
                   .help = flag.about});
  return out;
}

// Where the words before the cursor leave the parser.
class Walk {
public:
  explicit Walk(const Command& root) { enter(root); }

  void take(std::string_view word);
  [[nodiscard]] Completion offers(std::string_view cur) const;

private:
  void enter(const Command& command) {
    command_ = &command;
    given_.clear();
    slot_ = 0;
    options_ = options_of(command);
    positionals_.clear();
    for (const Arg& arg : command.args()) {
      if (arg.is_positional())
        positionals_.push_back(&arg);
    }
  }
  [[nodiscard]] const Option* find_long(std::string_view name) const {
    const auto found = std::ranges::find(options_, name, &Option::long_name);
    return found == options_.end() ? nullptr : &*found;
  }
  [[nodiscard]] const Option* find_short(char name) const {
    const auto found = std::ranges::find(options_, name, &Option::short_name);
    return name == '\0' || found == options_.end() ? nullptr : &*found;
  }
  [[nodiscard]] bool given(std::string_view name) const {
    return std::ranges::find(given_, name) != given_.end();
  }
  // The subcommand `word` names, when it may be completed below: a visible one by its name or
  // an alias. A hidden one ends completion.
  [[nodiscard]] const Command* shown_subcommand(std::string_view word) {
    const Command* sub = command_->find_subcommand(word);
    if (sub != nullptr && sub->is_hidden()) {
      dead_ = true;
      return nullptr;
    }
    return sub;
  }
  void take_long(std::string_view body);
  void take_short(std::string_view cluster);
  void add_subcommands(Completion& out, std::string_view cur) const;

  const Command* command_ = nullptr;
  std::vector<Option> options_;
  std::vector<const Arg*> positionals_;
  std::vector<std::string_view> given_; // long names of the options given to this command
  std::optional<ValueType> pending_;    // the value an option is still waiting for
  const Arg* pending_arg_ = nullptr;    // and the option's row
  bool escaped_ = false;                // after "--"
  bool trailing_ = false;               // inside a trailing list
  bool in_help_ = false;                // after the help subcommand
  bool dead_ = false;                   // below something that cannot be completed
  std::size_t taken_ = 0;               // positionals taken by this command
  std::size_t slot_ = 0;                // the positional the next one goes to
};

void Walk::take_long(std::string_view body) {
  const std::size_t equals = body.find('=');
  if (const Option* option = find_long(body.substr(0, equals))) {
    given_.push_back(option->long_name);
    if (option->value != ValueType::Flag && equals == std::string_view::npos) {
      pending_ = option->value;
      pending_arg_ = option->arg;
    }
  }
}

void Walk::take_short(std::string_view cluster) {
  for (std::size_t i = 0; i < cluster.size(); ++i) {
    const Option* option = find_short(cluster[i]);
    if (option == nullptr)
      return;
    given_.push_back(option->long_name);
    if (option->value != ValueType::Flag) {
      if (i + 1 == cluster.size()) {
        pending_ = option->value;
        pending_arg_ = option->arg;
      }
      return;
    }
  }
}

void Walk::take(std::string_view word) {
  if (pending_) {
    pending_.reset();
    if (!word.starts_with('-'))
      return; // a word that begins with '-' is never a value
  }
  if (escaped_ || trailing_ || dead_)
    return;
  if (in_help_) {
    if (const Command* sub = shown_subcommand(word))
      enter(*sub);
    else
      dead_ = true;
    return;
  }
  if (word == "--") {
    escaped_ = true;
  } else if (word.starts_with("--")) {
    take_long(word.substr(2));
  } else if (word.starts_with('-')) {
    take_short(word.substr(1));
  } else {
    if (taken_ == 0 && command_->has_help_subcommand()) {
      if (const Command* sub = shown_subcommand(word)) {
        enter(*sub);
        return;
      }
      if (dead_)
        return;
      if (word == kHelpCommandName) {
        in_help_ = true;
        return;
      }
      if (positionals_.empty()) {
        dead_ = true; // not a subcommand that may be shown
        return;
      }
    }
    ++taken_;
    if (slot_ < positionals_.size()) {
      const Arg& positional = *positionals_[slot_];
      if (positional.multiple && positional.trailing)
        trailing_ = true;
      else if (!positional.multiple)
        ++slot_;
    }
  }
}

void Walk::add_subcommands(Completion& out, std::string_view cur) const {
  for (const Command* sub : detail::visible_subcommands(*command_)) {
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
  if (dead_ || escaped_ || trailing_)
    return out;
  if (pending_) {
    if (takes_files(pending_arg_) && !cur.starts_with('-'))
      out.files = FileOffer::Word;
    else
      add_choices(out, pending_arg_, {}, cur);
  } else if (in_help_) {
    add_subcommands(out, cur);
  } else if (cur.starts_with("--") && cur.contains('=')) {
    const std::size_t equals = cur.find('=');
    const Option* option = find_long(cur.substr(2, equals - 2));
    if (option != nullptr && takes_files(option->arg))
      out.files = FileOffer::AfterEquals;
    else if (option != nullptr)
      add_choices(out, option->arg, cur.substr(0, equals + 1), cur.substr(equals + 1));
  } else if (cur.starts_with('-')) {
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
  } else if (taken_ == 0 && command_->has_help_subcommand()) {
    add_subcommands(out, cur);
    static const Command help = help_subcommand();
    if (help.name().starts_with(cur))
      out.words.push_back({std::string(help.name()), help.about()});
  } else if (slot_ < positionals_.size() && takes_files(positionals_[slot_])) {
    out.files = FileOffer::Word;
  } else if (slot_ < positionals_.size()) {
    add_choices(out, positionals_[slot_], {}, cur);
  }
  return out;
}

constexpr std::array<std::string_view, kShells.size()> kShellNames = {
    "bash", "zsh", "fish", "powershell"};

} // namespace

std::string_view shell_name(Shell shell) noexcept {
  return kShellNames.at(static_cast<std::size_t>(shell));
}

std::optional<Shell> shell_named(std::string_view name) noexcept {
  const auto found = std::ranges::find(kShellNames, name);
  if (found == kShellNames.end())
    return std::nullopt;
  return static_cast<Shell>(found - kShellNames.begin());
}

std::string completion_variable(std::string_view program) {
  std::string out(completion_variable_size(program), '\0');
  write_completion_variable(program, out);
  return out;
}

Completion complete(const Command& root, std::span<const std::string_view> words) {
  Walk walk(root);
  if (words.empty())
    return walk.offers("");
  for (const std::string_view word : words.first(words.size() - 1))
    walk.take(word);
  return walk.offers(words.back());
}

} // namespace ravlet::cmdline
