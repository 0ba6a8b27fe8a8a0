#include "app/standard_stream.hpp"

#include "app/terminal.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <charconv>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace ravlet::app {

#ifdef _WIN32

StandardStream::StandardStream(Which which) noexcept : which_(which) {
  handle_ = GetStdHandle(which == Which::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
             GetConsoleMode(static_cast<HANDLE>(handle_), &mode) != 0;
}

// A console's window width; escape sequences only where the console already processes them
// (its mode is never changed). Anything else (a file, a pipe, a terminal emulator's pipe) takes
// the text as bytes.
cmdline::Layout StandardStream::layout() const {
  Destination destination;
  if (console_) {
    destination.terminal = true;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(static_cast<HANDLE>(handle_), &info) != 0) {
      const int columns = info.srWindow.Right - info.srWindow.Left + 1;
      destination.columns = columns > 0 ? static_cast<std::size_t>(columns) : 0;
    }
#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif
    DWORD mode = 0;
    destination.shows_style = GetConsoleMode(static_cast<HANDLE>(handle_), &mode) != 0 &&
                              (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  }
  return choose_layout(destination, layout_environment());
}

bool StandardStream::fail_with_last_error() {
  const DWORD code = GetLastError();
  std::array<char, 40> reason{};
  constexpr std::string_view kPrefix = "Windows error ";
  std::copy(kPrefix.begin(), kPrefix.end(), reason.begin());
  const auto end =
      std::to_chars(reason.data() + kPrefix.size(), reason.data() + reason.size(), code).ptr;
  return fail(std::string_view(reason.data(), static_cast<std::size_t>(end - reason.data())));
}

bool StandardStream::deliver(std::string_view bytes) {
  delivered_ = true;
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE)
    return fail(which_ == Which::Output ? "no standard output" : "no standard error");
  if (console_)
    return deliver_to_console(bytes, false);
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30U));
    DWORD done = 0;
    if (!WriteFile(static_cast<HANDLE>(handle_), bytes.data(), chunk, &done, nullptr))
      return fail_with_last_error();
    bytes.remove_prefix(done);
  }
  return true;
}

namespace {

// UTF-16 units on their way to the console, in a buffer of fixed size: no allocation.
class ConsoleUnits {
public:
  explicit ConsoleUnits(HANDLE console) noexcept : console_(console) {}

  void push_back(wchar_t unit) { units_[size_++] = unit; }
  [[nodiscard]] bool nearly_full() const noexcept { return size_ + 4 > units_.size(); }

  bool write_out() {
    const wchar_t* next = units_.data();
    while (size_ > 0) {
      DWORD done = 0;
      if (!WriteConsoleW(console_, next, static_cast<DWORD>(size_), &done, nullptr) || done == 0)
        return false;
      next += done;
      size_ -= done;
    }
    return true;
  }

private:
  HANDLE console_;
  std::array<wchar_t, 2048> units_;
  std::size_t size_ = 0;
};

} // namespace

// A console shows UTF-16 whatever its code page; its lines end in CR LF, which every console
// host moves to the start of the next line by, whatever its newline mode.
bool StandardStream::deliver_to_console(std::string_view bytes, bool last) {
  ConsoleUnits units(static_cast<HANDLE>(handle_));
  bool ok = true;
  const auto emit = [&](char32_t cp) {
    if (!ok)
      return;
    if (cp == U'\n')
      units.push_back(L'\r');
    cmdline::append_utf16<wchar_t>(units, cp);
    if (units.nearly_full())
      ok = units.write_out();
  };
  decoder_.feed(bytes, emit);
  if (last)
    decoder_.finish(emit);
  return (ok && units.write_out()) || fail_with_last_error();
}

bool StandardStream::close() {
  // A sequence cut short at the very end shows as U+FFFD rather than vanish.
  return !console_ || deliver_to_console({}, true);
}

#else

namespace {

// The reason for errno; fail() copies it before strerror's buffer can be reused.
std::string_view errno_reason(int error) noexcept {
  return std::strerror(error);
}

} // namespace

StandardStream::StandardStream(Which which) noexcept : which_(which) {}

cmdline::Layout StandardStream::layout() const {
  const int fd = which_ == Which::Output ? STDOUT_FILENO : STDERR_FILENO;
  Destination destination;
  destination.terminal = ::isatty(fd) != 0;
  winsize size{};
  if (destination.terminal && ::ioctl(fd, TIOCGWINSZ, &size) == 0)
    destination.columns = size.ws_col;
  return choose_layout(destination, layout_environment());
}

bool StandardStream::deliver(std::string_view bytes) {
  delivered_ = true;
  const int fd = which_ == Which::Output ? STDOUT_FILENO : STDERR_FILENO;
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR)
        continue;
      return fail(errno_reason(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

// Closing reports what a file system defers to it (a network file system's write errors).
// Standard error stays open: whatever still reports at exit (a sanitizer) writes there.
bool StandardStream::close() {
  if (which_ != Which::Output || !delivered_)
    return true;
  if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
    return fail(errno_reason(errno));
  return true;
}

#endif

} // namespace ravlet::app
