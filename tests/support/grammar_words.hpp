#pragma once

// The words of a command tree that a user may see, and those that must stay out of sight, for
// tests that check what generated texts reveal.

#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/spelling.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace ravlet::testing {

/// The words of `text`: runs of letters, digits, '-' and '_'.
inline std::set<std::string> words_of(std::string_view text) {
  std::set<std::string> out;
  std::string word;
  for (const char c : text) {
    const bool part = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    if (part) {
      word += c;
    } else if (!word.empty()) {
      out.insert(word);
      word.clear();
    }
  }
  if (!word.empty())
    out.insert(word);
  return out;
}

namespace detail {

inline void add_visible_words(const cmdline::Command& command, std::set<std::string>& out) {
  out.merge(words_of(command.name()));
  out.merge(words_of(command.about()));
  for (const cmdline::Arg& arg : command.args()) {
    out.merge(words_of(arg.id));
    out.merge(words_of(arg.help));
    out.merge(words_of(arg.long_name));
    out.merge(words_of(arg.value_name));
  }
  for (const cmdline::Command& sub : command.subcommands()) {
    if (!sub.is_hidden())
      add_visible_words(sub, out);
  }
}

inline void add_secret_names(const cmdline::Command& command, std::set<std::string>& out) {
  for (const std::string_view alias : command.aliases())
    out.emplace(alias);
  for (const cmdline::Command& sub : command.subcommands()) {
    if (sub.is_hidden()) {
      out.emplace(sub.name());
      for (const cmdline::Arg& arg : sub.args()) {
        if (arg.is_positional())
          continue;
        std::string flag;
        cmdline::append_long_flag(flag, arg);
        out.insert(flag.substr(2));
      }
    }
    add_secret_names(sub, out);
  }
}

} // namespace detail

/// Names that no generated text may show: hidden commands, their options' names and every
/// alias. A name that also appears among the visible words (a visible command of the same name
/// elsewhere, a word of a help text) cannot be told apart and is left out.
inline std::set<std::string> secret_names(const cmdline::Command& root) {
  std::set<std::string> visible;
  detail::add_visible_words(root, visible);
  std::set<std::string> secret;
  detail::add_secret_names(root, secret);
  std::erase_if(secret, [&](const std::string& name) { return visible.contains(name); });
  return secret;
}

} // namespace ravlet::testing
