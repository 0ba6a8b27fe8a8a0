#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Command-line words are UTF-8 extended to carry unpaired surrogates (WTF-8) on Windows, where
// they come from UTF-16 that need not be well formed; elsewhere they are the bytes as given.
namespace cmdline {

/// A path from a command-line word: on Windows the word's UTF-16 units, elsewhere its bytes.
[[nodiscard]] std::filesystem::path path_from_bytes(std::string_view bytes);
/// The command-line word for a path: the inverse of path_from_bytes.
[[nodiscard]] std::string path_to_bytes(const std::filesystem::path& path);

#ifdef _WIN32
/// UTF-16 text as UTF-8, an unpaired surrogate carried through as its three-byte (WTF-8) form
/// so that nothing is lost: text arguments then reject it while paths keep it.
[[nodiscard]] std::string wide_to_wtf8(std::wstring_view wide);
#endif

} // namespace cmdline
