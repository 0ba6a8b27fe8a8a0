// The value types a record's fields may hold, and the field traits around them, through the
// whole path a tool takes: records to grammar, parse, conversion, debug rendering, the argv
// writer, help and completion.
#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/model/number.hpp"
#include "ravlet/cmdline/parse/parser.hpp"
#include "ravlet/cmdline/record/convert.hpp"
#include "ravlet/cmdline/record/grammar.hpp"
#include "ravlet/cmdline/record/render.hpp"
#include "ravlet/cmdline/record/to_argv.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Unscoped and outside any namespace, an enumerator is spelt with no qualifier before it.
enum GlobalGear { Gear10, Reverse };
// Inside value_types_fixture the overload for Mode hides this one from ordinary lookup. The call
// there still finds it through its argument, whose type belongs to the global namespace, so this
// must stay in the same namespace as the enum.
constexpr auto cmdline_choices(GlobalGear) {
  return ravlet::cmdline::enumerators<Gear10, Reverse>();
}

namespace value_types_fixture {

namespace cmdline = ravlet::cmdline;
using cmdline::Choice;
using cmdline::CommandInfo;
using cmdline::ErrorKind;
using cmdline::field;
using cmdline::fields;
using cmdline::option;

// The second enumerator has several words, which separates its two spellings: "slow-and-steady" is
// what a command line takes, and SlowAndSteady is what the debug rendering shows.
enum class Mode { Fast, SlowAndSteady };
// Named after its enumerators, in kebab case.
constexpr auto cmdline_choices(Mode) {
  return cmdline::enumerators<Mode::Fast, Mode::SlowAndSteady>();
}

/// A type of the test's own: a word of letters only, its error a sentence of its own.
struct Letters {
  std::string text;
};
// An empty result means success, and other text is the reason that ends up in the report. `out` is
// written after the whole word has passed, so "a1" leaves it untouched and returns "only letters,
// found '1'". An empty word has no wrong letter and is accepted.
std::string cmdline_parse(std::string_view word, Letters& out) {
  for (const char c : word) {
    if ((c < 'a' || c > 'z') && (c < 'A' || c > 'Z'))
      return "only letters, found '" + std::string(1, c) + "'";
  }
  out.text = word;
  return {};
}
// The text written here has to be a word that cmdline_parse accepts, or a record holding Letters
// would not survive the trip through argv and back.
void cmdline_format(const Letters& letters, std::string& out) {
  out += letters.text;
}

/// A type of its own whose value completes as a file name.
struct Config {
  std::string name;
};
// Unlike the overload for Letters, this stores the word before checking it, so `out` is changed
// even when a reason is returned. "-.conf" passes, which the argv test uses as a value beginning
// with '-'.
std::string cmdline_parse(std::string_view word, Config& out) {
  out.name = word;
  return word.ends_with(".conf") ? std::string() : std::string("a config file ends in .conf");
}
void cmdline_format(const Config& config, std::string& out) {
  out += config.name;
}
// The pointer only picks the overload by type, so no Config has to exist. Letters has no such
// function, and completion offers nothing for it.
constexpr bool cmdline_completes_files(const Config* /*type*/) {
  return true;
}

// long and unsigned long are listed beside the other widths because they are distinct types in
// C++, even where they have the size of int or long long. The underscore in their names becomes a
// '-' on the command line, as in `--i-long`.
struct Numbers {
  std::int8_t i8{};
  std::int16_t i16{};
  int i32{};
  long i_long{};
  long long i64{};
  unsigned char u8{};
  std::uint16_t u16{};
  unsigned u32{};
  unsigned long u_long{};
  unsigned long long u64{};
  float f32{};
  double f64{};
  // A repeatable option without a default: each `--samples` adds an element in the order given,
  // and none at all leaves the list empty.
  std::vector<double> samples;

