#include "parse_properties.hpp"

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cli/to_argv.hpp"
#include "ravlet/cmdline/encoding/utf8.hpp"
#include "support/escape_expectation.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace ravlet::fuzz {
namespace {

using cli::Cli;
using cli::ParseResult;
using Failure = std::optional<std::string>;

ParseResult<Cli> parse(std::span<const std::string> argv) {
  return cli::parse_argv(argv);
}

bool is_known_kind(cmdline::ErrorKind kind) {
  return kind <= cmdline::ErrorKind::NotUtf8;
}

Failure check_error(const cli::ParseError& error) {
  if (!is_known_kind(error.kind()))
    return "error of an unknown kind";
  if (!cmdline::is_valid_utf8(error.rendered()) || !cmdline::is_valid_utf8(error.message()))
    return "error text is not valid UTF-8: " + error.rendered();
  if (error.rendered().empty())
    return "error renders as nothing";
  return std::nullopt;
}

Failure check_same_outcome(const ParseResult<Cli>& first, const ParseResult<Cli>& second) {
  if (first.has_value() != second.has_value())
    return "two parses of one vector disagree on success";
  if (first.has_value())
    return *first == *second ? Failure{} : Failure{"two parses give different records"};
  const bool same = first.error().kind() == second.error().kind() &&
                    first.error().message() == second.error().message() &&
                    first.error().rendered() == second.error().rendered();
  return same ? Failure{} : Failure{"two parses give different errors"};
}

Failure check_rendering(std::string_view rendering) {
  if (!cmdline::is_valid_utf8(rendering))
    return "rendering is not valid UTF-8: " + std::string(rendering);
  if (rendering.find_first_of("\r\n") != std::string_view::npos)
    return "rendering spans several lines: " + std::string(rendering);
  return std::nullopt;
}

Failure check_round_trip(const cli::Commands& command, const std::string& rendering) {
  const std::vector<std::string> written = cli::to_argv(command);
  const ParseResult<Cli> reparsed = parse(written);
  if (!reparsed)
    return "written vector of " + rendering + " fails: " + reparsed.error().message();
  if (!reparsed->command || !(*reparsed->command == command))
    return "written vector of " + rendering + " parses to another record";
  if (cli::debug_string(*reparsed->command) != rendering)
    return "round trip changes the rendering of " + rendering;
  return std::nullopt;
}

std::string code_point_name(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

// The text and path values of a record, read back from its rendering.
struct RenderedValues {
  std::size_t levels = 0;                      // records, one per subcommand word
  std::vector<std::string> texts;              // every text or path outside a list
  std::vector<std::vector<std::string>> lists; // every list of texts
};

// Reads a rendering by the rendering rules, with nothing of the renderer: the escapes are
// undone and each character is checked against the escape expectation that the tests derive
// from the Unicode data, so a character left unescaped or escaped needlessly is a failure.
class RenderingReader {
public:
  explicit RenderingReader(std::string_view text) : text_(text) {}

  Failure read(RenderedValues& out) {
    if (record(out) && pos_ != text_.size())
      fail("text after the record");
    return failure_;
  }

private:
  bool fail(const std::string& what) {
    if (!failure_)
      failure_ =
          "rendering " + std::string(text_) + ": " + what + " at byte " + std::to_string(pos_);
    return false;
  }

  bool eat(std::string_view token) {
    if (!text_.substr(pos_).starts_with(token))
      return false;
    pos_ += token.size();
    return true;
  }

  bool expect(std::string_view token) {
    return eat(token) || fail("expected '" + std::string(token) + "'");
  }

  [[nodiscard]] bool at(bool (*test)(char)) const {
    return pos_ < text_.size() && test(text_[pos_]);
  }

  static bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
  static bool is_name(char c) {
    return is_upper(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  }
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); }

  // `Name` or `Name { field: value, ... }`.
  bool record(RenderedValues& out) {
    ++out.levels;
    if (!at(is_upper))
      return fail("expected a record name");
    while (at(is_name))
      ++pos_;
    if (!eat(" { "))
      return true;
    do {
      const std::size_t name_start = pos_;
      while (at(is_name))
        ++pos_;
      if (pos_ == name_start)
        return fail("expected a field name");
      if (!expect(": ") || !value(out))
        return false;
    } while (eat(", "));
    return expect(" }");
  }

  bool value(RenderedValues& out) {
    if (at([](char c) { return c == '"'; })) {
      std::string text;
      if (!quoted(text))
        return false;
      out.texts.push_back(std::move(text));
      return true;
    }
    if (eat("Some("))
      return value(out) && expect(")");
    if (eat("None") || eat("true") || eat("false"))
      return true;
    if (at(is_digit)) {
      const std::size_t start = pos_;
      while (at(is_digit))
        ++pos_;
      return pos_ - start == 1 || text_[start] != '0' || fail("number with a leading zero");
    }
    if (eat("[")) {
      std::vector<std::string> items;
      if (!eat("]")) {
        do {
          if (!quoted(items.emplace_back()))
            return false;
        } while (eat(", "));
        if (!expect("]"))
          return false;
      }
      out.lists.push_back(std::move(items));
      return true;
    }
    if (at(is_upper))
      return record(out);
    return fail("expected a value");
  }

  bool quoted(std::string& out) {
    if (!expect("\""))
      return false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c == '\\') {
        ++pos_;
        if (!escape(out))
          return false;
        continue;
      }
      // The rendering was found valid UTF-8 before it is read, so the lead byte gives the
      // length of the character.
      const auto lead = static_cast<unsigned char>(c);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      char32_t cp = length == 1 ? lead : lead & (0x3FU >> (length - 1));
      for (std::size_t i = 1; i < length; ++i)
        cp = (cp << 6U) | (static_cast<unsigned char>(text_[pos_ + i]) & 0x3FU);
      if (!testing::named_escape(cp).empty() || testing::is_escaped_as_code_point(cp))
        return fail(code_point_name(cp) + " stands as itself but should be escaped");
      out.append(text_.substr(pos_, length));
      pos_ += length;
    }
    return fail("unterminated text");
  }

  // After a backslash: one of the named escapes, \u{hex} or \xNN.
  bool escape(std::string& out) {
    constexpr std::string_view kNamed = "\"\\trn0";
    constexpr std::string_view kMeaning("\"\\\t\r\n\0", 6);
    if (const std::size_t named = pos_ < text_.size() ? kNamed.find(text_[pos_]) : kNamed.npos;
        named != kNamed.npos) {
      ++pos_;
      out += kMeaning[named];
      return true;
    }
    if (eat("x")) {
      if (!at(is_hex) || pos_ + 1 >= text_.size() || !is_hex(text_[pos_ + 1]))
        return fail("expected two lowercase hex digits");
      out += static_cast<char>(std::stoi(std::string(text_.substr(pos_, 2)), nullptr, 16));
      pos_ += 2;
      return true;
    }
    if (!expect("u{"))
      return false;
    const std::size_t start = pos_;
    while (at(is_hex) && pos_ - start < 6)
      ++pos_;
    const std::string_view digits = text_.substr(start, pos_ - start);
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0'))
      return fail("expected lowercase hex digits without leading zeros");
    const auto cp = static_cast<char32_t>(std::stoul(std::string(digits), nullptr, 16));
    if (!expect("}"))
      return false;
    // A lone surrogate of a Windows path is the one code point escaped that is no scalar value.
    if (testing::is_scalar(cp) &&
        (!testing::named_escape(cp).empty() || !testing::is_escaped_as_code_point(cp)))
      return fail(code_point_name(cp) + " is written as \\u{...} against the rules");
    if (cp > testing::kLastScalar)
      return fail("escape beyond the code space");
    testing::append_utf8_of(out, cp);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  Failure failure_;
};

