#pragma once

// The one reader of the words of a command line: what a word is ("--", a long option, a short
// cluster, a plain word), which word is an option's value, which row a positional goes to, when
// a word names a subcommand and how `help` reads the words after it. The parser turns what it
// reports into matches and errors; completion turns it into what is pending at the cursor, so
// the two cannot read a command line differently.

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ravlet::cmdline::detail {

/// What one word looks like before anything is looked up.
enum class WordKind : std::uint8_t { EndOfOptions, Long, Short, Plain };

/// The kind of `word`: "--", "--name[=value]", any other word beginning with '-' (a cluster of
/// short options, a lone "-" included), or a plain word.
[[nodiscard]] WordKind classify(std::string_view word) noexcept;

/// May `word`, the word after an option, be taken as the value `arg` waits for? The one place
/// that decides it, for the parser and completion alike.
[[nodiscard]] bool may_take_as_value(const Arg& arg, std::string_view word) noexcept;

/// The words to read, in place whether the caller holds views or strings, so that a long vector
/// is never copied before anything looks at it.
class WordList {
public:
  /// Views of the caller's words.
  explicit WordList(std::span<const std::string_view> views) noexcept
      : views_(views.data()), size_(views.size()) {}
  /// The caller's strings, read as views.
  explicit WordList(std::span<const std::string> strings) noexcept
      : strings_(strings.data()), size_(strings.size()) {}

  /// How many words there are.
  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  /// The word at `index`.
  [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept {
    return views_ != nullptr ? views_[index] : std::string_view(strings_[index]);
  }

private:
  const std::string_view* views_ = nullptr;
  const std::string* strings_ = nullptr;
  std::size_t size_ = 0;
};

/// What reading went through, one step at a time.
enum class Step : std::uint8_t {
  End,               ///< no word left
  EndOfOptions,      ///< "--": every word after it is a positional
  HelpFlag,          ///< -h or --help (`value` holds a value given with '=')
  VersionFlag,       ///< -V or --version of a versioned command (`value` as for help)
  Flag,              ///< a declared flag (`value` as for help)
  Option,            ///< an option and its value, given inline or as the next word
  ValueMissing,      ///< an option whose value would be the next word, and there is none
  ValueRefused,      ///< an option whose value would be `word`, which may not be one; unread
  Positional,        ///< `word` for the positional row `arg`
  ExtraPositional,   ///< `word`, for which no positional row is left
  Subcommand,        ///< `word` names the subcommand `command`; its words come next
  HelpSubcommand,    ///< `word` is "help": the words after it name the command to describe
  UnknownSubcommand, ///< `word` where only a subcommand may stand
  UnknownOption,     ///< `word` reads as an option the command does not have (at `letter`)
  HelpTarget,        ///< after "help": `word` names `command` (the help command for "help")
  HelpOption,        ///< after "help": `word` reads as an option
  HelpUnknown,       ///< after "help": `word` names no subcommand
};

/// One step of reading, and what it is about.
struct Event {
  Step step = Step::End;
  std::string_view word{};          ///< the word read (the refused one for ValueRefused)
  const Arg* arg = nullptr;         ///< the option or positional row
  std::string_view value{};         ///< an option's value
  bool has_value = false;           ///< the value came with the option's word ('=', a cluster)
  bool opens_row = false;           ///< a positional is the first value of its row
  const Command* command = nullptr; ///< the subcommand entered, or the help target
  std::size_t letter = 0;           ///< the index of an unknown option in its cluster
};

/// Reads the words of one command level, from `next` on, step by step. Readers of the levels
/// below share the same position, so a subcommand's reader goes on where its parent stopped.
class WordReader {
public:
  /// Reads `words` for `command`, starting at and advancing `next`; the global rows of
  /// `inherited` (the root's table, for a level below the root) are read as its own options too.
  WordReader(const Command& command,
             const WordList& words,
             std::size_t& next,
             std::span<const Arg> inherited = {}) noexcept
      : command_(&command), args_(command.args()), words_(&words), next_(&next),
        inherited_(inherited) {}

  /// The next step; End (or ValueMissing) once the words are read.
  [[nodiscard]] Event next();

  /// How many words are left after those read.
  [[nodiscard]] std::size_t remaining() const noexcept { return words_->size() - *next_; }
  /// Would a plain word read now be looked up as a subcommand (or "help")?
  [[nodiscard]] bool expects_subcommand() const noexcept;
  /// The positional row a plain word read now would go to, or null.
  [[nodiscard]] const Arg* next_positional() const noexcept;
  /// After "--": every word is a positional.
  [[nodiscard]] bool escaped() const noexcept { return escaped_; }
  /// Inside a trailing list: every word is a positional.
  [[nodiscard]] bool trailing() const noexcept { return trailing_; }
  /// After "help": words name the command to describe.
  [[nodiscard]] bool in_help() const noexcept { return help_ != nullptr; }
  /// Would `word` be read as an option of this command (or as "--")?
  [[nodiscard]] bool reads_as_option(std::string_view word) const noexcept;

private:
  Event read_long(std::string_view word);
  Event read_cluster();
  Event read_value(std::string_view word, const Arg& arg);
  Event read_plain(std::string_view word);
  Event read_positional(std::string_view word);
  Event read_help(std::string_view word);
  [[nodiscard]] const Arg* find_long(std::string_view name) const noexcept;
  [[nodiscard]] const Arg* find_short(char name) const noexcept;
  [[nodiscard]] bool is_version_long(std::string_view name) const noexcept;
  [[nodiscard]] bool is_version_short(char name) const noexcept;

  const Command* command_;
  std::span<const Arg> args_; // the command's table, read once: a command may make it on demand
  const WordList* words_;
  std::size_t* next_;
  std::span<const Arg> inherited_; // global rows among them are options of this level too
  std::string_view cluster_word_;  // a short cluster being read, letter by letter
  std::size_t letter_ = 0;         // the next letter of it to read
  std::size_t row_ = 0;            // next row of the table to look at for positionals
  const Arg* open_list_ = nullptr; // a positional that keeps taking values
  std::size_t positionals_ = 0;    // positionals read at this level
  const Command* help_ = nullptr;  // after "help": the command described so far
  bool escaped_ = false;
  bool trailing_ = false;
};

} // namespace ravlet::cmdline::detail
