// The ravlet front end: parses its own command line and prints the resulting record.
//
// Exit statuses (the table in app/exit_status.hpp is the one source; README lists them too):
//   0   success   a record printed, or help or the version shown, on standard output
//   2   usage     the command line does not fit the grammar; the error is on standard error
//   70  software  the grammar and the conversion disagree: a defect of the program
//   71  memory    memory ran out; "error: out of memory" on standard error
//   74  output    standard output or standard error could not be written (a full disk, a
//                 closed stream, a pipe whose reader has gone while SIGPIPE is ignored);
//                 standard error says which when it still can
// With SIGPIPE at its default, a reader that has gone ends the process by that signal instead,
// as it ends any filter.
//
// Output is the UTF-8 text unchanged, lines ending in "\n", on every platform; only a Windows
// console gets it as UTF-16 (WriteConsoleW) with "\r\n", and its code page is never touched.

#include "app/run.hpp"
#include "app/standard_stream.hpp"

using ravlet::app::StandardStream;

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  StandardStream out(StandardStream::Which::Output);
  StandardStream err(StandardStream::Which::Error);
  return ravlet::app::run_wide(argc, argv, out, err);
}
#else
int main(int argc, char** argv) {
  StandardStream out(StandardStream::Which::Output);
  StandardStream err(StandardStream::Which::Error);
  return ravlet::app::run(argc, argv, out, err);
}
#endif
