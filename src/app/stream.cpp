/*
 * Gathers small writes in a buffer that goes to deliver() when the next piece does not fit, or at
 * finish(). The first failure sticks and refuses later writes. finish() flushes before close() and
 * repeats its verdict when called again.
 */
#include "app/stream.hpp"

#include <algorithm>
#include <cstring>
#include <new>

namespace ravlet::app {

bool Stream::write(std::string_view text) {
  if (failed_ || finished_)
    return false;
  if (text.size() > buffer_.size() - used_) {
    if (!flush())
      return false;
    // A piece as large as the buffer goes on at once rather than through it.
    if (text.size() >= buffer_.size())
      return deliver(text) || fail("write failed");
  }
  std::copy(text.begin(), text.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
  used_ += text.size();
  return true;
}

bool Stream::flush() {
  if (failed_)
    return false;
  if (used_ == 0)
    return true;
  const std::string_view pending(buffer_.data(), used_);
  used_ = 0;
  // fail() keeps the first reason, so this generic one shows only if deliver() recorded none.
  return deliver(pending) || fail("write failed");
}

bool Stream::finish() {
  if (finished_)
    return !failed_;
  const bool flushed = flush();
  finished_ = true;
  return flushed && (close() || fail("close failed"));
}

bool Stream::fail(std::string_view reason) noexcept {
  if (!failed_) {
    failed_ = true;
    reason_size_ = std::min(reason.size(), reason_.size());
    std::memcpy(reason_.data(), reason.data(), reason_size_);
  }
  return false;
}

bool MemoryStream::deliver(std::string_view bytes) {
  // With capacity 10 and 8 bytes held, 5 more bytes leave room 2: two are kept, then the write
  // fails.
  const std::size_t room = capacity_ - std::min(capacity_, text_.size());
  try {
    text_.append(bytes.substr(0, room));
  } catch (const std::bad_alloc&) {
    return fail("Cannot allocate memory");
  }
  return bytes.size() <= room || fail("No space left on device");
}

} // namespace ravlet::app
