/*
 * Turns raw fuzzer bytes into front-end runs and checks each run against an outcome worked out
 * separately. front_end_input decodes the bytes and front_end_bytes encodes them, so both must
 * keep to one layout. check_front_end_contract predicts the status and both streams from the
 * parser and renderer alone, applies the capacities to that prediction, then runs the chosen entry
 * point on memory streams and compares. check_wide_conversions tests the UTF-16 and WTF-8
 * conversions by themselves. A broken property comes back as a message, nullopt means all held.
 */
#include "front_end_properties.hpp"

#include "app/exit_status.hpp"
#include "app/run.hpp"
#include "app/stream.hpp"
#include "app/wide_args.hpp"
#include "app/wtf8_decoder.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cmdline/encoding/utf8.hpp"
#include "ravlet/cmdline/encoding/wtf8.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

namespace ravlet::fuzz {
namespace {

using Failure = std::optional<std::string>;

constexpr std::uint8_t kOutLimited = 1U;
constexpr std::uint8_t kErrLimited = 2U;
constexpr unsigned kEntryShift = 2U;

// What a run must give when its streams have all the room they need.
struct Expected {
  int status;
  std::string out;
  std::string err;
};

Expected expected_outcome(std::span<const std::string> argv) {
  const auto cli = cli::parse_argv(argv);
  if (cli)
    return {app::kExitOk.code, cli::debug_string(*cli->command) + "\n", ""};
  if (cli.error().is_display_request())
    return {app::kExitOk.code, cli.error().rendered(), ""};
  return {app::kExitUsage.code, "", cli.error().rendered()};
}

// Limits `full` to `capacity`; true when it had to be cut.
bool cut_to(std::string& full, std::optional<std::uint16_t> capacity) {
  // An exact fit is not a cut: with a capacity of 5, "hello" stays and gives false, while "hello!"
  // becomes "hello" and gives true.
  if (!capacity || full.size() <= *capacity)
    return false;
  full.resize(*capacity);
  return true;
}

std::string shown(std::string_view text) {
  std::string out;
  cmdline::append_quoted(out, text);
  return out;
}

// Well-formed WTF-8: every sequence decodes (surrogates allowed), and no high surrogate is
// followed by a low one, a pair that has only the four-byte form.
bool is_well_formed_wtf8(std::string_view bytes) {
  bool after_high = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const cmdline::Decoded d = cmdline::decode_utf8(bytes, pos, true);
    // A length of 0 must end the scan, as pos would no longer advance. The bytes ED A0 80 ED B0 80
    // decode to D800 and then DC00, and the second is refused because after_high is set.
    if (d.length == 0 || (after_high && d.code_point >= 0xDC00 && d.code_point <= 0xDFFF))
      return false;
    after_high = d.code_point >= 0xD800 && d.code_point <= 0xDBFF;
    pos += d.length;
  }
  return true;
}

// piece must be at least 1, or the loop never ends on non-empty text. One decoder takes every
// piece, so a sequence split between two feeds relies on the state it keeps.
std::u32string decode_in_pieces(std::string_view bytes, std::size_t piece) {
  std::u32string out;
  const auto emit = [&out](char32_t cp) {
    out.push_back(cp);
  };
  app::Wtf8Decoder decoder;
  for (std::size_t pos = 0; pos < bytes.size(); pos += piece)
    decoder.feed(bytes.substr(pos, piece), emit);
  decoder.finish(emit);
  return out;
}

} // namespace

// The first byte holds the flags, then come the capacities present, output before error, then the
// words separated by zero bytes. For example, 05 03 00 61 00 62 gives an output capacity of 3,
// entry value 1 and the words a and b.
FrontEndInput front_end_input(std::span<const std::uint8_t> bytes) {
  FrontEndInput input;
  if (bytes.empty())
    return input;
  const std::uint8_t flags = bytes.front();
  bytes = bytes.subspan(1);
  const auto capacity = [&bytes]() -> std::uint16_t {
    std::uint16_t value = 0;
    // Low byte first; when the input runs out, the missing bytes count as zero, so a short input
    // is still accepted.
    for (unsigned shift = 0; shift < 16 && !bytes.empty(); shift += 8) {
      value = static_cast<std::uint16_t>(value | (bytes.front() << shift));
      bytes = bytes.subspan(1);
    }
    return value;
  };
  if ((flags & kOutLimited) != 0)
    input.out_capacity = capacity();
  if ((flags & kErrLimited) != 0)
    input.err_capacity = capacity();
  // The remainder maps the 64 values of the upper six bits onto 0 to 2, so every flag byte selects
  // an entry.
  input.entry = static_cast<FrontEndInput::Entry>((flags >> kEntryShift) % 3U);
  // Nothing left means no words at all, while a single zero byte means two empty ones.
  if (bytes.empty())
    return input;
  std::string word;
  for (const std::uint8_t byte : bytes) {
    if (byte == 0) {
      input.words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(static_cast<char>(byte));
    }
  }
  input.words.push_back(std::move(word));
  return input;
}

