#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/arg_settings.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// What the program holds of a record's rows: the same settings without a single address. A text
// is where it lies in its level's (or family's) block of characters, an address is kept beside
// the rows (ArgPointers), and the rows are made into Args on first use, by code, so that a
// position-independent program relocates nothing for a subcommand at start-up and a run pays only
// for the rows it reads. Each form is an expansion of arg_settings.hpp.
namespace ravlet::cmdline::record {

/// A text of a block of characters: where it starts and how long it is.
struct TextAt {
  std::uint32_t at = 0;
  std::uint32_t size = 0;
};

/// The text `at` of the block that starts at `text`.
[[nodiscard]] constexpr std::string_view text_at(const char* text, TextAt at) noexcept {
  return {text + at.at, at.size};
}

/// An optional setting in a packed row: its packed value, and whether it is there.
template <class Packed>
struct PackedOptional {
  Packed value{};
  bool has = false;
};

template <class Setting>
struct PackedForm {
  using type = Setting;
};
template <>
struct PackedForm<std::string_view> {
  using type = TextAt;
};
template <class T>
struct PackedForm<std::optional<T>> {
  using type = PackedOptional<typename PackedForm<T>::type>;
};

/// How a packed row holds a setting of type Setting: a text as a TextAt, anything else as it is.
template <class Setting>
using Packed = typename PackedForm<Setting>::type;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

/// An Arg without its addresses: the settings arg_settings.hpp keeps Packed.
struct PackedArg {
#define RAVLET_CMDLINE_PACKED_MEMBER(name, type, init, from, kept)                                 \
  RAVLET_CMDLINE_PACKED_##kept(Packed<type> name{};)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_CMDLINE_PACKED_MEMBER)
#undef RAVLET_CMDLINE_PACKED_MEMBER
};

/// The addresses of an argument row, the settings arg_settings.hpp keeps Apart: null for a row
/// of a plain type without a completion.
struct ArgPointers {
#define RAVLET_CMDLINE_APART_MEMBER(name, type, init, from, kept)                                  \
  RAVLET_CMDLINE_APART_##kept(type name = init;)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_CMDLINE_APART_MEMBER)
#undef RAVLET_CMDLINE_APART_MEMBER
};

/// Lays texts one after another in a block.
class TextLayout {
public:
  constexpr explicit TextLayout(char* block) noexcept : block_(block) {}

  constexpr TextAt put(std::string_view text) noexcept {
    const TextAt at{static_cast<std::uint32_t>(end_), static_cast<std::uint32_t>(text.size())};
    for (const char c : text)
      block_[end_++] = c;
    return at;
  }

private:
  char* block_;
  std::size_t end_ = 0;
};

/// A setting as a packed row holds it, its text laid in `layout`.
template <class Setting>
constexpr Packed<Setting> pack_setting(const Setting& setting, TextLayout& layout) {
  if constexpr (std::is_same_v<Setting, std::string_view>)
    return layout.put(setting);
  else if constexpr (kIsOptional<Setting>)
    return {setting ? pack_setting(*setting, layout) : Packed<typename Setting::value_type>{},
            setting.has_value()};
  else
    return setting;
}

/// The characters pack_setting lays out for `setting`.
template <class Setting>
constexpr std::size_t text_size(const Setting& setting) {
  if constexpr (std::is_same_v<Setting, std::string_view>)
    return setting.size();
  else if constexpr (kIsOptional<Setting>)
    return setting ? text_size(*setting) : 0;
  else
    return 0;
}

/// The setting a packed row holds as `packed`, its text in the block that starts at `text`.
template <class Setting>
constexpr Setting unpack_setting(const Packed<Setting>& packed, const char* text) noexcept {
  if constexpr (std::is_same_v<Setting, std::string_view>) {
    return text_at(text, packed);
  } else if constexpr (kIsOptional<Setting>) {
    if (!packed.has)
      return std::nullopt;
    return unpack_setting<typename Setting::value_type>(packed.value, text);
  } else {
    return packed;
  }
}

constexpr PackedArg pack_arg(const Arg& arg, TextLayout& layout) {
  PackedArg row;
#define RAVLET_CMDLINE_PACK(name, type, init, from, kept)                                          \
  RAVLET_CMDLINE_PACKED_##kept(row.name = pack_setting(arg.name, layout);)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_CMDLINE_PACK)
#undef RAVLET_CMDLINE_PACK
  return row;
}

/// The characters pack_arg lays out for `arg`.
constexpr std::size_t packed_size(const Arg& arg) {
  std::size_t size = 0;
#define RAVLET_CMDLINE_SIZE(name, type, init, from, kept)                                          \
  RAVLET_CMDLINE_PACKED_##kept(size += text_size(arg.name);)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_CMDLINE_SIZE)
#undef RAVLET_CMDLINE_SIZE
  return size;
}

constexpr ArgPointers pointers_of(const Arg& arg) {
  ArgPointers pointers;
#define RAVLET_CMDLINE_POINT(name, type, init, from, kept)                                         \
  RAVLET_CMDLINE_APART_##kept(pointers.name = arg.name;)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_CMDLINE_POINT)
#undef RAVLET_CMDLINE_POINT
  return pointers;
}

/// The Arg that `row` and `pointers` hold, its texts in the block that starts at `text`.
Arg unpack_arg(const PackedArg& row, const char* text, const ArgPointers& pointers) noexcept;

/// What a command level takes from its record, but its aliases and nested family.
struct PackedCommand {
  TextAt name, about, version, group;
  bool hidden = false;
  bool has_group = false;
};

/// The texts of a command level, in the order they are laid in its block.
struct CommandTexts {
  std::string_view name, about, version, group;
};

constexpr PackedCommand
pack_command(const CommandTexts& texts, bool hidden, bool has_group, TextLayout& text) {
  return {.name = text.put(texts.name),
          .about = text.put(texts.about),
          .version = text.put(texts.version),
          .group = text.put(texts.group),
          .hidden = hidden,
          .has_group = has_group};
}

/// The characters a command level's texts and rows take in its block: every text pack_command
/// and pack_arg lay out.
constexpr std::size_t packed_size(const CommandTexts& texts, std::span<const Arg> args) {
  std::size_t size =
      texts.name.size() + texts.about.size() + texts.version.size() + texts.group.size();
  for (const Arg& arg : args)
    size += packed_size(arg);
  return size;
}

} // namespace ravlet::cmdline::record