// Every text or path default of the grammar: a value that no word gave must be one of them.
const std::vector<std::string>& text_defaults() {
  static const std::vector<std::string> defaults = [] {
    std::vector<std::string> found;
    const auto walk = [&found](const auto& self, const cmdline::Command& command) -> void {
      for (const cmdline::Arg& arg : command.args()) {
        const bool text = arg.value_type() == cmdline::ValueType::Text ||
                          arg.value_type() == cmdline::ValueType::Path;
        if (text && arg.default_value)
          found.emplace_back(*arg.default_value);
      }
      for (const cmdline::Command& sub : command.subcommands())
        self(self, sub);
    };
    walk(walk, cli::build_command());
    return found;
  }();
  return defaults;
}

// Could `value` have been read from `word`? As the whole word (one that begins with '-' only
// once "--" came before it), or before "--" as the part after the first '=' of "--name=VALUE"
// or as the rest of a short cluster ("-mVALUE", "-m=VALUE", "-qmVALUE").
bool may_come_from(std::string_view value, std::string_view word, bool escaped) {
  if (word == value)
    return escaped || !word.starts_with('-');
  if (escaped)
    return false;
  if (word.starts_with("--")) {
    const std::size_t equals = word.find('=');
    return equals != std::string_view::npos && word.substr(equals + 1) == value;
  }
  return word.starts_with('-') && word.size() >= value.size() + 2 && word.ends_with(value);
}

