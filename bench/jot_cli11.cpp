// jot, the example tool of examples/own_tool.cpp, declared on CLI11 2.1.2 (Debian's
// libcli11-dev) as that library's own examples declare a tool, to set the two declarations side
// by side: bench/declaration_lines.py counts the lines between the markers and the lines of
// own_tool.cpp's records. It parses the same command lines into the same structs; it has no id
// completion, no directory completion and prints only one field, none of which is counted.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace jot {

// BEGIN DECLARATION
enum class Color { Auto, Always, Never };
enum class SortKey { Date, Priority, Tag };
enum class Shell { Bash, Zsh, Fish, PowerShell };

struct Date {
  int year{};
  int month{};
  int day{};
};
// CLI11 finds this operator through Date's own namespace when it converts --due, so it is declared
// before declare() instantiates that conversion.
std::istream& operator>>(std::istream& in, Date& out);

// An empty optional means the option was not given, which keeps `--priority 0` distinct from no
// priority.
struct Add {
  std::vector<std::string> text;
  std::optional<std::string> tag;
  std::optional<int> priority;
  std::optional<double> weight;
  std::optional<Date> due;
};
struct List {
  bool all{};
  // This initializer is the limit in force when neither --limit nor JOT_LIMIT supplies one.
  std::uint32_t limit = 10;
  std::optional<SortKey> sort;
};
struct Remove {
  std::string id;
};
struct Export {
  std::optional<std::uint32_t> version;
  std::optional<std::filesystem::path> dir;
  std::optional<std::filesystem::path> file;
};
struct Completion {
  Shell shell{};
};
// Every subcommand's record exists whichever one ran; no field here tells which, only the CLI::App
// knows.
struct Jot {
  bool quiet{};
  Color color{};
  Add add;
  List list;
  Remove remove;
  Export exported;
  Completion completion;
};

// The options keep references into `jot`, so it must stay alive and in place until parsing has
// finished.
void declare(CLI::App& app, Jot& jot) {
  app.description("Keep short notes");
  app.set_version_flag("-V,--version", "0.3.0");
  app.add_flag("-q,--quiet", jot.quiet, "Print nothing but errors");
  // default_str only sets the text shown in help; the real default is the zero value of
  // Jot::color, Auto, so the two must change together. The transformer replaces a name with its
  // enumerator's number before conversion: "ALWAYS" becomes 1, Color::Always.
  app.add_option("--color", jot.color, "When to color")
      ->type_name("WHEN")
      ->envname("JOT_COLOR")
      ->default_str("auto")
      ->transform(CLI::CheckedTransformer(std::map<std::string, Color>{{"auto", Color::Auto},
                                                                       {"always", Color::Always},
                                                                       {"never", Color::Never}},
                                          CLI::ignore_case));
  // The maximum of one also keeps later words from being taken as subcommands: in `jot add buy
  // list`, "list" stays part of the note.
  app.require_subcommand(0, 1);
  // Subcommands copy this setting when they are created, so it has to precede the add_subcommand
  // calls. It lets `jot add milk -q` reach the root's --quiet.
  app.fallthrough();
  CLI::App* add = app.add_subcommand("add", "Add a note");
  add->add_option("text", jot.add.text, "The note's words")->required();
  add->add_option("-t,--tag", jot.add.tag, "File the note under a tag");
  // Both bounds are inclusive: 2 passes, 3 is a parse error.
  add->add_option("--priority", jot.add.priority, "From -2 to 2")
      ->type_name("N")
      ->check(CLI::Range(-2, 2));
  add->add_option("--weight", jot.add.weight, "How much it matters")->type_name("W");
  add->add_option("--due", jot.add.due, "When it is due")->type_name("DATE");
  CLI::App* list = app.add_subcommand("list", "List notes, newest first")->alias("ls");
  list->add_flag("-a,--all", jot.list.all, "Include archived notes");
  // capture_default_str reads the bound variable at this moment, so help shows the 10 set in List.
  list->add_option("--limit", jot.list.limit, "Most notes shown")
      ->type_name("N")
      ->envname("JOT_LIMIT")
      ->capture_default_str();
  // Without CLI::ignore_case, unlike --color, "Date" is rejected here.
  list->add_option("--sort", jot.list.sort, "Order by")
      ->type_name("KEY")
      ->transform(CLI::CheckedTransformer(std::map<std::string, SortKey>{
          {"date", SortKey::Date}, {"priority", SortKey::Priority}, {"tag", SortKey::Tag}}));
  CLI::App* remove = app.add_subcommand("remove", "Remove a note")->alias("rm");
  remove->add_option("id", jot.remove.id, "The note's id")->required();
  CLI::App* exported = app.add_subcommand("export", "Write every note to a file");
  // A subcommand's own options match before the root's, so after `export` this takes --version,
  // while -V still falls through to the program's version.
  exported->add_option("--version", jot.exported.version, "Format version")->type_name("N");
  exported->add_option("-C,--dir", jot.exported.dir, "Where relative paths start")
      ->check(CLI::ExistingDirectory);
  exported->add_option("file", jot.exported.file, "Where to write (standard output if none)");
  CLI::App* completion = app.add_subcommand("completion", "Print a completion script");
  completion->add_option("shell", jot.completion.shell)
      ->required()
      ->transform(
          CLI::CheckedTransformer(std::map<std::string, Shell>{{"bash", Shell::Bash},
                                                               {"zsh", Shell::Zsh},
                                                               {"fish", Shell::Fish},
                                                               {"powershell", Shell::PowerShell}}));
}
// END DECLARATION

std::istream& operator>>(std::istream& in, Date& out) {
  // Reading each dash into a char keeps it out of the next number: "2024-05-06" gives 2024, 5, 6,
  // where reading the month straight after the year would give -5.
  char dash1{}, dash2{};
  return in >> out.year >> dash1 >> out.month >> dash2 >> out.day;
}

} // namespace jot

int main(int argc, char** argv) {
  CLI::App app;
  jot::Jot jot;
  jot::declare(app, jot);
  // On a parse error, and also for --help and --version, this macro prints the message and returns
  // from main with CLI11's exit code.
  CLI11_PARSE(app, argc, argv);
  std::printf("quiet: %d\n", jot.quiet);
  return 0;
}
