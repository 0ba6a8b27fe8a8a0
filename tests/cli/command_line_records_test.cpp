// The command-line tests that need records of their own: a path that is not text, and the
// canonical subcommand names against the built tree.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"
#include "support/record_printers.hpp"

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ravlet::cli {
namespace {

// The families are plain values, whatever of their members is defined out of line: made empty,
// copied, moved without throwing (so that containers move them), assigned and compared.
template <class Family>
constexpr bool kIsRegularValue =
    std::is_default_constructible_v<Family>&& std::is_copy_constructible_v<Family>&&
        std::is_nothrow_move_constructible_v<Family>&& std::is_copy_assignable_v<Family>&&
            std::is_nothrow_move_assignable_v<Family>&& std::equality_comparable<Family>;
static_assert(kIsRegularValue<Commands> && kIsRegularValue<LiveCommands>);

// A path is not text: any non-empty word is accepted, even one that is not UTF-8.
TEST(CommandLines, MessageFileAcceptsWordsThatAreNotUtf8) {
#ifdef _WIN32
  // A word that came from the wide command line carries an unpaired surrogate as WTF-8.
  const std::string word = "\xED\xA0\x80.txt";
  const std::filesystem::path expected(std::wstring{L'\xD800', L'.', L't', L'x', L't'});
#else
  const std::string word = "\xFF.txt";
  const std::filesystem::path expected(word);
#endif
  const std::string_view words[] = {
      "ravlet", "new-alarm", "me", "5m", "--message-file", word, "hi"};
  const ParseResult<Cli> result = parse_argv(words);
  ASSERT_TRUE(result && result->command);
  const auto* alarm = result->command->get_if<Commands::NewAlarm>();
  ASSERT_NE(alarm, nullptr) << debug_string(*result->command);
  EXPECT_EQ(alarm->self_id, "me");
  EXPECT_EQ(alarm->time_spec, "5m");
  EXPECT_TRUE(alarm->message_file == expected) << debug_value(alarm->message_file);
  EXPECT_EQ(alarm->message, std::vector<std::string>{"hi"});
}

// The canonical names of the built tree's top-level subcommands, and only they: the aliases are
// resolved by the parser before any name is looked up, so they must not be accepted here.
TEST(CommandLines, SubcommandNamesAreExactlyTheCanonicalOnes) {
  const cmdline::Command root = build_command();
  EXPECT_EQ(root.subcommands().size(), Commands::kSize);
  std::size_t aliases = 0;
  for (const cmdline::Command& command : root.subcommands()) {
    EXPECT_TRUE(Commands::is_subcommand_name(command.name())) << command.name();
    for (const std::string_view alias : command.aliases()) {
      ++aliases;
      EXPECT_FALSE(Commands::is_subcommand_name(alias)) << alias;
    }
    // A live subcommand's name is no top-level one, unless a top-level subcommand shares it.
    for (const cmdline::Command& below : command.subcommands()) {
      if (root.find_subcommand(below.name()) == nullptr) {
        EXPECT_FALSE(Commands::is_subcommand_name(below.name())) << below.name();
      }
    }
  }
  EXPECT_GT(aliases, 0U);
  for (const std::string_view name :
       {"deliver", "ask", "help", "", "Setup", "setu", "setup ", "start", "psyche-wrapper"})
    EXPECT_FALSE(Commands::is_subcommand_name(name)) << '\'' << name << '\'';
}

} // namespace
} // namespace ravlet::cli
