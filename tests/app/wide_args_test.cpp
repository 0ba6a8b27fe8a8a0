// UTF-16 words and console text as WTF-8 and back: what each direction makes of well-formed
// text, of unpaired surrogates, and of bytes that are not WTF-8.

#include "app/wide_args.hpp"
#include "app/wtf8_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ravlet::app {
namespace {

using cmdline::wide_to_wtf8;

struct RoundTrip {
  std::string_view what;
  std::u16string_view units;
  std::string_view wtf8;
};

// `\xD800` and the like are single UTF-16 units; each is followed by a character that is no hex
// digit, where a hex escape would run on.
constexpr RoundTrip kRoundTrips[] = {
    {"nothing", u"", ""},
    {"ASCII", u"send", "send"},
    {"two- and three-byte forms",
     u"p\u00e9rche \u65e5\u672c",
     "p\xc3\xa9rche \xe6\x97\xa5\xe6\x9c\xac"},
    {"a surrogate pair: one code point", u"\U0001F99C", "\xf0\x9f\xa6\x9c"},
    {"the first code point a pair holds", u"\U00010000", "\xf0\x90\x80\x80"},
    {"the last code point", u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
    {"a high surrogate alone, at the end", u"x\xD800", "x\xed\xa0\x80"},
    {"a high surrogate alone, before text", u"\xD800y", "\xed\xa0\x80y"},
    {"a low surrogate alone", u"\xDC00.txt", "\xed\xb0\x80.txt"},
    {"low then high: no pair", u"\xDC00\xD800", "\xed\xb0\x80\xed\xa0\x80"},
    {"two highs, then a low: the second pairs",
     u"\xD800\xD83E\xDD9C",
     "\xed\xa0\x80\xf0\x9f\xa6\x9c"},
    {"NUL inside", std::u16string_view(u"a\0b", 3), std::string_view("a\0b", 3)},
};

TEST(WideArgs, UnitsAndWtf8RoundTripBothWays) {
  for (const RoundTrip& row : kRoundTrips) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(wide_to_wtf8(row.units), row.wtf8);
    EXPECT_EQ(wtf8_to_wide<char16_t>(row.wtf8), row.units);
#if WCHAR_MAX <= 0xFFFF
    const std::wstring wide(row.units.begin(), row.units.end());
    EXPECT_EQ(wide_to_wtf8(std::wstring_view(wide)), row.wtf8);
    EXPECT_EQ(wtf8_to_wide<wchar_t>(row.wtf8), wide);
#endif
  }
}

// A word is the view it is given, not the storage behind it: a high surrogate that ends the view
// stays alone even when the storage goes on with a low surrogate.
TEST(WideArgs, AHighSurrogateEndingTheViewDoesNotPairWithWhatFollowsIt) {
  constexpr std::u16string_view storage = u"x\xD83E\xDD9C";
  EXPECT_EQ(wide_to_wtf8(storage.substr(0, 2)), "x\xed\xa0\xbe");
  EXPECT_EQ(wide_to_wtf8(storage), "x\xf0\x9f\xa6\x9c");
}

struct NotWtf8 {
  std::string_view what;
  std::string_view bytes;
  std::u16string_view units;
};

TEST(WideArgs, BytesThatAreNotWtf8BecomeReplacementCharacters) {
  const NotWtf8 cases[] = {
      {"a byte that leads nothing",
       "a\xff"
       "b",
       u"a\uFFFDb"},
      {"a continuation alone", "\x80", u"\uFFFD"},
      {"a byte that leads nothing, then more continuations than any sequence holds",
       "\xff\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80",
       u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a sequence cut short by the end", "\xe3\x81", u"\uFFFD\uFFFD"},
      {"a sequence cut short by ASCII", "\xe3\x81x", u"\uFFFD\uFFFDx"},
      {"an overlong form", "\xc0\x80", u"\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      // Valid surrogate forms each, but a pair has only its four-byte form: not WTF-8, and the
      // way back gives that four-byte form.
      {"an encoded surrogate pair", "\xed\xa0\xbe\xed\xb6\x9c", u"\xD83E\xDD9C"},
  };
  for (const NotWtf8& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(wtf8_to_wide<char16_t>(row.bytes), row.units);
    EXPECT_NE(wide_to_wtf8(row.units), row.bytes);
  }
}

// A console stream decodes its text as it arrives, sequences split anywhere between pieces.
TEST(WideArgs, DecodingInPiecesEqualsDecodingWhole) {
  const std::string text = "p\xc3\xa9rche \xf0\x9f\xa6\x9c \xed\xa0\x80 \xe3\x81x \xff\xc0\x80 end";
  const auto decode = [&](std::size_t first, std::size_t second) {
    std::u32string out;
    const auto emit = [&out](char32_t cp) {
      out.push_back(cp);
    };
    Wtf8Decoder decoder;
    decoder.feed(std::string_view(text).substr(0, first), emit);
    decoder.feed(std::string_view(text).substr(first, second - first), emit);
    decoder.feed(std::string_view(text).substr(second), emit);
    decoder.finish(emit);
    return out;
  };
  const std::u32string whole = decode(text.size(), text.size());
  EXPECT_EQ(whole.substr(0, 8), U"p\u00e9rche \U0001F99C");
  for (std::size_t first = 0; first <= text.size(); ++first) {
    for (std::size_t second = first; second <= text.size(); ++second)
      ASSERT_EQ(decode(first, second), whole) << "split at " << first << " and " << second;
  }
}

// A byte that can begin no sequence is never completed by what follows, so it is shown at once
// rather than held back until the next piece: a prompt that ends in one is shown whole.
TEST(WideArgs, ABrokenByteIsNotHeldForTheNextPiece) {
  std::u32string out;
  Wtf8Decoder decoder;
  decoder.feed("a\xff\x80", [&out](char32_t cp) { out.push_back(cp); });
  EXPECT_EQ(out, U"a\uFFFD\uFFFD");
  decoder.feed("\xe3\x81", [&out](char32_t cp) { out.push_back(cp); });
  EXPECT_EQ(out, U"a\uFFFD\uFFFD"); // a sequence cut short may yet be completed
}

TEST(WideArgs, AWholeArgumentVector) {
  const char16_t* const argv[] = {u"ravlet", u"send", u"x\xD800y", u"\U0001F99C"};
  EXPECT_EQ(wide_args_to_wtf8(4, argv),
            (std::vector<std::string>{"ravlet", "send", "x\xed\xa0\x80y", "\xf0\x9f\xa6\x9c"}));
  EXPECT_EQ(wide_args_to_wtf8(0, argv), std::vector<std::string>{});
}

} // namespace
} // namespace ravlet::app
