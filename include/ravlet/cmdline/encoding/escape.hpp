#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// The one escaping of text shown to a person, shared by the debug rendering of records and by
// every input word an error message quotes, so that both read alike and neither ever passes a
// control character or an invalid byte to a terminal.
//
// `"` `\` tab CR LF and NUL are written as \" \\ \t \r \n \0; any other control, format,
// separator (except the space), surrogate, private-use, unassigned or combining character as
// \u{hex} (lower-case digits, no padding); a byte that begins no valid UTF-8 sequence as \xNN;
// everything else as its own UTF-8 bytes.
namespace ravlet::cmdline {

/// Appends one character escaped; a lone surrogate (from a Windows path) shows as \u{d800}.
void append_escaped_char(std::string& out, char32_t cp);

/// Appends `text` escaped character by character, stopping before the first character whose
/// escape would make the appended part longer than `max_bytes`. Returns how many bytes of
/// `text` were shown, so that `text.size()` means all of it.
std::size_t append_escaped(std::string& out,
                           std::string_view text,
                           std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

} // namespace ravlet::cmdline