  static constexpr std::string_view kName = "Numbers";
  static constexpr CommandInfo kCommand{.about = "Every number type", .visible_alias = "num"};
  // The scalars all have a default, so `numbers` alone yields a whole record. The -1 here and the
  // 0.5 of f64 differ from the members' own zero, which proves that the declared text was read.
  static constexpr auto kFields = fields(option("i8", &Numbers::i8, {.default_value = "-1"}),
                                         option("i16", &Numbers::i16, {.default_value = "0"}),
                                         option("i32", &Numbers::i32, {.default_value = "0"}),
                                         option("i_long", &Numbers::i_long, {.default_value = "0"}),
                                         option("i64", &Numbers::i64, {.default_value = "0"}),
                                         option("u8", &Numbers::u8, {.default_value = "0"}),
                                         option("u16", &Numbers::u16, {.default_value = "0"}),
                                         option("u32", &Numbers::u32, {.default_value = "0"}),
                                         option("u_long", &Numbers::u_long, {.default_value = "0"}),
                                         option("u64", &Numbers::u64, {.default_value = "0"}),
                                         option("f32", &Numbers::f32, {.default_value = "0"}),
                                         option("f64", &Numbers::f64, {.default_value = "0.5"}),
                                         option("samples", &Numbers::samples, {.value_name = "X"}));
};

// text, file and rest are positionals and are filled in this order, whatever options stand between
// them: "t f r" gives text "t", file "f" and rest ["r"].
struct Words {
  std::string text;
  std::filesystem::path file;
  Mode mode{};
  std::optional<Mode> fallback;
  std::vector<Mode> modes;
  std::optional<Letters> letters;
  std::optional<Config> config;
  // The field's range of -3 to 3 is narrower than int, so "4" is refused although the type could
  // hold it.
  std::optional<int> level;
  std::vector<std::string> rest;

  static constexpr std::string_view kName = "Words";
  static constexpr CommandInfo kCommand{.about = "Text, paths, choices and types of its own"};
  static constexpr auto kFields =
      fields(field("text", &Words::text),
             field("file", &Words::file),
             option("mode", &Words::mode, {.default_value = "fast", .env = "VT_MODE"}),
             option("fallback", &Words::fallback),
             option("modes", &Words::modes),
             option("letters", &Words::letters, {.value_name = "WORD", .env = "VT_LETTERS"}),
             option("config", &Words::config),
             option("level", &Words::level, {.range = {-3, 3}, .env = "VT_LEVEL"}),
             field("rest", &Words::rest, {.one_or_more = true}));
};

/// A subcommand with a `--version` of its own: its root's version is built in, its own is not.
struct Export {
  std::optional<std::uint32_t> version;

  static constexpr std::string_view kName = "Export";
  static constexpr CommandInfo kCommand{.about = "Its own --version"};
  static constexpr auto kFields = fields(option("version", &Export::version));
};

struct Commands : cmdline::Family<Numbers, Words, Export> {
  using Family::Family;
};

// The root record. `command` is optional, so a line such as `-v` parses without a subcommand and
// shows `command: None`.
struct Tool {
  bool verbose{};
  std::uint64_t limit{};
  std::optional<Commands> command;

