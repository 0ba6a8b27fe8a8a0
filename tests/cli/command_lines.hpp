#pragma once

// The command-line table's rows and the checks that run them, shared by the table's file and the
// file that holds the checks, so that only the latter compiles what parsing and records need.

#include "ravlet/cmdline/error.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ravlet::cli::command_lines {

using cmdline::ErrorKind;

/// A few words held in place, so that a table of them is constant data.
class Words {
public:
  static constexpr std::size_t kCapacity = 16;

  constexpr Words() = default;
  // Not explicit: rows write their words as a braced list.
  template <class... Word>
  constexpr Words(const Word&... words)
      : words_{std::string_view(words)...}, size_(sizeof...(Word)) {
    static_assert(sizeof...(Word) <= kCapacity, "a row holds at most kCapacity words");
  }

  [[nodiscard]] constexpr std::span<const std::string_view> view() const noexcept {
    return {words_.data(), size_};
  }

private:
  std::array<std::string_view, kCapacity> words_{};
  std::size_t size_ = 0;
};

/// What a row must give.
enum class Gives : std::uint8_t { Record, Failure, Help };

struct Expected {
  Gives gives;
  /// The failure's kind, or the kind of error that carries the help page.
  ErrorKind kind{};
  /// A record: its debug rendering alone. A failure: the parts of its message, which `message`
  /// puts together. Help: the words that name the command, as in `ravlet PATH... --help`.
  Words words{};
  std::string (*message)(std::span<const std::string_view> parts) = nullptr;
};

struct Row {
  Words words;
  Expected expected;
};

/// The words as a trace line, each quoted and with bytes outside printable ASCII in hex, so that
/// empty words and invalid UTF-8 stay visible in a failure report.
[[nodiscard]] std::string describe(std::span<const std::string_view> words);

/// Checks that `words`, after the program name, give what `expected` says.
void expect_outcome(std::span<const std::string_view> words, const Expected& expected);

/// Checks that the record `words` give survives the writer: to_argv, parsed again, gives it back.
void expect_survives_writer(std::span<const std::string_view> words);

} // namespace ravlet::cli::command_lines
