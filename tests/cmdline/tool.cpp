/*
 * Builds the command tree the tests parse against and turns the result of a parse into one line of
 * text that a table row can compare. The constant argument tables feed make_tool(), and
 * parse_tool() hands the finished tree to the parser. outcome() then passes the matches and a
 * second tree to describe(), which walks both in step: the tree gives declaration order and value
 * types, the matches give the values. The walk removes values as it goes, so a set of matches can
 * be described once.
 */
#include "tool.hpp"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ravlet::cmdline_test {
namespace {

using cmdline::Arg;
using cmdline::ArgGroup;
using cmdline::ArgKind;
using cmdline::ArgMatches;
using cmdline::Command;
using cmdline::ValueType;

// Output is labelled with ids, not with the typed spellings, so `--dry-run` shows as `dry_run=`.
// Defaults are written as text even for typed arguments. `put box` gives `put id="box"
// mode="listen"* dry_run=false* count=500*`.
constexpr Arg kPutArgs[] = {
    {.id = "id", .required = true},
    {.id = "mode", .default_value = "listen", .help = "How to put it"},
    {.id = "dry_run", .kind = ArgKind::Flag, .help = "Only show what would happen"},
    {.id = "count",
     .kind = ArgKind::Option,
     .type = ValueType::U64,
     .default_value = "500",
     .help = "How many to put (default: 500)"},
    {.id = "level", .kind = ArgKind::Option, .type = ValueType::U32},
    {.id = "label", .kind = ArgKind::Option, .help = "A label", .short_name = 'l'},
    {.id = "file", .kind = ArgKind::Option, .type = ValueType::Path},
    {.id = "tag", .kind = ArgKind::Option, .multiple = true},
};
constexpr ArgGroup kPutGroups[] = {{.id = "Put", .args = kPutArgs}};
constexpr std::string_view kPutAliases[] = {"add"};

constexpr std::string_view kFormats[] = {"short", "long"};
constexpr cmdline::ValueRule kFormatRule{.choices = kFormats};

constexpr Arg kListArgs[] = {
    {.id = "all", .kind = ArgKind::Flag, .help = "Include everything"},
    {.id = "offline",
     .kind = ArgKind::Flag,
     .help = "Show only the items that are offline, leaving out every item that is online at the "
             "time of asking",
     .conflicts_with = "all"},
    {.id = "format",
     .kind = ArgKind::Option,
     .default_value = "short",
     .rule = &kFormatRule,
     .env = "TOOL_LIST_FORMAT"},
    {.id = "raw", .kind = ArgKind::Flag, .conflicts_with = "format"},
};

constexpr Arg kSignArgs[] = {
    {.id = "key", .kind = ArgKind::Option, .required = true},
    {.id = "signer",
     .kind = ArgKind::Option,
     .required = true,
     .value_name = "WHO",
     .long_name = "by"},
};

constexpr Arg kPickArgs[] = {
    {.id = "red", .kind = ArgKind::Flag},
    {.id = "blue", .kind = ArgKind::Flag},
};
// The group covers the same array that make_tool() passes as the arguments of `pick`, so a flag
// added to kPickArgs joins the group as well.
constexpr ArgGroup kPickGroups[] = {
    {.id = "colour", .args = kPickArgs, .multiple = false, .required = true}};

constexpr Arg kSecretArgs[] = {{.id = "code"}};

// The words the program offers for `find`'s name, as a program would list what it knows.
std::vector<std::string> known_names(std::string_view /*typed*/) {
  return {"apple", "apricot", "banana"};
}

constexpr Arg kFindArgs[] = {
    {.id = "name", .help = "What to find", .complete_with = &known_names},
    {.id = "dir",
     .kind = ArgKind::Option,
     .type = ValueType::Path,
     .help = "Where to look",
     .complete = cmdline::ValueHint::Directories},
};

constexpr Arg kGrpArgs[] = {
    {.id = "verbose", .kind = ArgKind::Flag},
    {.id = "quiet", .kind = ArgKind::Flag, .conflicts_with = "verbose"},
};
constexpr Arg kLeafArgs[] = {
    {.id = "names", .multiple = true},
    {.id = "upper", .kind = ArgKind::Flag},
};
constexpr Arg kNoteArgs[] = {
    {.id = "to", .required = true},
    {.id = "words", .multiple = true, .trailing = true},
    {.id = "urgent", .kind = ArgKind::Flag},
};

Command make_grp() {
  Command leaf("leaf");
  leaf.about("A leaf").args(kLeafArgs);
  Command note("note");
  note.about("Leave a note").args(kNoteArgs);
  Command grp("grp");
  grp.about("Grouped commands")
      .args(kGrpArgs)
      .subcommand(std::move(leaf))
      .subcommand(std::move(note))
      .subcommand_required()
      .help_if_no_args();
  return grp;
}

Command make_sub(std::string_view name, std::string_view about, std::span<const Arg> args) {
  Command sub(name);
  sub.about(about).args(args);
  return sub;
}

template <class T>
std::string show(const T& value) {
  // The branches must be chosen at compile time, because std::to_string has no overload for a
  // string or a path. It would accept a bool but print 1 or 0, hence the separate branch.
  if constexpr (std::is_same_v<T, std::string>)
    return '"' + value + '"';
  else if constexpr (std::is_same_v<T, bool>)
    return value ? "true" : "false";
  else if constexpr (std::is_same_v<T, std::filesystem::path>)
    return "p\"" + value.string() + '"';
  else
    return std::to_string(value);
}

// A list when the argument takes several values, or when a single-valued one somehow holds
// more than one (which would be a parser fault worth seeing in the line).
template <class T>
std::string take_shown(ArgMatches& matches, const Arg& arg) {
  // The const matters for bool: front() of a const std::vector<bool> is a plain bool, while a
  // non-const one returns a proxy type that show() would not recognise. A missing result becomes
  // an empty list, shown as `[]`.
  const std::vector<T> values = matches.remove_many<T>(arg.id).value_or(std::vector<T>{});
  if (values.size() == 1 && !arg.multiple)
    return show(values.front());
  std::string out = "[";
  for (const T& value : values) {
    // More than the opening bracket means an element is already written. Two texts a and b become
    // `["a","b"]`, and a lone value of a `multiple` argument keeps its brackets: `["a"]`.
    if (out.size() > 1)
      out += ',';
    out += show(value);
  }
  return out + ']';
}

// Picks the C++ type to take the values out as. The explicit template argument in each call
// selects the template above; without it the call would come back to this overload and recurse
// forever.
std::string take_shown(ArgMatches& matches, const Arg& arg) {
  switch (arg.value_type()) {
  case ValueType::Text:
    return take_shown<std::string>(matches, arg);
  case ValueType::Flag:
    return take_shown<bool>(matches, arg);
  case ValueType::U64:
    return take_shown<std::uint64_t>(matches, arg);
  case ValueType::U32:
    return take_shown<std::uint32_t>(matches, arg);
  case ValueType::Path:
    return take_shown<std::filesystem::path>(matches, arg);
  case ValueType::I64:
    return take_shown<std::int64_t>(matches, arg);
  case ValueType::F64:
    return take_shown<double>(matches, arg);
  case ValueType::F32:
    return take_shown<float>(matches, arg);
  }
  return "?";
}

std::string describe_args(const Command& command, ArgMatches& matches) {
  std::string out;
  for (const Arg& arg : command.args()) {
    if (!matches.contains(arg.id))
      continue;
    // Asked before take_shown() removes the argument's values from the matches.
    const bool defaulted = !matches.given(arg.id);
    out.append(" ").append(arg.id).append("=").append(take_shown(matches, arg));
    if (defaulted)
      out += '*';
  }
  return out;
}

void describe_levels(const Command& command, ArgMatches& matches, std::string& out) {
  out += describe_args(command, matches);
  // The subcommand's matches are moved out of this level, and the recursion below consumes them
  // together with the tree node of the same name. It ends at the level where no subcommand was
  // chosen.
  auto sub = matches.remove_subcommand();
  if (!sub)
    return;
  out.append(" / ").append(sub->name);
  const Command* sub_command = command.find_subcommand(sub->name);
  if (sub_command == nullptr) {
    out += " (undeclared)";
    return;
  }
  describe_levels(*sub_command, sub->matches, out);
}

} // namespace

