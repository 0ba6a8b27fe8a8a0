#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Names read off the compiler's own spelling of types and values, at compile time: a record's
// name when it states none, an enumerator's name for its choice.
namespace ravlet::cmdline::record {
namespace detail {

// The compiler's own spelling of a function's name, which names T in full (namespaces and
// enclosing classes included) at an offset and with a tail that do not depend on T: both are
// measured once on `int`.
#if defined(_MSC_VER) && !defined(__clang__)
#define RAVLET_CMDLINE_SIGNATURE __FUNCSIG__
#else
#define RAVLET_CMDLINE_SIGNATURE __PRETTY_FUNCTION__
#endif

template <class T>
consteval std::string_view signature() {
  return RAVLET_CMDLINE_SIGNATURE;
}

// The same for a value, which spells an enumerator; measured on one of the engine's own.
enum class EnumProbe : std::uint8_t { Value };

template <auto kValue>
consteval std::string_view value_signature() {
  return RAVLET_CMDLINE_SIGNATURE;
}

#undef RAVLET_CMDLINE_SIGNATURE

inline constexpr std::size_t kTypeNameStart = signature<int>().find("int");
inline constexpr std::size_t kTypeNameTail = signature<int>().size() - kTypeNameStart - 3;

/// T's name as the compiler writes it, e.g. `jot::Add` or `struct jot::Add`.
template <class T>
consteval std::string_view qualified_name() {
  const std::string_view text = signature<T>();
  return text.substr(kTypeNameStart, text.size() - kTypeNameStart - kTypeNameTail);
}

/// The last component of a qualified name: what follows the last `::` outside brackets, and
/// after a leading `struct `/`class ` keyword.
consteval std::string_view unqualified(std::string_view name) {
  if (name.starts_with("struct "))
    name.remove_prefix(7);
  else if (name.starts_with("class "))
    name.remove_prefix(6);
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(' || c == '{')
      ++depth;
    else if (c == '>' || c == ')' || c == '}')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
      start = i + 2;
  }
  return name.substr(start);
}

inline constexpr std::string_view kProbeSpelling = "EnumProbe::Value";
inline constexpr std::size_t kValueNameTail =
    value_signature<EnumProbe::Value>().size() -
    value_signature<EnumProbe::Value>().find(kProbeSpelling) - kProbeSpelling.size();

/// The enumerator kValue names without its enum and namespaces (`Auto` for `jot::Color::Auto`);
/// a value no enumerator names comes out as the compiler's cast, e.g. `(jot::Color)5`.
template <auto kValue>
consteval std::string_view enumerator_spelling() {
  const std::string_view text = value_signature<kValue>();
  const std::string_view head = text.substr(0, text.size() - kValueNameTail);
  return unqualified(head.substr(head.find_last_of(" =") + 1));
}

consteval bool is_identifier(std::string_view text) {
  if (text.empty() || (text.front() >= '0' && text.front() <= '9'))
    return false;
  for (const char c : text) {
    if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      return false;
  }
  return true;
}

template <class Record>
inline constexpr auto kDerivedName = [] {
  constexpr std::string_view kName = unqualified(qualified_name<Record>());
  std::array<char, kName.size()> out{};
  for (std::size_t i = 0; i < kName.size(); ++i)
    out[i] = kName[i];
  return out;
}();

} // namespace detail

/// Record's name in CamelCase: its `kName` where it states one, else the type's own unqualified
/// name (`Add` for `jot::Add`).
template <class Record>
inline constexpr std::string_view kRecordName = [] {
  if constexpr (requires { std::string_view(Record::kName); })
    return std::string_view(Record::kName);
  else
    return std::string_view(detail::kDerivedName<Record>.data(),
                            detail::kDerivedName<Record>.size());
}();

} // namespace ravlet::cmdline::record
