#pragma once

#include "ravlet/cmdline/encoding/text_sink.hpp"
#include "ravlet/cmdline/record/detail/field_at.hpp"
#include "ravlet/cmdline/record/detail/shape.hpp"
#include "ravlet/cmdline/record/detail/type_name.hpp"
#include "ravlet/cmdline/record/fields.hpp"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one-line debug rendering of records, e.g. `Stop { id: None, all: true }`: a record's
// kName, then its fields as `id: value` in declaration order between braces (nothing after the
// name for a record without fields); text quoted and escaped (escape.hpp), `Some(...)` or
// `None`, decimal integers, `[a, b]` lists, and a nested family as the record it holds.
namespace ravlet::cmdline {

/// Appends `text` between double quotes, escaped.
void append_quoted(std::string& out, std::string_view text);
/// Appends a path the same way; on Windows an unpaired surrogate shows as `\u{d800}`.
void append_quoted_path(std::string& out, const std::filesystem::path& path);

namespace record {

/// Writes debug renderings to a sink, stopping at the sink's first failure.
class DebugWriter {
public:
  explicit DebugWriter(TextSink& sink) noexcept : sink_(sink) {}

  /// False once the sink has failed.
  [[nodiscard]] bool ok() const noexcept { return ok_; }

  template <class Record>
  void record(const Record& record) {
    // Copies made at compile time keep the descriptors, and their relocations, out of the
    // program.
    constexpr std::string_view kName = kRecordName<Record>;
    put(kName);
    if constexpr (kFieldCount<Record> != 0) {
      put(" { ");
      fields(record, std::make_index_sequence<kFieldCount<Record>>{});
      put(" }");
    }
  }

  // One expansion over the fields rather than a visit per field: each field is a few calls in
  // the record's own function, not functions of its own for the compiler to make and inline.
  template <class Record, std::size_t... I>
  void fields(const Record& record, std::index_sequence<I...>) {
    ((put(I == 0 ? std::string_view() : std::string_view(", ")),
      put(FieldAt<Record, I>::id()),
      put(": "),
      field_value(record.*FieldAt<Record, I>::kMember)),
     ...);
  }

  /// A field's value: one function for every field, whatever its type, so that the compiler
  /// resolves each field's call against one candidate and the overloads below once per type.
  /// Not inlined: each member type's code is made once, where every record's fields call it,
  /// rather than again in each record's function, which is most of what a record costs the
  /// compiler.
  template <class Member>
  [[gnu::noinline]] void field_value(const Member& member) {
    value(member);
  }

  template <SubcommandFamily Family>
  void value(const Family& family) {
    family.visit([this](const auto& chosen) { this->record(chosen); });
  }

  template <class T>
  void value(const std::optional<T>& maybe) {
    if (!maybe) {
      put("None");
      return;
    }
    put("Some(");
    value(*maybe);
    put(")");
  }

  template <class T>
  void value(const std::vector<T>& items) {
    put("[");
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0)
        put(", ");
      value(items[i]);
    }
    put("]");
  }

  /// A root record, or any record: its name and fields.
  template <class Record>
  requires requires { Record::kFields; }
  void value(const Record& one) { record(one); }

  template <StandardInteger Integer>
  requires std::is_unsigned_v<Integer>
  void value(Integer number) { unsigned_value(number); }

  template <StandardInteger Integer>
  requires std::is_signed_v<Integer>
  void value(Integer number) { signed_value(number); }

  /// An enum by its name in CamelCase, as a variant's alternative shows: `Auto` for "auto".
  template <ChoiceEnum Enum>
  void value(Enum chosen) {
    for (const auto& choice : cmdline_choices(Enum{})) {
      if (choice.value == chosen) {
        choice_name(choice.name);
        return;
      }
    }
    signed_value(static_cast<std::int64_t>(chosen)); // a value no name was declared for
  }

  /// A program's own type by the word it writes for it, quoted.
  template <CustomValue Custom>
  void value(const Custom& custom) {
    std::string word;
    cmdline_format(custom, word);
    value(word);
  }

  void value(bool flag);
  void value(const std::string& text);
  void value(const std::filesystem::path& path);
  void value(double number);
  void value(float number);

private:
  void put(std::string_view text);
  void unsigned_value(std::uint64_t number);
  void signed_value(std::int64_t number);
  void choice_name(std::string_view name);

  TextSink& sink_;
  bool ok_ = true;
  std::string scratch_;
};

/// Writes the debug rendering of the record `family` holds; false when the sink failed, the
/// rendering stopping at that point.
template <SubcommandFamily Family>
bool render_debug(const Family& family, TextSink& sink) {
  DebugWriter writer(sink);
  writer.value(family);
  return writer.ok();
}

/// A sink that collects the text in a string.
class StringSink final : public TextSink {
public:
  bool write(std::string_view text) override;
  /// What was written so far.
  std::string text;
};

/// The debug rendering of any value a field may hold, as a string.
template <class Value>
std::string debug_string(const Value& value) {
  StringSink sink;
  DebugWriter writer(sink);
  writer.value(value);
  return std::move(sink.text);
}

} // namespace record
} // namespace ravlet::cmdline
