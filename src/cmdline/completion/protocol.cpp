/*
 * Turns a completion into the answer a shell script reads: a keyword line, then, for words, one
 * offer a line in that shell's form.
 */
#include "ravlet/cmdline/completion/protocol.hpp"

#include <algorithm>

namespace ravlet::cmdline {
namespace {

// Texts shown beside an offer stay on one line.
std::string one_line(std::string_view text) {
  std::string out(text);
  std::ranges::replace(out, '\n', ' ');
  std::ranges::replace(out, '\t', ' ');
  std::ranges::replace(out, '\r', ' ');
  return out;
}

} // namespace

std::string render_offers(const Completion& completion, Shell shell) {
  // File names win: any words in the completion are then dropped.
  switch (completion.files) {
  case FileOffer::Word:
    return completion.directories ? "dirs\n" : "files\n";
  case FileOffer::AfterEquals:
    return completion.directories ? "dirs=\n" : "files=\n";
  case FileOffer::None:
    break;
  }
  std::string out = "words\n";
  for (const Offer& offer : completion.words) {
    if (shell == Shell::Zsh) {
      for (const char c : offer.text) {
        // Zsh ends the name at the first unescaped colon, so "a:b" described as "x" becomes
        // "a\:b:x".
        if (c == ':')
          out += '\\';
        out += c;
      }
    } else {
      out += offer.text;
    }
    // Bash would insert a description along with the word, so it gets the text alone.
    if (shell != Shell::Bash && !offer.description.empty())
      out.append(shell == Shell::Zsh ? ":" : "\t").append(one_line(offer.description));
    out += '\n';
  }
  return out;
}

} // namespace ravlet::cmdline
