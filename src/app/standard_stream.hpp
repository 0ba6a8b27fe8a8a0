#pragma once

#include "app/stream.hpp"
#include "app/wide_args.hpp"
#include "app/wtf8_decoder.hpp"

#include <cstdint>

namespace ravlet::app {

/// Standard output or standard error of this process. The bytes go out unchanged (binary, line
/// ends "\n") to a file, a pipe or a terminal; a Windows console instead gets the text as UTF-16
/// through WriteConsoleW, with "\r\n" line ends, whatever its code page.
class StandardStream final : public Stream {
public:
  /// Which of the two standard streams.
  enum class Which : std::uint8_t { Output, Error };

  /// Looks the stream up; whether it is a console is decided here, once.
  explicit StandardStream(Which which) noexcept;
  ~StandardStream() = default;

  /// A terminal's (or console's) width and style, looked up now; 100 plain columns elsewhere.
  [[nodiscard]] cmdline::Layout layout() const override;

private:
  bool deliver(std::string_view bytes) override;
  bool close() override;

  Which which_;
  bool delivered_ = false;
#ifdef _WIN32
  bool deliver_to_console(std::string_view bytes, bool last);
  bool fail_with_last_error();

  void* handle_ = nullptr;
  bool console_ = false;
  Wtf8Decoder decoder_;
#endif
};

} // namespace ravlet::app
