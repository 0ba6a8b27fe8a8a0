// Records back to argument vectors. The same field lists that drive conversion drive the
// writer: each field is written in the form its argument takes in the grammar.

#include "ravlet/cli/to_argv.hpp"

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cmdline/mismatch.hpp"
#include "ravlet/cmdline/wtf8.hpp"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <tuple>
#include <variant>

namespace ravlet::cli {
namespace {

using cmdline::Arg;
using cmdline::Command;

bool begins_with_dash(std::string_view word) {
  return word.starts_with('-');
}

// Writes one command level; positionals wait until the level's options are out, so that a
// trailing list can never swallow an option.
class LevelWriter {
public:
  LevelWriter(std::vector<std::string>& out, const Command& command)
      : out_(out), command_(command) {}
  LevelWriter(const LevelWriter&) = delete;
  LevelWriter& operator=(const LevelWriter&) = delete;

  template <class Record>
  void record(const Record& record) {
    std::apply([&](const auto&... fields) { (field(fields.id, record.*(fields.member)), ...); },
               Record::kFields);
  }

  template <class Family>
  void family(const Family& family, std::span<const std::string_view> names) {
    flush_positionals();
    const std::string_view name = names[family.index()];
    out_.emplace_back(name);
    LevelWriter sub(out_, *command_.find_subcommand(name));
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
  void field(std::string_view, const LiveCommands& nested) {
    family(nested, detail::live_command_names());
  }

  void field(std::string_view id, bool on) {
    if (on)
      append_long_flag(out_.emplace_back(), arg(id));
  }

  template <class T>
  void field(std::string_view id, const std::optional<T>& maybe) {
    if (maybe)
      field(id, *maybe);
  }

  void field(std::string_view id, const std::vector<std::string>& values) {
    for (const std::string& value : values)
      word(arg(id), value);
  }

  void field(std::string_view id, const std::string& text) { word(arg(id), text); }

  void field(std::string_view id, const std::filesystem::path& path) {
    word(arg(id), cmdline::path_to_bytes(path));
  }

  template <std::unsigned_integral Integer>
  void field(std::string_view id, Integer number) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    word(arg(id), std::string(digits, end));
  }

  // A field without an argument is the same defect as reading matches by an undeclared id.
  const Arg& arg(std::string_view id) const {
    const Arg* found = command_.find_arg(id);
    if (found == nullptr)
      cmdline::throw_undeclared_field(id);
    return *found;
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
  const Command& command_;
  std::vector<std::string> positionals_;
};

} // namespace

std::vector<std::string> to_argv(const Commands& command, std::string_view program) {
  const Command root = build_command();
  std::vector<std::string> out;
  out.emplace_back(program);
  LevelWriter writer(out, root);
  writer.family(command, detail::command_names());
  writer.flush_positionals();
  return out;
}

} // namespace ravlet::cli
