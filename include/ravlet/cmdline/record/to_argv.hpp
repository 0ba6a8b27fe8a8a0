#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/record/grammar.hpp"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Records back to argument vectors. The same field walk that drives the grammar and conversion
// drives the writer: each field is written in the form its own row of the argument table gives.
namespace ravlet::cmdline::record {

/// Writes one command level; positionals wait until the level's options are out, so that a
/// trailing list can never swallow an option.
class LevelWriter {
public:
  explicit LevelWriter(std::vector<std::string>& out) noexcept : out_(out) {}
  LevelWriter(const LevelWriter&) = delete;
  LevelWriter& operator=(const LevelWriter&) = delete;

  /// The subcommand's name, then its level.
  template <SubcommandFamily Family>
  void family(const Family& family) {
    flush_positionals();
    out_.emplace_back(alternative_name<Family>(family.index()));
    LevelWriter sub(out_);
    const Arg* const args = alternative_args<Family>(family.index()).data();
    family.visit([&sub, args](const auto& record) { sub.record(record, args); });
    sub.flush_positionals();
  }

  /// Writes `record`, whose rows of the argument table start at `args`.
  template <class Record>
  void record(const Record& record, const Arg* args) {
    fields(record, args, std::make_index_sequence<kFieldCount<Record>>{});
  }

  /// Writes the positionals collected so far: a level's last words, or those before a nested
  /// subcommand's name.
  void flush_positionals();

private:
  // One expansion over the fields rather than a visit per field: each field is one call in the
  // record's own function, to a function made once per member type.
  template <class Record, std::size_t... I>
  void fields(const Record& record, [[maybe_unused]] const Arg* args, std::index_sequence<I...>) {
    (field_words(kArgRows<Record>[I] == kNoRow ? nullptr : args + kArgRows<Record>[I],
                 record.*FieldAt<Record, I>::kMember),
     ...);
  }

  // Not inlined, as DebugWriter::field_value: each member type's code is made once.
  template <class Member>
  [[gnu::noinline]] void field_words(const Arg* arg, const Member& member) {
    if constexpr (kShapeOf<Member> == Shape::Nested)
      nested(member);
    else
      value_of(*arg, member);
  }

  template <SubcommandFamily Family>
  void nested(const Family& value) {
    family(value);
  }
  template <SubcommandFamily Family>
  void nested(const std::optional<Family>& value) {
    if (value)
      family(*value);
  }

  template <class T>
  void value_of(const Arg& arg, const std::optional<T>& maybe) {
    if (maybe)
      value_of(arg, *maybe);
  }

  template <class T>
  void value_of(const Arg& arg, const std::vector<T>& values) {
    for (const T& value : values)
      value_of(arg, value);
  }

  template <StandardInteger Integer>
  requires std::is_unsigned_v<Integer>
  void value_of(const Arg& arg, Integer number) { unsigned_value(arg, number); }

  template <StandardInteger Integer>
  requires std::is_signed_v<Integer>
  void value_of(const Arg& arg, Integer number) { signed_value(arg, number); }

  template <ChoiceEnum Enum>
  void value_of(const Arg& arg, Enum chosen) {
    for (const auto& choice : cmdline_choices(Enum{})) {
      if (choice.value == chosen) {
        word(arg, std::string(choice.name));
        return;
      }
    }
    signed_value(arg, static_cast<std::int64_t>(chosen)); // no name: fails to parse back
  }

  template <CustomValue Custom>
  void value_of(const Arg& arg, const Custom& custom) {
    std::string text;
    cmdline_format(custom, text);
    word(arg, std::move(text));
  }

  void value_of(const Arg& arg, bool on);
  void value_of(const Arg& arg, const std::string& text);
  void value_of(const Arg& arg, const std::filesystem::path& path);
  void value_of(const Arg& arg, double number);
  void value_of(const Arg& arg, float number);
  void unsigned_value(const Arg& arg, std::uint64_t number);
  void signed_value(const Arg& arg, std::int64_t number);
  void word(const Arg& arg, std::string value);

  std::vector<std::string>& out_;
  std::vector<std::string> positionals_;
};

/// Writes `family` as the canonical argument vector that parses back to an equal record:
/// `program`, the subcommand names, then each level's options and flags in declaration order,
/// then its positionals (after "--" when one of them begins with '-').
///
/// Records that no command line produces (two conflicting flags both set) are written as they
/// are and fail to parse back.
template <SubcommandFamily Family>
std::vector<std::string> to_argv(const Family& family, std::string_view program) {
  std::vector<std::string> out;
  out.emplace_back(program);
  LevelWriter writer(out);
  writer.family(family);
  writer.flush_positionals();
  return out;
}

/// Writes a root record the same way: `program`, its own options and positionals, then its
/// subcommand's level, as the parser reads them.
template <class Record>
requires requires {
  Record::kFields;
}
std::vector<std::string> to_argv(const Record& record, std::string_view program) {
  std::vector<std::string> out;
  out.emplace_back(program);
  LevelWriter writer(out);
  writer.record(record, root_args<Record>().data());
  writer.flush_positionals();
  return out;
}

} // namespace ravlet::cmdline::record
