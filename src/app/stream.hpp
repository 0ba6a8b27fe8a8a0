#pragma once

#include "ravlet/cmdline/encoding/text_sink.hpp"
#include "ravlet/cmdline/model/layout.hpp"

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace ravlet::app {

/// A buffered output of the front end. Every write is checked: the first failure is kept with
/// its reason and later writes are dropped, so one check after finish() covers them all. The
/// buffer is part of the object, so writing (an out-of-memory message, say) never allocates.
class Stream : public cmdline::TextSink {
public:
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  /// Takes the next piece; false once any write has failed.
  bool write(std::string_view text) final;
  /// Hands everything buffered on; false once any write has failed.
  bool flush();
  /// Drops what is buffered and not yet handed on (a record cut short by a failure).
  void discard() noexcept { used_ = 0; }
  /// Flushes, then lets the destination report what it still can (a file's close); false once
  /// any write has failed. Nothing may be written after it.
  bool finish();
  /// Did any write fail?
  [[nodiscard]] bool failed() const noexcept { return failed_; }
  /// Why the first write failed, e.g. "No space left on device"; empty while none has.
  [[nodiscard]] std::string_view failure() const noexcept { return {reason_.data(), reason_size_}; }
  /// How help and errors written here are laid out; asked only when one is written.
  [[nodiscard]] virtual cmdline::Layout layout() const { return {}; }

protected:
  Stream() = default;
  ~Stream() = default;

  /// Delivers all of `bytes`, or calls fail() and returns false.
  virtual bool deliver(std::string_view bytes) = 0;
  /// Called once by finish() after the last delivery; may call fail().
  virtual bool close() { return true; }
  /// Keeps the first failure's reason (cut to the reason buffer); returns false.
  bool fail(std::string_view reason) noexcept;

private:
  static constexpr std::size_t kBufferSize = std::size_t{16} * 1024;

  std::array<char, kBufferSize> buffer_; // left uninitialised: its pages are touched only by use
  std::size_t used_ = 0;
  bool failed_ = false;
  bool finished_ = false;
  std::array<char, 120> reason_;
  std::size_t reason_size_ = 0;
};

/// A stream into memory, for tests and fuzzing. With a capacity it fails like a full disk: the
/// bytes that still fit are kept, then "No space left on device".
class MemoryStream final : public Stream {
public:
  /// A stream that holds at most `capacity` bytes.
  explicit MemoryStream(std::size_t capacity = std::numeric_limits<std::size_t>::max()) noexcept
      : capacity_(capacity) {}
  /// A stream that stands for a destination laid out as `layout` (a terminal's, say).
  explicit MemoryStream(const cmdline::Layout& layout) noexcept
      : capacity_(std::numeric_limits<std::size_t>::max()), layout_(layout) {}

  [[nodiscard]] cmdline::Layout layout() const override { return layout_; }

  /// Every byte delivered so far (buffered bytes show after flush() or finish()).
  [[nodiscard]] const std::string& text() const noexcept { return text_; }

private:
  bool deliver(std::string_view bytes) override;

  std::size_t capacity_;
  cmdline::Layout layout_;
  std::string text_;
};

} // namespace ravlet::app
