/*
 * Turns typed values back into command-line words. Each value_of or number overload makes text and
 * passes it to word, except the bool one, which writes the flag itself. Options go straight to
 * out_, while positionals wait in positionals_ until flush_positionals appends them, so a level's
 * flush has to follow its last value or those words are never written.
 */
#include "ravlet/cmdline/record/to_argv.hpp"

#include "ravlet/cmdline/encoding/wtf8.hpp"
#include "ravlet/cmdline/model/spelling.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace ravlet::cmdline::record {
namespace {

bool begins_with_dash(std::string_view word) {
  return word.starts_with('-');
}

} // namespace

// One "--" covers all the positionals after it, so {"a", "-b"} becomes "--", "a", "-b". Without a
// leading dash among them no separator is written.
void LevelWriter::flush_positionals() {
  if (std::ranges::any_of(positionals_, begins_with_dash))
    out_.emplace_back("--");
  for (std::string& value : positionals_)
    out_.push_back(std::move(value));
  // The strings were moved from; clearing them makes a second flush add nothing.
  positionals_.clear();
}

void LevelWriter::value_of(const Arg& arg, bool on) {
  if (on)
    append_long_flag(out_.emplace_back(), arg);
}

void LevelWriter::value_of(const Arg& arg, const std::string& text) {
  word(arg, text);
}

void LevelWriter::value_of(const Arg& arg, const std::filesystem::path& path) {
  word(arg, path_to_bytes(path));
}

void LevelWriter::unsigned_value(const Arg& arg, std::uint64_t number) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  word(arg, std::string(digits, end));
}

// A negative number begins with a dash, so as an option it becomes one word, such as --depth=-5,
// through the '=' branch of word.
void LevelWriter::signed_value(const Arg& arg, std::int64_t number) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  word(arg, std::string(digits, end));
}

// The shortest form that reads back to the same number.
void LevelWriter::value_of(const Arg& arg, double number) {
  char digits[32];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  word(arg, std::string(digits, end));
}

void LevelWriter::value_of(const Arg& arg, float number) {
  char digits[32];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  word(arg, std::string(digits, end));
}

// An option's value that begins with '-' is attached with '=', the only way it is read as a
// value rather than as another option.
void LevelWriter::word(const Arg& arg, std::string value) {
  if (arg.is_positional()) {
    positionals_.push_back(std::move(value));
    return;
  }
  // This reference points into out_, and the push_back in the last branch may reallocate it, so
  // `option` must not be used after that.
  std::string& option = out_.emplace_back();
  append_long_flag(option, arg);
  if (begins_with_dash(value)) {
    option += '=';
    option += value;
  } else {
    // An empty value also lands here and is kept as a separate empty word.
    out_.push_back(std::move(value));
  }
}

} // namespace ravlet::cmdline::record