// Gives each text value a word of its own: the values and the words they may come from form
// a bipartite graph, and this is the augmenting path step of Kuhn's matching.
class WordMatching {
public:
  WordMatching(std::span<const std::string> words, std::vector<bool> taken, std::size_t escape_at)
      : words_(words), taken_(std::move(taken)), escape_at_(escape_at),
        owner_(words.size(), kNone) {}

  bool place(const std::vector<std::string>& texts, std::size_t text) {
    std::vector<bool> visited(words_.size());
    return augment(texts, text, visited);
  }

private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  bool
  augment(const std::vector<std::string>& texts, std::size_t text, std::vector<bool>& visited) {
    for (std::size_t word = 0; word < words_.size(); ++word) {
      if (taken_[word] || visited[word] ||
          !may_come_from(texts[text], words_[word], word > escape_at_))
        continue;
      visited[word] = true;
      if (owner_[word] == kNone || augment(texts, owner_[word], visited)) {
        owner_[word] = text;
        return true;
      }
    }
    return false;
  }

  std::span<const std::string> words_;
  std::vector<bool> taken_;
  std::size_t escape_at_;
  std::vector<std::size_t> owner_;
};

std::string quote_list(const std::vector<std::string>& items) {
  std::string out = "[";
  for (const std::string& item : items)
    out += (out.size() > 1 ? ", \"" : "\"") + item + "\"";
  return out + "]";
}

// Each value of the record must come from the words of `argv`, each word giving at most one:
// the first words name the subcommands, one per record level; a list is a trailing one, so it
// is the run of words that ends the vector; every other text or path has a word of its own
// (see may_come_from) or is a default of the grammar. A value read from a neighbouring word
// fails here even when the record survives its round trip.
Failure check_provenance(std::span<const std::string> argv, const RenderedValues& values) {
  const std::span<const std::string> words = argv.subspan(1);
  if (values.levels > words.size())
    return "record has more levels than the vector has words";
  std::vector<bool> taken(words.size());
  std::fill_n(taken.begin(), values.levels, true);
  std::size_t free_end = words.size();
  for (const auto& list : values.lists) {
    if (list.empty())
      continue;
    if (list.size() > free_end - values.levels ||
        !std::ranges::equal(list, words.subspan(free_end - list.size(), list.size())))
      return "list " + quote_list(list) + " is not the run of words that ends the vector";
    free_end -= list.size();
    std::fill(taken.begin() + static_cast<std::ptrdiff_t>(free_end), taken.end(), true);
  }
  const auto first_escape =
      std::find(words.begin() + static_cast<std::ptrdiff_t>(values.levels), words.end(), "--");
  WordMatching matching(
      words, std::move(taken), static_cast<std::size_t>(first_escape - words.begin()));
  const auto& defaults = text_defaults();
  for (std::size_t text = 0; text < values.texts.size(); ++text) {
    if (std::ranges::find(defaults, values.texts[text]) != defaults.end())
      continue;
    if (!matching.place(values.texts, text))
      return "value \"" + values.texts[text] + "\" has no word of its own in the vector";
  }
  return std::nullopt;
}
} // namespace

std::vector<std::string> argv_from_input(std::span<const std::uint8_t> input) {
  std::vector<std::string> argv{"ravlet"};
  std::string word;
  for (const std::uint8_t byte : input) {
    if (byte == 0) {
      argv.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(static_cast<char>(byte));
    }
  }
  if (!input.empty())
    argv.push_back(std::move(word));
  return argv;
}

std::string input_from_argv(std::span<const std::string> argv) {
  std::string input;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    if (i > 1)
      input.push_back('\0');
    input += argv[i];
  }
  return input;
}

std::optional<std::string> check_record_rendering(std::span<const std::string> argv,
                                                  std::string_view rendering) {
  if (Failure failure = check_rendering(rendering))
    return failure;
  RenderedValues values;
  if (Failure failure = RenderingReader(rendering).read(values))
    return failure;
  return check_provenance(argv, values);
}

std::optional<std::string> check_parse_properties(std::span<const std::string> argv) {
  const ParseResult<Cli> first = parse(argv);
  if (Failure failure = check_same_outcome(first, parse(argv)))
    return failure;
  if (!first)
    return check_error(first.error());
  if (!first->command)
    return std::nullopt;
  const std::string rendering = cli::debug_string(*first->command);
  if (Failure failure = check_record_rendering(argv, rendering))
    return failure;
  return check_round_trip(*first->command, rendering);
}

} // namespace ravlet::fuzz
