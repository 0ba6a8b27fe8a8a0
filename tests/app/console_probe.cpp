// Runs a program in this process's console with the console's output code page set first, then
// reports, on the console, the program's exit status and the code page it left:
//
//   console_probe CODE_PAGE PROGRAM [WORD...]
//
// Started under Wine in a pseudo-terminal, the console is Wine's, which shows on the terminal
// what WriteConsoleW and WriteFile put into it; see console_under_wine.cmake.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 3)
    return 2;
  if (!SetConsoleOutputCP(static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10))))
    return 3;
  // The words need no quoting: none holds a space or a quote.
  std::wstring command_line;
  for (int i = 2; i < argc; ++i) {
    if (i > 2)
      command_line += L' ';
    command_line += argv[i];
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(argv[2],
                      command_line.data(),
                      nullptr,
                      nullptr,
                      TRUE,
                      0,
                      nullptr,
                      nullptr,
                      &startup,
                      &child))
    return 4;
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);

  wchar_t report[80];
  const int size = std::swprintf(report,
                                 std::size(report),
                                 L"\r\n[probe] exit %lu, code page %u\r\n",
                                 static_cast<unsigned long>(status),
                                 GetConsoleOutputCP());
  DWORD written = 0;
  WriteConsoleW(
      GetStdHandle(STD_OUTPUT_HANDLE), report, static_cast<DWORD>(size), &written, nullptr);
  return 0;
}
