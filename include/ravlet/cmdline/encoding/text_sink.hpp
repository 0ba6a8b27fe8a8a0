#pragma once

#include <string_view>

namespace ravlet::cmdline {

/// Receives a text piece by piece, so that a long one is never held whole: the debug rendering
/// writes records into one, and a program's output stream can be one.
class TextSink {
public:
  /// Takes the next piece; false reports a failure, and the writer stops there.
  virtual bool write(std::string_view text) = 0;

protected:
  ~TextSink() = default;
};

} // namespace ravlet::cmdline