Command make_tool() {
  // Groups, aliases and the hidden mark are set while these commands are still local, since they
  // are moved into the tree further down.
  Command put = make_sub("put", "Put an item", kPutArgs);
  put.groups(kPutGroups).aliases(kPutAliases);
  Command pick = make_sub("pick", "Pick a colour", kPickArgs);
  pick.groups(kPickGroups);
  Command secret = make_sub("secret", "Not for everyone", kSecretArgs);
  secret.hidden();

  Command tool("tool");
  tool.about("Test tool")
      .version("2.0.1")
      .help_if_no_args()
      .subcommand(std::move(put))
      .subcommand(make_sub("list", "List items", kListArgs))
      .subcommand(make_sub("sign", "Sign an item", kSignArgs))
      .subcommand(std::move(pick))
      .subcommand(std::move(secret))
      .subcommand(make_grp())
      .subcommand(make_sub("find", "Find an item", kFindArgs));
  return tool;
}

cmdline::MatchResult parse_tool(const Words& words) {
  // This tree is destroyed on return while the result lives on, which is why outcome() builds
  // another one to describe it with.
  const Command tool = make_tool();
  return cmdline::parse(tool, words);
}

std::string describe(const Command& command, ArgMatches& matches) {
  std::string out;
  describe_levels(command, matches, out);
  // The root level has no name, so the line starts with a separator or a blank to drop.
  const std::size_t start = out.find_first_not_of(" /");
  // With no subcommand chosen `out` is empty and the search finds nothing; substr() would throw
  // for that position, so an empty string is returned instead.
  return start == std::string::npos ? std::string() : out.substr(start);
}

std::string outcome(const Words& words) {
  cmdline::MatchResult result = parse_tool(words);
  if (!result)
    return "error: " + std::string(cmdline::to_string(result.error().kind()));
  return describe(make_tool(), *result);
}

std::string joined(const Words& words) {
  std::string out;
  for (const std::string_view word : words) {
    if (!out.empty())
      out += ' ';
    out += word;
  }
  return out;
}

} // namespace ravlet::cmdline_test
