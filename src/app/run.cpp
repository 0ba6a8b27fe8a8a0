#include "app/run.hpp"

#include "app/completion.hpp"
#include "app/exit_status.hpp"
#include "app/wide_args.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cmdline/model/mismatch.hpp"

#include <cwchar>
#include <new>
#include <string>
#include <vector>

namespace ravlet::app {
namespace {

constexpr std::string_view kOutOfMemory = "error: out of memory\n";
constexpr const char* kNoSubcommand = "a command line was parsed without a subcommand";
constexpr std::string_view kCannotWriteOutput = "error: cannot write to standard output: ";

// Help and errors take the layout of the stream they go to: its terminal's width and style.
void write_laid_out(Stream& stream, const cli::ParseError& error) {
  const cmdline::Layout layout = stream.layout();
  if (layout.width >= cmdline::kMaxLineWidth && !layout.styled)
    stream.write(error.rendered());
  else
    stream.write(error.render(layout));
}

int respond(std::span<const std::string_view> args, Stream& out, Stream& err) {
  if (const char* shell = completion_request())
    return answer_completion(shell, args, out, err);
  const auto cli = cli::parse_argv(args);
  if (!cli) {
    const cli::ParseError& error = cli.error();
    if (error.is_display_request()) {
      write_laid_out(out, error);
      return kExitOk.code;
    }
    write_laid_out(err, error);
    return kExitUsage.code;
  }
  // The root shows its help when given nothing, so a record without a command means the grammar
  // and the records disagree.
  if (!cli->command)
    throw cmdline::DefinitionMismatch(kNoSubcommand);
  // The record is rendered piece by piece straight into the stream, never held whole.
  cli::render_debug(*cli->command, out);
  out.write("\n");
  return kExitOk.code;
}

// The status says what went wrong first, except that a failed write always shows: a caller
// must never take lost output for success.
int finish(int status, Stream& out, Stream& err) noexcept {
  if (!out.finish()) {
    err.write(kCannotWriteOutput);
    err.write(out.failure());
    err.write("\n");
  }
  const bool err_written = err.finish();
  return out.failed() || !err_written ? kExitOutput.code : status;
}

template <class Body>
int guarded(Body body, Stream& out, Stream& err) noexcept {
  int status = kExitOk.code;
  try {
    status = body();
  } catch (const std::bad_alloc&) {
    // Unwinding has given back what the parse held; the message needs no memory of its own.
    out.discard();
    err.discard();
    err.write(kOutOfMemory);
    status = kExitMemory.code;
  } catch (const cmdline::DefinitionMismatch& defect) {
    out.discard();
    err.write(defect.what());
    err.write("\n");
    status = kExitSoftware.code;
  }
  return finish(status, out, err);
}

} // namespace

int run(std::span<const std::string_view> args, Stream& out, Stream& err) noexcept {
  return guarded([&] { return respond(args, out, err); }, out, err);
}

int run(int argc, const char* const* argv, Stream& out, Stream& err) noexcept {
  return guarded(
      [&] {
        const std::vector<std::string_view> args(argv, argv + argc);
        return respond(args, out, err);
      },
      out,
      err);
}

template <class Unit>
int run_wide(int argc, const Unit* const* argv, Stream& out, Stream& err) noexcept {
  return guarded(
      [&] {
        const std::vector<std::string> words = wide_args_to_wtf8(argc, argv);
        const std::vector<std::string_view> args(words.begin(), words.end());
        return respond(args, out, err);
      },
      out,
      err);
}

template int run_wide(int, const char16_t* const*, Stream&, Stream&) noexcept;
#if WCHAR_MAX <= 0xFFFF
template int run_wide(int, const wchar_t* const*, Stream&, Stream&) noexcept;
#endif

} // namespace ravlet::app
