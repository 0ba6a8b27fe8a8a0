// The subcommands of `live`.

#include "grammar_test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

// Rows spell out only the fields that differ from their empty values.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ravlet::cli::testing {
namespace {

// These records belong to the family nested under `live`, so each expected one goes through live()
// instead of standing alone as the root's own records do. A row thus covers both levels: the root
// has to pick `live`, and `live` has to pick the right record with the right fields.
TEST(GrammarLive, CommandLinesGiveTheirRecords) {
  using L = LiveCommands;
  // Options may stand before, between or after the positionals, which fill in order from the words
  // left over. In "-m", "all done now", "myid", "yes" the option takes the single word after it,
  // spaces included, then "myid" becomes id and "yes" becomes has_psyche. An empty value is still
  // a value: `--message ""` gives a message that is present and empty, unlike a signoff without
  // the option. For amend-signoff the list may be empty, and it starts at the first message word,
  // not at self_id, so in "doyle", "note", "--all" the flag is kept as text.
  const std::vector<ParseCase> cases = {
      // a period that is not given stays absent, never zero
      {{"live", "start", "waffle"}, live(L::Start{.id = "waffle"})},
      {{"live", "start", "waffle", "--period", "600"},
       live(L::Start{.id = "waffle", .period = 600})},
      {{"live", "start", "--period", "0", "doyle"}, live(L::Start{.id = "doyle", .period = 0})},
      {{"live", "start", "doyle", "--period", "+60"}, live(L::Start{.id = "doyle", .period = 60})},
      {{"live", "start", "doyle", "--period", "18446744073709551615"},
       live(L::Start{.id = "doyle", .period = 18446744073709551615U})},
      // "help" is only a subcommand of the root and of `live`; below them it is a plain word
      {{"live", "start", "help"}, live(L::Start{.id = "help"})},

      {{"live", "stop"}, live(L::Stop{})},
      {{"live", "stop", "myid"}, live(L::Stop{.id = "myid"})},
      {{"live", "stop", "--all"}, live(L::Stop{.all = true})},

      {{"live", "list"}, live(L::List{})},
      {{"live", "list", "--all", "--here", "--verbose"},
       live(L::List{.all = true, .here = true, .verbose = true})},
      {{"live", "list", "--offline"}, live(L::List{.offline = true})},

      {{"live", "commune"}, live(L::Commune{})},
      {{"live", "commune", "selfid"}, live(L::Commune{.self_id = "selfid"})},

      {{"live", "pulse-wait", "120"}, live(L::PulseWait{.seconds = 120})},
      {{"live", "pulse-wait", "0"}, live(L::PulseWait{.seconds = 0})},
      {{"live", "pulse-wait", "18446744073709551615"},
       live(L::PulseWait{.seconds = 18446744073709551615U})},

      {{"live", "list-psyches"}, live(L::ListPsyches{})},
      {{"live", "psyche-download"}, live(L::PsycheDownload{})},
      {{"live", "psyche-download", "selfid"}, live(L::PsycheDownload{.self_id = "selfid"})},
      {{"live", "clear-psyche"}, live(L::ClearPsyche{})},
      {{"live", "clear-psyche", "selfid"}, live(L::ClearPsyche{.self_id = "selfid"})},
      {{"live", "suppress-drift", "me", "proj"},
       live(L::SuppressDrift{.self_id = "me", .project = "proj"})},

      {{"live", "revive", "myid"}, live(L::Revive{.id = "myid"})},
      {{"live", "revive", "myid", "--period", "300"}, live(L::Revive{.id = "myid", .period = 300})},
      {{"live", "boot-spine", "spine"}, live(L::BootSpine{.id = "spine"})},

      // signoff: -m and --message fill the one optional message; has_psyche is positional
      {{"live", "signoff", "myid"}, live(L::Signoff{.id = "myid"})},
      {{"live", "signoff", "myid", "-m", "done"},
       live(L::Signoff{.id = "myid", .message = "done"})},
      {{"live", "signoff", "myid", "--message", "done"},
       live(L::Signoff{.id = "myid", .message = "done"})},
      {{"live", "signoff", "myid", "yes"}, live(L::Signoff{.id = "myid", .has_psyche = "yes"})},
      {{"live", "signoff", "-m", "all done now", "myid", "yes"},
       live(L::Signoff{.id = "myid", .has_psyche = "yes", .message = "all done now"})},
      {{"live", "signoff", "myid", "--message", ""}, live(L::Signoff{.id = "myid", .message = ""})},

      // amend-signoff: a trailing list; after its first word every word belongs to it
      {{"live", "amend-signoff", "doyle"}, live(L::AmendSignoff{.self_id = "doyle"})},
      {{"live", "amend-signoff", "doyle", "extra", "work", "done"},
       live(L::AmendSignoff{.self_id = "doyle", .message = {"extra", "work", "done"}})},
      {{"live", "amend-signoff", "doyle", "note", "--all"},
       live(L::AmendSignoff{.self_id = "doyle", .message = {"note", "--all"}})},
      {{"live", "amend-signoff", "doyle", "note", "-m", "x", "--help", "--"},
       live(L::AmendSignoff{.self_id = "doyle", .message = {"note", "-m", "x", "--help", "--"}})},

      {{"live", "fork", "a", "b"}, live(L::Fork{.src = "a", .new_id = "b"})},
      {{"live", "fork", "--period", "90", "a", "b"},
       live(L::Fork{.src = "a", .new_id = "b", .period = 90})},

      {{"live", "pick-spec"}, live(L::PickSpec{})},
      {{"live", "pick-spec", "--resolve", "name"}, live(L::PickSpec{.resolve = "name"})},
  };
  // Optional arguments appear both left out and given, so a default that replaced an absent value
  // would show as a different record. A new optional field needs both kinds of row, and a new
  // number needs its largest value as well, because the table of rejected lines covers only what
  // lies beyond it.
  expect_records(cases);
}

// Options belong to the one subcommand that declares them, and several rows borrow one from a
// neighbour to prove it: `boot-spine` refuses the --period that `revive` takes, `list-psyches`
// refuses the --all of `list`, and `amend-signoff` refuses the -m of `signoff`. Adding such an
// option to one of these commands turns its row into a failure.
TEST(GrammarLive, BadCommandLinesEndWithTheirErrorKind) {
  // Most rows are complete apart from one mistake, so the kind can come only from that. In
  // "start", "a", "--period", "-60" the word after the option begins with a dash and is reported
  // as unexpected, not as a rejected number or a missing value. The UTF-8 rows break the encoding
  // in different ways: \xFF can never occur, \xC3 lacks its second byte, \x80 is a continuation
  // byte with nothing before it, \xED\xA0\x80 encodes a surrogate, and \xF8 would begin a
  // five-byte form that UTF-8 does not have.
  const std::vector<RejectCase> cases = {
      // required positionals
      {{"live", "start"}, ErrorKind::RequiredArgumentMissing},
      {{"live", "start", "--period", "5"}, ErrorKind::RequiredArgumentMissing},
      {{"live", "revive"}, ErrorKind::RequiredArgumentMissing},
      {{"live", "boot-spine"}, ErrorKind::RequiredArgumentMissing},
      {{"live", "signoff"}, ErrorKind::RequiredArgumentMissing},
      {{"live", "signoff", "-m", "done"}, ErrorKind::RequiredArgumentMissing},
      {{"live", "pulse-wait"}, ErrorKind::RequiredArgumentMissing},
      {{"live", "suppress-drift", "me"}, ErrorKind::RequiredArgumentMissing},
      {{"live", "amend-signoff"}, ErrorKind::RequiredArgumentMissing},
      {{"live", "fork", "a"}, ErrorKind::RequiredArgumentMissing},

      // undeclared positionals, options and flags
      {{"live", "start", "a", "b"}, ErrorKind::UnexpectedArgument},
      {{"live", "start", "a", "--all"}, ErrorKind::UnexpectedArgument},
      {{"live", "stop", "a", "b"}, ErrorKind::UnexpectedArgument},
      {{"live", "list", "x"}, ErrorKind::UnexpectedArgument},
      {{"live", "list-psyches", "x"}, ErrorKind::UnexpectedArgument},
      {{"live", "list-psyches", "--all"}, ErrorKind::UnexpectedArgument},
      {{"live", "commune", "a", "b"}, ErrorKind::UnexpectedArgument},
      {{"live", "pulse-wait", "1", "2"}, ErrorKind::UnexpectedArgument},
      {{"live", "suppress-drift", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"live", "boot-spine", "a", "--period", "5"}, ErrorKind::UnexpectedArgument},
      {{"live", "signoff", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"live", "fork", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"live", "pick-spec", "name"}, ErrorKind::UnexpectedArgument},
      {{"live", "pick-spec", "-r", "name"}, ErrorKind::UnexpectedArgument},
      // before its first message word amend-signoff still reads options
      {{"live", "amend-signoff", "doyle", "--all"}, ErrorKind::UnexpectedArgument},
      {{"live", "amend-signoff", "doyle", "-m", "note"}, ErrorKind::UnexpectedArgument},

      // an option without its value
      {{"live", "start", "a", "--period"}, ErrorKind::EmptyOrMissingValue},
      {{"live", "signoff", "a", "-m"}, ErrorKind::EmptyOrMissingValue},
      {{"live", "signoff", "a", "--message"}, ErrorKind::EmptyOrMissingValue},
      {{"live", "pick-spec", "--resolve"}, ErrorKind::EmptyOrMissingValue},

      // numbers: unsigned 64-bit decimal only
      {{"live", "pulse-wait", "soon"}, ErrorKind::ValueRejected},
      {{"live", "pulse-wait", "1.5"}, ErrorKind::ValueRejected},
      {{"live", "pulse-wait", ""}, ErrorKind::ValueRejected},
      {{"live", "pulse-wait", "18446744073709551616"}, ErrorKind::ValueRejected},
      {{"live", "pulse-wait", "-1"}, ErrorKind::UnexpectedArgument},
      {{"live", "start", "a", "--period", "ten"}, ErrorKind::ValueRejected},
      {{"live", "start", "a", "--period", "18446744073709551616"}, ErrorKind::ValueRejected},
      {{"live", "start", "a", "--period", "-60"}, ErrorKind::UnexpectedArgument},
      {{"live", "revive", "a", "--period", "2.5"}, ErrorKind::ValueRejected},
      {{"live", "fork", "a", "b", "--period", "1e3"}, ErrorKind::ValueRejected},

      // --offline and --all, either way round
      {{"live", "list", "--offline", "--all"}, ErrorKind::ConflictingArguments},
      {{"live", "list", "--all", "--offline"}, ErrorKind::ConflictingArguments},

      // text must be UTF-8, the message words included
      {{"live", "start", "\xFF"}, ErrorKind::NotUtf8},
      {{"live", "commune", "\xC3"}, ErrorKind::NotUtf8},
      {{"live", "suppress-drift", "me", "\xED\xA0\x80"}, ErrorKind::NotUtf8},
      {{"live", "signoff", "myid", "-m", "\xFF"}, ErrorKind::NotUtf8},
      {{"live", "amend-signoff", "doyle", "ok", "\xFF"}, ErrorKind::NotUtf8},
      {{"live", "fork", "a", "\x80"}, ErrorKind::NotUtf8},
      {{"live", "pick-spec", "--resolve", "\xF8\x88\x80\x80\x80"}, ErrorKind::NotUtf8},
  };
  // The conflict rows need both orders because a check made only when one of the two flags is read
  // could miss the other order. `list` accepts --all together with --here and --verbose, so the
  // refusal belongs to the pair --offline and --all, not to combining flags as such.
  expect_errors(cases);
}

} // namespace
} // namespace ravlet::cli::testing
