// Records back to argument vectors. The same field lists that drive the grammar and conversion
// drive the writer: each field is written in the form its own row of the argument table gives.

#include "ravlet/cli/to_argv.hpp"

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cmdline/wtf8.hpp"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <tuple>
#include <utility>
#include <variant>

namespace ravlet::cli {
namespace {

using cmdline::Arg;

bool begins_with_dash(std::string_view word) {
  return word.starts_with('-');
}

// Writes one command level; positionals wait until the level's options are out, so that a
// trailing list can never swallow an option.
class LevelWriter {
public:
  explicit LevelWriter(std::vector<std::string>& out) : out_(out) {}
  LevelWriter(const LevelWriter&) = delete;
  LevelWriter& operator=(const LevelWriter&) = delete;

  template <class Record>
  void record(const Record& record) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (field<Record, I>(record.*(std::get<I>(Record::kFields).member)), ...);
    }
    (std::make_index_sequence<detail::kFieldCount<Record>>{});
  }

  template <class Family>
  void family(const Family& family) {
    flush_positionals();
    out_.emplace_back(detail::kFamilyNames<Family>[family.index()]);
    LevelWriter sub(out_);
    std::visit([&](const auto& record) { sub.record(record); }, family);
    sub.flush_positionals();
  }

  // Writes the positionals collected so far: a level's last words, or those before a nested
  // subcommand's name.
  void flush_positionals() {
    if (std::ranges::any_of(positionals_, begins_with_dash))
      out_.emplace_back("--");
    for (std::string& value : positionals_)
      out_.push_back(std::move(value));
    positionals_.clear();
  }

private:
  template <class Record, std::size_t I, class Member>
  void field(const Member& value) {
    if constexpr (detail::kIsArgument<Record, I>)
      value_of(detail::kArgs<Record>[detail::kArgIndex<Record, I>], value);
    else
      family(value);
  }

  void value_of(const Arg& arg, bool on) {
    if (on)
      append_long_flag(out_.emplace_back(), arg);
  }

  template <class T>
  void value_of(const Arg& arg, const std::optional<T>& maybe) {
    if (maybe)
      value_of(arg, *maybe);
  }

  void value_of(const Arg& arg, const std::vector<std::string>& values) {
    for (const std::string& value : values)
      word(arg, value);
  }

  void value_of(const Arg& arg, const std::string& text) { word(arg, text); }

  void value_of(const Arg& arg, const std::filesystem::path& path) {
    word(arg, cmdline::path_to_bytes(path));
  }

  template <std::unsigned_integral Integer>
  void value_of(const Arg& arg, Integer number) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    word(arg, std::string(digits, end));
  }

  // An option's value that begins with '-' is attached with '=', the only way it is read
  // as a value rather than as another option.
  void word(const Arg& arg, std::string value) {
    if (arg.is_positional()) {
      positionals_.push_back(std::move(value));
      return;
    }
    std::string& option = out_.emplace_back();
    append_long_flag(option, arg);
    if (begins_with_dash(value)) {
      option += '=';
      option += value;
    } else {
      out_.push_back(std::move(value));
    }
  }

  std::vector<std::string>& out_;
  std::vector<std::string> positionals_;
};

} // namespace

std::vector<std::string> to_argv(const Commands& command, std::string_view program) {
  std::vector<std::string> out;
  out.emplace_back(program);
  LevelWriter writer(out);
  writer.family(command);
  writer.flush_positionals();
  return out;
}

} // namespace ravlet::cli