  // The debug rendering begins with this name and not with that of the struct, hence "Vt {" in the
  // expected records.
  static constexpr std::string_view kName = "Vt";
  static constexpr CommandInfo kCommand{.about = "Value types", .version = "1.2.3"};
  static constexpr auto kFields =
      fields(field("verbose", &Tool::verbose, {.short_name = 'v'}),
             option("limit", &Tool::limit, {.default_value = "10", .env = "VT_LIMIT"}),
             field("command", &Tool::command));
};

// The environment the parses see: a fixed table, never the process's own.
struct Variable {
  // Both members are views, so the text put in the table must outlive it. The tests use string
  // literals.
  std::string_view name;
  std::string_view value;
};
// The table is static because from_table is handed to the parser as a plain function and has no
// other way to reach a test's data.
std::vector<Variable>& environment() {
  static std::vector<Variable> table;
  return table;
}
// An unlisted name gives nullopt, while a listed one with an empty value gives an empty view. The
// parser gets both cases, and a test below checks that the second still falls back to the default.
std::optional<std::string_view> from_table(std::string_view name) {
  for (const Variable& variable : environment()) {
    if (variable.name == name)
      return variable.value;
  }
  return std::nullopt;
}

// The words are taken by value because the program's name is inserted in front of them. The result
// is an error from either step, the parse or the conversion to a record, so callers need not know
// which of the two refused a word.
std::expected<Tool, cmdline::Error> parse_tool(std::vector<std::string_view> words) {
  static const cmdline::Command root = cmdline::record::build_command<Tool>();
  words.insert(words.begin(), "vt");
  cmdline::MatchResult matches =
      cmdline::parse(root, words, cmdline::ParseOptions{.env = &from_table});
  if (!matches)
    return std::unexpected(std::move(matches.error()));
  return cmdline::record::convert_record<Tool>(*matches);
}

// Turns a failure into text too, so a test that compares against an expected record prints the
// parser's message when the parse fails, instead of reading a missing value.
std::string parsed(std::vector<std::string_view> words) {
  const std::expected<Tool, cmdline::Error> tool = parse_tool(std::move(words));
  if (!tool)
    return "error: " + tool.error().message();
  return cmdline::record::debug_string(*tool);
}

// The variable table outlives a test, so it is emptied on both sides: no test starts with
// another's variables or leaves its own behind.
class ValueTypes : public ::testing::Test {
protected:
  void SetUp() override { environment().clear(); }
  void TearDown() override { environment().clear(); }
};

// Each row's words and the whole root record they give, which checks every field at once.
TEST_F(ValueTypes, EveryTypeReadsIntoItsField) {
  struct Row {
    std::vector<std::string_view> words;
    std::string record;
  };
  // Most integers sit at a limit of their type, but the two long fields get small numbers because
  // the width of long depends on the platform. The expected text also fixes how values are
  // printed: ".5" becomes 0.5, "+2" becomes 2 and "1e300" becomes 1e+300. In the long `words` row
  // the three bare words go to text, file and rest.
  const Row rows[] = {
      {{"numbers"},
       "Vt { verbose: false, limit: 10, command: Some(Numbers { i8: -1, i16: 0, i32: 0, i_long: 0, "
       "i64: 0, u8: 0, u16: 0, u32: 0, u_long: 0, u64: 0, f32: 0, f64: 0.5, samples: [] }) }"},
      {{"num",
        "--i8",
        "-128",
        "--i16",
        "32767",
        "--i32",
        "-2147483648",
        "--i-long",
        "-5",
        "--i64",
        "-9223372036854775808",
        "--u8",
        "255",
        "--u16",
        "65535",
        "--u32",
        "4294967295",
        "--u-long",
        "7",
        "--u64",
        "18446744073709551615",
        "--f32",
        "-0.25",
        "--f64",
        "1e300",
        "--samples",
        "-1.5",
        "--samples=.5",
        "--samples",
        "+2"},
       "Vt { verbose: false, limit: 10, command: Some(Numbers { i8: -128, i16: 32767, "
       "i32: -2147483648, i_long: -5, i64: -9223372036854775808, u8: 255, u16: 65535, "
       "u32: 4294967295, u_long: 7, u64: 18446744073709551615, f32: -0.25, f64: 1e+300, "
       "samples: [-1.5, 0.5, 2] }) }"},
      {{"words",
        "hello",
        "a.txt",
        "x",
        "--mode",
        "slow-and-steady",
        "--fallback",
        "fast",
        "--modes",
        "fast",
        "--modes",
        "slow-and-steady",
        "--letters",
        "abc",
        "--config",
        "x.conf",
        "--level",
        "-3"},
       "Vt { verbose: false, limit: 10, command: Some(Words { text: \"hello\", file: \"a.txt\", "
       "mode: SlowAndSteady, fallback: Some(Fast), modes: [Fast, SlowAndSteady], "
       "letters: Some(\"abc\"), config: Some(\"x.conf\"), level: Some(-3), rest: [\"x\"] }) }"},
      {{"words", "t", "f", "r"},
       "Vt { verbose: false, limit: 10, command: Some(Words { text: \"t\", file: \"f\", mode: "
       "Fast, "
       "fallback: None, modes: [], letters: None, config: None, level: None, rest: [\"r\"] }) }"},
      {{"-v", "export", "--version", "3"},
       "Vt { verbose: true, limit: 10, command: Some(Export { version: Some(3) }) }"},
      {{"--limit", "4"}, "Vt { verbose: false, limit: 4, command: None }"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(parsed(row.words), row.record) << row.words.front();
}

// The argv writer of a root record writes what parses back to the same record.
TEST_F(ValueTypes, RootRecordsWriteArgvThatParsesBack) {
  // The inputs hold values that are easy to lose on the way: 0.1 has no exact float, "-.conf" has
  // to stay attached to its option, and "-t" and "-x" are positionals only because they follow
  // "--".
  const std::vector<std::vector<std::string_view>> inputs = {
      {"num",
       "--i8",
       "-128",
       "--u64",
       "18446744073709551615",
       "--f32",
       "0.1",
       "--f64",
       "-2.5e-7",
       "--samples",
       "-1",
       "--samples",
       "3"},
      {"-v",
       "--limit",
       "0",
       "words",
       "--mode",
       "slow-and-steady",
       "--modes",
       "fast",
       "--letters",
       "Q",
       "--config=-.conf",
       "--level",
       "-1",
       "--",
       "-t",
       "f",
       "-x"},
      {"export"},
      {"-v"},
  };
  for (const std::vector<std::string_view>& words : inputs) {
    const std::expected<Tool, cmdline::Error> tool = parse_tool(words);
    // Fatal, because the record is dereferenced right below.
    ASSERT_TRUE(tool) << tool.error().rendered();
    const std::vector<std::string> argv = cmdline::record::to_argv(*tool, "vt");
    ASSERT_EQ(argv.front(), "vt");
    // The first word is dropped because parse_tool puts "vt" in front again. The views point into
    // argv, which has to stay alive until the parse is done.
    std::vector<std::string_view> again(argv.begin() + 1, argv.end());
    // Comparing the debug text checks the whole record without an equality operator on the
    // fixture's types.
    EXPECT_EQ(parsed(again), cmdline::record::debug_string(*tool));
  }
  // Negative numbers are attached to their option, so that no reader takes them for one.
  const std::vector<std::string> argv =
      cmdline::record::to_argv(*parse_tool({"num", "--i8", "-2"}), "vt");
  EXPECT_NE(std::ranges::find(argv, "--i8=-2"), argv.end());
}

// The report of `word` rejected by the argument `id` of the subcommand `name` (empty: the root)
// for `reason`, the word read from `variable` when one is named. The test pins the word, the
// argument, the variable and why; the engine's messages word the sentence.
std::string rejected(std::string_view name,
                     std::string_view id,
                     std::string_view word,
                     std::string_view reason,
                     std::string_view variable = {}) {
  static const cmdline::Command root = cmdline::record::build_command<Tool>();
  // The messages take the chain of commands from the root down, so a root argument has a path of
  // one and a subcommand's argument a path of two.
  std::vector<const cmdline::Command*> path = {&root};
  if (!name.empty())
    path.push_back(root.find_subcommand(name));
  const cmdline::Arg* arg = path.back()->find_arg(id);
  if (arg == nullptr) {
    // Reported without a fatal assertion, since those work only in functions that return void. The
    // empty text returned next then fails the caller's comparison as well.
    ADD_FAILURE() << "no argument " << id;
    return {};
  }
  return cmdline::messages::invalid_value(word, *arg, reason, variable, path).message();
}

// The same for an unsigned number given on the command line, which has a report of its own.
std::string not_a_number(std::string_view name,
                         std::string_view id,
                         std::string_view word,
                         cmdline::NumberError error,
                         std::uint64_t largest) {
  // `name` and `id` must both exist in the grammar, because the lookups below are used without a
  // check. `largest` is the highest value still accepted, 4294967295 for a 32-bit field.
  static const cmdline::Command root = cmdline::record::build_command<Tool>();
  const cmdline::Command* const path[] = {&root, root.find_subcommand(name)};
  return cmdline::messages::invalid_number(word, *path[1]->find_arg(id), error, largest, path)
      .message();
}

TEST_F(ValueTypes, WordsOutsideTheTypeAreRejectedWithTheReason) {
  using cmdline::messages::decimal_problem;
  using cmdline::messages::outside_range;
  using Decimal = cmdline::DecimalError;
  // Listed in the order of the enumerators, because the expected reason is built from this array.
  constexpr std::string_view kModes[] = {"fast", "slow-and-steady"};
  struct Row {
    std::vector<std::string_view> words;
    std::string message;
  };
  // Integer words just past a limit sit beside far larger ones: twenty nines overflow 64 bits too,
  // yet for i8 the reason is still the range -128 to 127. 1e39 is too large for a float but would
  // fit a double. "-Inf" is attached with '=' because it begins with '-' and has no digit that
  // would mark it as a number. "Fast" shows that choices are matched by case.
  const Row rows[] = {
      {{"num", "--i8", "128"}, rejected("num", "i8", "128", outside_range({-128, 127}))},
      {{"num", "--i8", "-129"}, rejected("num", "i8", "-129", outside_range({-128, 127}))},
      {{"num", "--i8", "99999999999999999999"},
       rejected("num", "i8", "99999999999999999999", outside_range({-128, 127}))},
      {{"num", "--u8", "256"}, rejected("num", "u8", "256", outside_range({0, 255}))},
      {{"num", "--u16", "4294967296"},
       rejected("num", "u16", "4294967296", outside_range({0, 65535}))},
      {{"num", "--u32", "4294967296"},
       not_a_number("num", "u32", "4294967296", cmdline::NumberError::TooLarge, 4294967295)},
      {{"num", "--i64", "9223372036854775808"},
       rejected("num", "i64", "9223372036854775808", decimal_problem(Decimal::OutOfRange, false))},
      {{"num", "--i32", "1.5"},
       rejected("num", "i32", "1.5", decimal_problem(Decimal::Malformed, false))},
      {{"num", "--i32", "+-1"},
       rejected("num", "i32", "+-1", decimal_problem(Decimal::Malformed, false))},
      {{"num", "--f64", "nan"},
       rejected("num", "f64", "nan", decimal_problem(Decimal::NotFinite, true))},
      {{"num", "--f64=-Inf"},
       rejected("num", "f64", "-Inf", decimal_problem(Decimal::NotFinite, true))},
      {{"num", "--f64", "infinity"},
       rejected("num", "f64", "infinity", decimal_problem(Decimal::NotFinite, true))},
      {{"num", "--f64", "1e999"},
       rejected("num", "f64", "1e999", decimal_problem(Decimal::OutOfRange, true))},
      {{"num", "--f32", "1e39"},
       rejected("num", "f32", "1e39", decimal_problem(Decimal::OutOfRange, true))},
      {{"num", "--f64", "0x10"},
       rejected("num", "f64", "0x10", decimal_problem(Decimal::Malformed, true))},
      {{"num", "--f64", "1.5.2"},
       rejected("num", "f64", "1.5.2", decimal_problem(Decimal::Malformed, true))},
      {{"num", "--f64="}, rejected("num", "f64", "", decimal_problem(Decimal::Empty, true))},
      {{"words", "t", "f", "r", "--mode", "Fast"},
       rejected("words", "mode", "Fast", cmdline::messages::not_a_choice(kModes))},
      // The reasons of the test's own types are theirs.
      {{"words", "t", "f", "r", "--letters", "a1"},
       rejected("words", "letters", "a1", "only letters, found '1'")},
      {{"words", "t", "f", "r", "--config", "x.ini"},
       rejected("words", "config", "x.ini", "a config file ends in .conf")},
      {{"words", "t", "f", "r", "--level", "4"},
       rejected("words", "level", "4", outside_range({-3, 3}))},
  };
  for (const Row& row : rows) {
    const std::expected<Tool, cmdline::Error> tool = parse_tool(row.words);
    // Has to stop the test here, since error() may be called only on a result that holds no value.
    ASSERT_FALSE(tool) << row.words.back();
    EXPECT_EQ(tool.error().kind(), ErrorKind::ValueRejected) << row.words.back();
    EXPECT_EQ(tool.error().message(), row.message);
  }
}

// Only where a signed number is expected is a word like "-2" a value; elsewhere a word that
// begins with '-' is still never one.
TEST_F(ValueTypes, ANegativeNumberIsAValueOnlyWhereOneIsExpected) {
  struct Row {
    std::vector<std::string_view> words;
    ErrorKind kind;
  };
  // "-1" is refused for an unsigned field as an unexpected argument, not as a bad number. In the
  // third row `--f64` is an option of its own, so `--i32` is left without a value. Letters does
  // not take "-5" because its type is not numeric.
  const Row rows[] = {
      {{"num", "--u32", "-1"}, ErrorKind::UnexpectedArgument},
      {{"num", "--i32", "-x"}, ErrorKind::UnexpectedArgument},
      {{"num", "--i32", "--f64"}, ErrorKind::EmptyOrMissingValue},
      {{"words", "t", "f", "r", "--letters", "-5"}, ErrorKind::UnexpectedArgument},
  };
  for (const Row& row : rows) {
    const std::expected<Tool, cmdline::Error> tool = parse_tool(row.words);
    ASSERT_FALSE(tool);
    EXPECT_EQ(tool.error().kind(), row.kind) << tool.error().rendered();
  }
  // "-0" reads as plain 0. The comma in the searched text ends the number, so a longer value
  // beginning with 0 would not match.
  EXPECT_EQ(parsed({"num", "--f64", "-.5", "--i16", "-0"}).find("i16: 0,") != std::string::npos,
            true);
  EXPECT_NE(parsed({"num", "--f64", "-.5"}).find("f64: -0.5"), std::string::npos);
}

TEST_F(ValueTypes, AnEmptyOneOrMoreListIsARequiredArgumentMissing) {
  // The two words go to text and file, which leaves nothing for rest.
  const std::expected<Tool, cmdline::Error> tool = parse_tool({"words", "t", "f"});
  ASSERT_FALSE(tool);
  EXPECT_EQ(tool.error().kind(), ErrorKind::RequiredArgumentMissing);
  EXPECT_NE(tool.error().message().find("<REST>..."), std::string::npos);
}

// The root's version is built in; a subcommand without one has `--version` as its own option.
TEST_F(ValueTypes, VersionIsBuiltInOnlyWhereAVersionIs) {
  // A request for the version comes back through the error channel, told apart from real mistakes
  // by its kind.
  const std::expected<Tool, cmdline::Error> root = parse_tool({"--version"});
  ASSERT_FALSE(root);
  EXPECT_EQ(root.error().kind(), ErrorKind::VersionRequested);
  // The short -V belongs to the built-in version, so it is unknown to a subcommand that has none.
  const std::expected<Tool, cmdline::Error> sub = parse_tool({"export", "-V"});
  ASSERT_FALSE(sub);
  EXPECT_EQ(sub.error().kind(), ErrorKind::UnexpectedArgument);
  // Here `--version` is an ordinary option that needs a number, and without one its value is
  // missing.
  const std::expected<Tool, cmdline::Error> missing = parse_tool({"export", "--version"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind(), ErrorKind::EmptyOrMissingValue);
}

TEST_F(ValueTypes, AVariableStandsInForAValueNotGiven) {
  // VT_LETTERS is left out on purpose of the table, so `letters` stays None in the check further
  // down.
  environment() = {{"VT_LIMIT", "25"}, {"VT_MODE", "slow-and-steady"}, {"VT_LEVEL", "-2"}};
  EXPECT_EQ(parsed({"-v"}), "Vt { verbose: true, limit: 25, command: None }");
  // The command line beats the variable: 3 is kept although VT_LIMIT says 25.
  EXPECT_EQ(parsed({"--limit", "3"}), "Vt { verbose: false, limit: 3, command: None }");
  const std::string words = parsed({"words", "t", "f", "r"});
  EXPECT_NE(words.find("mode: SlowAndSteady"), std::string::npos) << words;
  EXPECT_NE(words.find("level: Some(-2)"), std::string::npos) << words;
  EXPECT_NE(parsed({"words", "t", "f", "r", "--mode", "fast", "--level", "1"})
                .find("mode: Fast, fallback: None, modes: [], letters: None, config: None, "
                      "level: Some(1)"),
            std::string::npos);
  // An empty value is no value: the declared default holds.
  environment() = {{"VT_LIMIT", ""}};
  // Were the empty text read as a value, it would be refused as a number instead of leaving the
  // limit at 10.
  EXPECT_EQ(parsed({"-v"}), "Vt { verbose: true, limit: 10, command: None }");
}

TEST_F(ValueTypes, AVariablesBadValueIsReportedByItsName) {
  struct Row {
    Variable variable;
    std::vector<std::string_view> words;
    std::string message;
  };
  constexpr std::string_view kModes[] = {"fast", "slow-and-steady"};
  // A bad unsigned number from a variable uses the general report with a number's reason, not the
  // separate one that not_a_number builds for the command line. The last argument of rejected
  // names the variable in the expected message.
  const Row rows[] = {
      {{"VT_LIMIT", "many"},
       {"-v"},
       rejected("",
                "limit",
                "many",
                cmdline::messages::number_problem(cmdline::NumberError::InvalidDigit,
                                                  std::numeric_limits<std::uint64_t>::max()),
                "VT_LIMIT")},
      {{"VT_MODE", "medium"},
       {"words", "t", "f", "r"},
       rejected("words", "mode", "medium", cmdline::messages::not_a_choice(kModes), "VT_MODE")},
      {{"VT_LETTERS", "a-b"},
       {"words", "t", "f", "r"},
       rejected("words", "letters", "a-b", "only letters, found '-'", "VT_LETTERS")},
      {{"VT_LEVEL", "9"},
       {"words", "t", "f", "r"},
       rejected("words", "level", "9", cmdline::messages::outside_range({-3, 3}), "VT_LEVEL")},
  };
  for (const Row& row : rows) {
    // Assigning the whole table drops the previous row's variable, so each row is tested with a
    // single one set.
    environment() = {row.variable};
    const std::expected<Tool, cmdline::Error> tool = parse_tool(row.words);
    ASSERT_FALSE(tool) << row.variable.name;
    EXPECT_EQ(tool.error().kind(), ErrorKind::ValueRejected);
    EXPECT_EQ(tool.error().message(), row.message);
  }
  // The command line wins, so a bad variable it overrides is never read.
  environment() = {{"VT_LIMIT", "many"}};
  EXPECT_EQ(parsed({"--limit", "1"}), "Vt { verbose: false, limit: 1, command: None }");
}

// Returns the first row whose literal contains the text, or null. "--mode" is also part of
// "--modes", so the lookup depends on the row for --mode coming first. The pointer leads into
// `page`, which must outlive it.
const cmdline::HelpRow* row_named(const cmdline::HelpPage& page, std::string_view literal) {
  for (const cmdline::HelpSection& section : page.sections) {
    for (const cmdline::HelpRow& row : section.rows) {
      if (row.literal.find(literal) != std::string::npos)
        return &row;
    }
  }
  return nullptr;
}

// What help adds for the traits: the value's name, the variable, the choices, visible aliases.
TEST_F(ValueTypes, HelpShowsChoicesVariablesValueNamesAndVisibleAliases) {
  const cmdline::Command root = cmdline::record::build_command<Tool>();
  const cmdline::Command* words = root.find_subcommand("words");
  const cmdline::Command* path[] = {&root, words};
  const cmdline::HelpPage page = cmdline::describe_help(path);
  const cmdline::HelpRow* mode = row_named(page, "--mode");
  ASSERT_NE(mode, nullptr);
  constexpr std::string_view kModes[] = {"fast", "slow-and-steady"};
  // The parts stand in a fixed order, variable, default, then choices, with one space between
  // them.
  EXPECT_EQ(mode->marker,
            cmdline::messages::env_marker("VT_MODE") + " " +
                cmdline::messages::default_marker("fast") + " " +
                cmdline::messages::choices_marker(kModes));
  const cmdline::HelpRow* letters = row_named(page, "--letters");
  ASSERT_NE(letters, nullptr);
  EXPECT_EQ(letters->placeholder, " <WORD>");
  // This field has neither a default nor choices, so the marker is the variable alone, with no
  // stray spaces.
  EXPECT_EQ(letters->marker, cmdline::messages::env_marker("VT_LETTERS"));
  // The usage line gathers the options under one word and keeps the positionals in the order they
  // are declared. The dots mark the one that takes several values.
  EXPECT_EQ(page.usage.rest, "[OPTIONS] <TEXT> <FILE> <REST>...");

  const cmdline::Command* top[] = {&root};
  const cmdline::HelpPage top_page = cmdline::describe_help(top);
  const cmdline::HelpRow* numbers = row_named(top_page, "numbers");
  ASSERT_NE(numbers, nullptr);
  constexpr std::string_view kNumbersAliases[] = {"num"};
  EXPECT_EQ(numbers->marker, cmdline::messages::aliases_marker(kNumbersAliases));
  // Equal pointers show that the alias leads to the same command and not to a copy of it.
  EXPECT_EQ(root.find_subcommand("num"), root.find_subcommand("numbers"));
}

// Flattens a completion into one list that a test can compare at once: the offered words in order,
// then a marker in angle brackets when file names are wanted. The words passed in leave out the
// program's name.
std::vector<std::string> offered(std::vector<std::string_view> words) {
  static const cmdline::Command root = cmdline::record::build_command<Tool>();
  std::vector<std::string> out;
  const cmdline::Completion completion = cmdline::complete(root, words);
  for (const cmdline::Offer& offer : completion.words)
    out.push_back(offer.text);
  if (completion.files == cmdline::FileOffer::Word)
    out.emplace_back("<files>");
  if (completion.files == cmdline::FileOffer::AfterEquals)
    out.emplace_back("<files after =>");
  return out;
}

TEST_F(ValueTypes, CompletionOffersChoicesAliasesAndFilesWhereATypeAsks) {
  using Offers = std::vector<std::string>;
  EXPECT_EQ(offered({"words", "t", "f", "--mode", ""}), (Offers{"fast", "slow-and-steady"}));
  EXPECT_EQ(offered({"words", "t", "f", "--modes", "s"}), (Offers{"slow-and-steady"}));
  // When the value is attached, the offer repeats the option and stands for the whole word, not
  // just for the part after '='.
  EXPECT_EQ(offered({"words", "t", "f", "--fallback=f"}), (Offers{"--fallback=fast"}));
  EXPECT_EQ(offered({"words", "t", "f", "--config", ""}), (Offers{"<files>"}));
  EXPECT_EQ(offered({"words", "t", "f", "--config=x"}), (Offers{"<files after =>"}));
  EXPECT_EQ(offered({"words", "t", "f", "--letters", ""}), Offers{});
  // The prefix fits both the subcommand's name and its visible alias, and the name comes first.
  EXPECT_EQ(offered({"n"}), (Offers{"numbers", "num"}));
}

TEST(Numbers, SignedAndFractionWords) {
  using cmdline::DecimalError;
  EXPECT_EQ(cmdline::parse_signed("+7").value, 7);
  // A sign with no digits counts as empty, while "- 1" below has a wrong character and is
  // malformed.
  EXPECT_EQ(cmdline::parse_signed("-").error, DecimalError::Empty);
  EXPECT_EQ(cmdline::parse_signed("- 1").error, DecimalError::Malformed);
  // One below the smallest 64-bit value, so the limit is tested on the negative side as well.
  EXPECT_EQ(cmdline::parse_signed("-9223372036854775809").error, DecimalError::OutOfRange);
  EXPECT_EQ(cmdline::parse_fraction<double>("1e-3").value, 1e-3);
  EXPECT_EQ(cmdline::parse_fraction<double>("-.25").value, -0.25);
  EXPECT_EQ(cmdline::parse_fraction<double>("NaN").error, DecimalError::NotFinite);
  EXPECT_EQ(cmdline::parse_fraction<double>("1e").error, DecimalError::Malformed);
  // Close to the largest float, about 3.4028e38, and still in range.
  EXPECT_EQ(cmdline::parse_fraction<float>("3.4e38").value, 3.4e38F);
  EXPECT_TRUE(cmdline::looks_negative_number("-1"));
  EXPECT_TRUE(cmdline::looks_negative_number("-.5"));
  // A '-' alone is not enough: a digit has to follow, with at most a point between, so options
  // such as "-x" are not mistaken for numbers.
  EXPECT_FALSE(cmdline::looks_negative_number("-x"));
  EXPECT_FALSE(cmdline::looks_negative_number("--1"));
  EXPECT_FALSE(cmdline::looks_negative_number("-"));
}

TEST(Enumerators, NameUnscopedEnumsOutsideANamespaceAndKeepDigits) {
  constexpr auto kGears = cmdline_choices(GlobalGear{});
  // The digits stay joined to the word before them, giving "gear10" and not "gear-10".
  EXPECT_EQ(kGears[0].name, "gear10");
  EXPECT_EQ(kGears[1].name, "reverse");
}

} // namespace value_types_fixture