// Inverse of front_end_input for words without zero bytes, which would be read back as separators.
std::string front_end_bytes(const FrontEndInput& input) {
  std::string bytes;
  bytes += static_cast<char>((input.out_capacity ? kOutLimited : 0U) |
                             (input.err_capacity ? kErrLimited : 0U) |
                             (static_cast<unsigned>(input.entry) << kEntryShift));
  for (const auto& capacity : {input.out_capacity, input.err_capacity}) {
    if (capacity) {
      bytes += static_cast<char>(*capacity & 0xFFU);
      bytes += static_cast<char>(*capacity >> 8U);
    }
  }
  for (std::size_t i = 0; i < input.words.size(); ++i) {
    if (i > 0)
      bytes += '\0';
    bytes += input.words[i];
  }
  return bytes;
}

std::optional<std::string> check_front_end_contract(const FrontEndInput& input) {
  // The words as the parser will see them: through UTF-16, bytes that are not WTF-8 are lost.
  std::vector<std::string> argv{"ravlet"};
  std::vector<std::u16string> wide{u"ravlet"};
  for (const std::string& word : input.words) {
    if (input.entry == FrontEndInput::Entry::Utf16) {
      wide.push_back(app::wtf8_to_wide<char16_t>(word));
      argv.push_back(cmdline::wide_to_wtf8(std::u16string_view(wide.back())));
    } else {
      argv.push_back(word);
    }
  }

  Expected expected = expected_outcome(argv);
  // Checked before the cuts below, since a capacity of 0 may rightly leave a stream empty.
  if (expected.status == app::kExitOk.code && expected.out.empty())
    return "success prints nothing";
  if (expected.status == app::kExitUsage.code && expected.err.empty())
    return "a parse error prints nothing";
  // Output is cut first because its failure adds a line to standard error, which may then be cut
  // in turn: with capacities 0 and 10, a successful parse leaves "error: can" there.
  if (cut_to(expected.out, input.out_capacity)) {
    expected.status = app::kExitOutput.code;
    expected.err += "error: cannot write to standard output: No space left on device\n";
  }
  if (cut_to(expected.err, input.err_capacity))
    expected.status = app::kExitOutput.code;

  app::MemoryStream out(input.out_capacity.value_or(std::numeric_limits<std::size_t>::max()));
  app::MemoryStream err(input.err_capacity.value_or(std::numeric_limits<std::size_t>::max()));
  int status = 0;
  switch (input.entry) {
  case FrontEndInput::Entry::Views: {
    const std::vector<std::string_view> views(argv.begin(), argv.end());
    status = app::run(views, out, err);
    break;
  }
  case FrontEndInput::Entry::CStrings: {
    // The pointers borrow from argv, which must not change until the run returns. Words made by
    // front_end_input hold no zero byte, so c_str loses nothing of them.
    std::vector<const char*> pointers;
    for (const std::string& word : argv)
      pointers.push_back(word.c_str());
    status = app::run(static_cast<int>(pointers.size()), pointers.data(), out, err);
    break;
  }
  case FrontEndInput::Entry::Utf16: {
    std::vector<const char16_t*> pointers;
    for (const std::u16string& word : wide)
      pointers.push_back(word.c_str());
    status = app::run_wide(static_cast<int>(pointers.size()), pointers.data(), out, err);
    break;
  }
  }

  if (status != expected.status) {
    return "exit status " + std::to_string(status) + ", expected " +
           std::to_string(expected.status) + "; standard error " + shown(err.text());
  }
  if (out.text() != expected.out)
    return "standard output " + shown(out.text()) + ", expected " + shown(expected.out);
  if (err.text() != expected.err)
    return "standard error " + shown(err.text()) + ", expected " + shown(expected.err);
  return std::nullopt;
}

std::optional<std::string> check_wide_conversions(std::span<const std::uint8_t> bytes) {
  std::u16string units;
  // Low byte first; an odd last byte is left out here but still takes part in the text checks
  // below.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8U)));
  const std::string from_units = cmdline::wide_to_wtf8(std::u16string_view(units));
  if (!is_well_formed_wtf8(from_units))
    return "wide_to_wtf8 gives ill-formed WTF-8 " + shown(from_units);
  if (app::wtf8_to_wide<char16_t>(from_units) != units)
    return "UTF-16 units do not survive WTF-8 and back: " + shown(from_units);

  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::u16string wide = app::wtf8_to_wide<char16_t>(text);
  const std::string again = cmdline::wide_to_wtf8(std::u16string_view(wide));
  const bool well_formed = is_well_formed_wtf8(text);
  if (well_formed && again != text)
    return "well-formed WTF-8 does not survive UTF-16 and back: " + shown(text);
  // Ill-formed bytes have no UTF-16 form that leads back to them, so an unchanged result is a
  // failure too.
  if (!well_formed && again == text)
    return "ill-formed WTF-8 survives UTF-16 and back unchanged: " + shown(text);
  if (!is_well_formed_wtf8(again))
    return "WTF-8 from UTF-16 is ill-formed: " + shown(again);

  const std::u32string whole = decode_in_pieces(text, std::max<std::size_t>(text.size(), 1));
  // Pieces of 1 split a multi-byte sequence at each inner boundary; the other sizes move the cuts
  // around, and none may change the result.
  for (const std::size_t piece : {1U, 2U, 3U, 5U}) {
    if (decode_in_pieces(text, piece) != whole)
      return "decoding in pieces of " + std::to_string(piece) + " differs on " + shown(text);
  }
  return std::nullopt;
}

} // namespace ravlet::fuzz
