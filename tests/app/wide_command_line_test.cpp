// The Windows front end started with a UTF-16 command line, as another Windows program starts it.
// Unpaired surrogates are legal there: a text argument must reject them, a path must keep them.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cmdline/text/messages.hpp"
#include "support/made.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace {

using ravlet::cli::Commands;
using ravlet::test_records::made;

struct ChildOutcome {
  DWORD exit_status = 0;
  std::string out;
  std::string err;
};

std::wstring widen(std::string_view utf8) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// The child's end of the pipe is inherited; ours is not, so that our reads see end of file
// once the child exits.
struct Pipe {
  HANDLE ours = nullptr;
  HANDLE theirs = nullptr;

  Pipe() {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&ours, &theirs, &inherit, 0))
      ADD_FAILURE() << "CreatePipe failed: " << GetLastError();
    SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close_theirs();
    if (ours != nullptr)
      CloseHandle(ours);
  }

  void close_theirs() {
    if (theirs != nullptr)
      CloseHandle(theirs);
    theirs = nullptr;
  }

  [[nodiscard]] std::string read_all() const {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(ours, buffer, sizeof buffer, &got, nullptr) && got > 0)
      text.append(buffer, got);
    return text;
  }
};

/// Where the child's standard output goes.
enum class OutputTo : std::uint8_t {
  Pipe,       // a pipe we read
  File,       // a file, read back after the child exits
  ReaderGone, // a pipe whose read end is closed before the child starts
  Nothing,    // no handle at all
};

// Runs ravlet.exe with `arguments` appended to its quoted path as the raw command line. When
// cross-built the path is a Unix one, which Wine finds on the current drive: the one that maps
// the Unix root.
ChildOutcome run_ravlet(std::wstring_view arguments, OutputTo output_to = OutputTo::Pipe) {
  const std::wstring program = widen(RAVLET_EXE_PATH);
  std::wstring command_line = L"\"" + program + L"\" ";
  command_line.append(arguments);

  Pipe out;
  Pipe err;
  HANDLE file = INVALID_HANDLE_VALUE;
  const std::wstring file_name = program + L".out.txt";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out.theirs;
  startup.hStdError = err.theirs;
  switch (output_to) {
  case OutputTo::Pipe:
    break;
  case OutputTo::File: {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    file = CreateFileW(file_name.c_str(),
                       GENERIC_WRITE,
                       FILE_SHARE_READ,
                       &inherit,
                       CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE)
      ADD_FAILURE() << "cannot create the output file: " << GetLastError();
    startup.hStdOutput = file;
    break;
  }
  case OutputTo::ReaderGone:
    CloseHandle(out.ours);
    out.ours = nullptr;
    break;
  case OutputTo::Nothing:
    startup.hStdOutput = nullptr;
    break;
  }
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(program.c_str(),
                      command_line.data(),
                      nullptr,
                      nullptr,
                      TRUE,
                      0,
                      nullptr,
                      nullptr,
                      &startup,
                      &child)) {
    ADD_FAILURE() << "cannot start " << RAVLET_EXE_PATH << ": error " << GetLastError();
    return {};
  }
  out.close_theirs();
  err.close_theirs();

  ChildOutcome outcome;
  // Both pipes are drained at once: a child blocked on a full one would never exit.
  std::thread err_reader([&] { outcome.err = err.read_all(); });
  if (out.ours != nullptr)
    outcome.out = out.read_all();
  err_reader.join();
  WaitForSingleObject(child.hProcess, INFINITE);
  GetExitCodeProcess(child.hProcess, &outcome.exit_status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    std::ifstream written(std::filesystem::path(file_name), std::ios::binary);
    outcome.out.assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
    written.close();
    DeleteFileW(file_name.c_str());
  }
  return outcome;
}

// What a run that gives `record` writes to standard output: its debug rendering on a line.
std::string printed(const Commands& record) {
  return ravlet::cli::debug_string(record) + "\n";
}

// What a run that stops at a word of `subcommand` that is not UTF-8 writes to standard error.
std::string not_utf8(std::string_view subcommand, std::string_view word) {
  const ravlet::cmdline::Command root = ravlet::cli::build_command();
  const ravlet::cmdline::Command* const path[] = {&root, root.find_subcommand(subcommand)};
  return ravlet::cmdline::messages::not_utf8(word, path).rendered();
}

