#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The registration data of the parse cases: one constant descriptor per case, gathered into one
// table that the program entry hands to GoogleTest.
namespace ravlet::cli_parse {

/// How a case exercises the program; the parse cases all run the real grammar end to end.
enum class CaseKind : std::uint8_t { Unit, Integration };

/// One case: its name, where it is declared and how to run it.
struct CaseDescriptor {
  std::string_view name;
  bool ignored = false;
  std::optional<std::string_view> ignore_message;
  std::string_view source_file;
  std::uint32_t start_line = 0;
  std::uint32_t start_column = 0;
  std::uint32_t end_line = 0;
  std::uint32_t end_column = 0;
  bool should_abort = false;
  bool compile_fail = false;
  bool no_run = false;
  CaseKind kind = CaseKind::Integration;
  void (*runner)() = nullptr;
};

/// The 1-based column of a case name: cases are declared with `CLI_CASE(` at the start of a line.
inline constexpr std::uint32_t kCaseNameColumn = std::string_view("CLI_CASE(").size() + 1;

/// Describes a case whose name sits at kCaseNameColumn on `line` of `file`, a path relative to the
/// repository.
constexpr CaseDescriptor
describe_case(std::string_view name, std::string_view file, std::uint32_t line, void (*runner)()) {
  return {.name = name,
          .ignored = false,
          .ignore_message = std::nullopt,
          .source_file = file,
          .start_line = line,
          .start_column = kCaseNameColumn,
          .end_line = line,
          .end_column = kCaseNameColumn + static_cast<std::uint32_t>(name.size()),
          .should_abort = false,
          .compile_fail = false,
          .no_run = false,
          .kind = CaseKind::Integration,
          .runner = runner};
}

/// The read-only table of every case, in ascending byte order of name.
[[nodiscard]] std::span<const CaseDescriptor> case_table() noexcept;

} // namespace ravlet::cli_parse

/// Declares case `name`: a descriptor of that name recording this file and line, and the case
/// body, which follows the macro like a function body. Write it at the start of a line (see
/// kCaseNameColumn). The build defines RAVLET_SOURCE_FILE for each case source as its path
/// relative to the repository; __FILE__ would be the build machine's path.
#define CLI_CASE(name)                                                                             \
  void name##_body();                                                                              \
  constexpr ::ravlet::cli_parse::CaseDescriptor name =                                             \
      ::ravlet::cli_parse::describe_case(#name, RAVLET_SOURCE_FILE, __LINE__, &name##_body);       \
  void name##_body()
