#include "ravlet/cli/render.hpp"

#include "ravlet/cmdline/escape.hpp"

#include <charconv>
#include <ostream>
#include <tuple>
#include <variant>

namespace ravlet::cli {
namespace {

class Renderer {
public:
  explicit Renderer(TextSink& sink) : sink_(sink) {}

  [[nodiscard]] bool ok() const noexcept { return ok_; }

  template <class Family>
  void family(const Family& value) {
    std::visit([this](const auto& record) { this->record(record); }, value);
  }

  template <class Field>
  void field_value(const Field& field) {
    value(field);
  }

private:
  void put(std::string_view text) {
    if (ok_)
      ok_ = sink_.write(text);
  }

  template <class Record>
  void record(const Record& record) {
    put(Record::kName);
    if constexpr (std::tuple_size_v < decltype(Record::kFields) >> 0) {
      put(" { ");
      bool first = true;
      std::apply(
          [&](const auto&... fields) {
            ((put(first ? "" : ", "),
              first = false,
              put(fields.id),
              put(": "),
              value(record.*(fields.member))),
             ...);
          },
          Record::kFields);
      put(" }");
    }
  }

  // Quoted text reaches the sink a chunk at a time, so that a long value is never held twice.
  void value(const std::string& text) {
    constexpr std::size_t kChunk = 4096;
    put("\"");
    for (std::string_view rest = text; !rest.empty();) {
      scratch_.clear();
      rest.remove_prefix(cmdline::append_escaped(scratch_, rest, kChunk));
      put(scratch_);
    }
    put("\"");
  }

  void value(const std::filesystem::path& path) {
    scratch_.clear();
    append_quoted_path(scratch_, path);
    put(scratch_);
  }

  void value(bool flag) { put(flag ? "true" : "false"); }

  template <class Integer>
  requires std::is_unsigned_v<Integer>
  void value(Integer number) {
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
  }

  template <class T>
  void value(const std::optional<T>& maybe) {
    if (!maybe) {
      put("None");
      return;
    }
    put("Some(");
    value(*maybe);
    put(")");
  }

  void value(const std::vector<std::string>& items) {
    put("[");
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0)
        put(", ");
      value(items[i]);
    }
    put("]");
  }

  template <SubcommandFamily Nested>
  void value(const Nested& nested) {
    family(nested);
  }

  TextSink& sink_;
  bool ok_ = true;
  std::string scratch_;
};

class StringSink final : public TextSink {
public:
  bool write(std::string_view text) override {
    out.append(text);
    return true;
  }
  std::string out;
};

class CountingSink final : public TextSink {
public:
  bool write(std::string_view text) override {
    size += text.size();
    return true;
  }
  std::size_t size = 0;
};

// Runs `render` on a renderer that writes into a string, made at its final size: the rendering
// is counted first, because a string grown by doubling copies a long rendering several times
// over and, past a few megabytes, has every step touch fresh memory.
template <class Render>
std::string render_to_string(Render render) {
  CountingSink counter;
  Renderer measure(counter);
  render(measure);
  StringSink sink;
  sink.out.reserve(counter.size);
  Renderer renderer(sink);
  render(renderer);
  return std::move(sink.out);
}

template <class Family>
std::string to_debug_string(const Family& value) {
  return render_to_string([&](Renderer& renderer) { renderer.family(value); });
}

template <class Field>
std::string field_string(const Field& field) {
  return render_to_string([&](Renderer& renderer) { renderer.field_value(field); });
}

} // namespace

void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  cmdline::append_escaped(out, text);
  out += '"';
}

void append_quoted_path(std::string& out, const std::filesystem::path& path) {
#ifdef _WIN32
  // Windows paths are UTF-16 that need not be well formed: pair what pairs, escape the rest.
  const std::wstring& units = path.native();
  out += '"';
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t cp = static_cast<char16_t>(units[i]);
    const bool high = cp >= 0xD800 && cp <= 0xDBFF;
    const bool low_follows = i + 1 < units.size() &&
                             static_cast<char16_t>(units[i + 1]) >= 0xDC00 &&
                             static_cast<char16_t>(units[i + 1]) <= 0xDFFF;
    if (high && low_follows)
      cp = 0x10000 + ((cp - 0xD800) << 10U) + (static_cast<char16_t>(units[++i]) - 0xDC00);
    cmdline::append_escaped_char(out, cp);
  }
  out += '"';
#else
  append_quoted(out, std::string_view(path.native()));
#endif
}

bool render_debug(const Commands& command, TextSink& sink) {
  Renderer renderer(sink);
  renderer.family(command);
  return renderer.ok();
}

bool render_debug(const LiveCommands& command, TextSink& sink) {
  Renderer renderer(sink);
  renderer.family(command);
  return renderer.ok();
}

std::string debug_string(const Commands& command) {
  return to_debug_string(command);
}

std::string debug_string(const LiveCommands& command) {
  return to_debug_string(command);
}

std::string debug_value(const std::string& text) {
  return field_string(text);
}
std::string debug_value(const std::optional<std::string>& text) {
  return field_string(text);
}
std::string debug_value(bool flag) {
  return field_string(flag);
}
std::string debug_value(std::uint64_t number) {
  return field_string(number);
}
std::string debug_value(const std::optional<std::uint64_t>& number) {
  return field_string(number);
}
std::string debug_value(std::uint32_t number) {
  return field_string(number);
}
std::string debug_value(const std::optional<std::filesystem::path>& path) {
  return field_string(path);
}
std::string debug_value(const std::vector<std::string>& items) {
  return field_string(items);
}

void PrintTo(const Commands& command, std::ostream* out) {
  *out << debug_string(command);
}

void PrintTo(const LiveCommands& command, std::ostream* out) {
  *out << debug_string(command);
}

} // namespace ravlet::cli
