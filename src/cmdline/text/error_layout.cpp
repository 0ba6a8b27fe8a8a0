#include "cmdline/text/error_layout.hpp"

#include "cmdline/text/text_writer.hpp"
#include "cmdline/text/usage.hpp"
#include "ravlet/cmdline/text/messages.hpp"

namespace ravlet::cmdline::detail {
namespace {

// A sentence goes on under its own first word; the plain layout, the text of files and pipes,
// keeps each sentence on one line.
void write_sentence(TextWriter& writer, const MarkedText& text, const Layout& layout) {
  if (is_plain(layout))
    writer.put(text);
  else
    writer.wrapped(text, writer.column());
}

} // namespace

std::string render_failure(const MarkedText& message,
                           const UsageLine& usage,
                           const MarkedText& tip,
                           const Layout& layout) {
  std::string out;
  TextWriter writer(out, layout);
  writer.put(messages::kErrorLead, Style::Error);
  writer.put(" ");
  write_sentence(writer, message, layout);
  if (usage.names.empty()) {
    writer.put("\n");
    return out;
  }
  if (!tip.text.empty()) {
    writer.put("\n\n  ");
    writer.put(messages::kTipLead, Style::Tip);
    writer.put(" ");
    write_sentence(writer, tip, layout);
  }
  writer.put("\n\n");
  write_usage(writer, usage);
  writer.put("\n\n");
  write_sentence(writer, messages::help_hint(), layout);
  writer.put("\n");
  return out;
}

} // namespace ravlet::cmdline::detail