Commands alarm_with_file(std::filesystem::path file) {
  return made<Commands::NewAlarm>([&](auto& r) {
    r.self_id = "me";
    r.time_spec = "5m";
    r.message_file = std::move(file);
  });
}

struct WideCase {
  std::string_view what;
  std::wstring_view arguments;
  DWORD exit_status;
  std::string out;        // all of standard output
  std::string err;        // all of standard error
  std::string_view shown; // a path as the rendering shows it, where its escapes matter
};

// `\xD800` and `\xDC00` are single UTF-16 units. A hex escape runs on through hex digits, so
// each one below is followed by a character that is not one. An unpaired surrogate reaches the
// parser as its three bytes of WTF-8, which a text word rejects and a path keeps.
TEST(WideCommandLine, SurrogatesInTextAndPathArguments) {
  const WideCase cases[] = {
      {"paired surrogates in text",
       L"send p\u00e9rche \U0001F99C",
       0,
       printed(made<Commands::Send>([](auto& r) {
         r.target = "p\u00e9rche";
         r.from = "\U0001F99C";
       })),
       "",
       ""},
      {"paired surrogates in a path",
       L"new-alarm me 5m --message-file \U0001F99C.txt",
       0,
       printed(alarm_with_file(L"\U0001F99C.txt")),
       "",
       "\"\U0001F99C.txt\""},
      {"unpaired surrogate in a text positional",
       L"send x\xD800y",
       2,
       "",
       not_utf8("send", "x\xED\xA0\x80y"),
       ""},
      {"unpaired surrogate in a trailing list word",
       L"new-alarm me 5m --message-file note.txt x\xD800y",
       2,
       "",
       not_utf8("new-alarm", "x\xED\xA0\x80y"),
       ""},
      {"unpaired high surrogate in a path",
       L"new-alarm me 5m --message-file C:\\tmp\\\xD800.txt",
       0,
       printed(alarm_with_file(L"C:\\tmp\\\xD800.txt")),
       "",
       R"("C:\\tmp\\\u{d800}.txt")"},
      {"low then high surrogate in a path: no pair",
       L"new-alarm me 5m --message-file x\xDC00\xD800",
       0,
       printed(alarm_with_file(L"x\xDC00\xD800")),
       "",
       R"("x\u{dc00}\u{d800}")"},
  };
  for (const WideCase& row : cases) {
    SCOPED_TRACE(row.what);
    const ChildOutcome outcome = run_ravlet(row.arguments);
    EXPECT_EQ(outcome.exit_status, row.exit_status);
    // A pipe gets the bytes unchanged: UTF-8, "\n" line ends.
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.err, row.err);
    if (!row.shown.empty()) {
      EXPECT_NE(outcome.out.find(row.shown), std::string::npos) << outcome.out;
    }
  }
}

// Files and pipes get the bytes unchanged, in binary: UTF-8 and "\n" line ends, as on Linux.
TEST(WideCommandLine, FilesAndPipesGetTheBytesUnchanged) {
  const std::string record = printed(made<Commands::Send>([](auto& r) {
    r.target = "p\u00e9rche";
    r.from = "\u65e5\u672c";
  }));
  for (const OutputTo output_to : {OutputTo::Pipe, OutputTo::File}) {
    const ChildOutcome outcome = run_ravlet(L"send p\u00e9rche \u65e5\u672c", output_to);
    EXPECT_EQ(outcome.exit_status, 0U);
    EXPECT_EQ(outcome.out, record);
    EXPECT_EQ(outcome.err, "");
  }
  const ChildOutcome help = run_ravlet(L"--help");
  EXPECT_EQ(help.exit_status, 0U);
  EXPECT_EQ(help.out.find('\r'), std::string::npos);
  EXPECT_NE(help.out.find("\n\n"), std::string::npos);
}

TEST(WideCommandLine, AFailedWriteEndsInItsOwnStatus) {
  const ChildOutcome gone = run_ravlet(L"--version", OutputTo::ReaderGone);
  EXPECT_EQ(gone.exit_status, 74U);
  EXPECT_TRUE(gone.err.starts_with("error: cannot write to standard output: Windows error "))
      << gone.err;

  const ChildOutcome nothing = run_ravlet(L"send a", OutputTo::Nothing);
  EXPECT_EQ(nothing.exit_status, 74U);
  EXPECT_EQ(nothing.err, "error: cannot write to standard output: no standard output\n");
}

} // namespace
