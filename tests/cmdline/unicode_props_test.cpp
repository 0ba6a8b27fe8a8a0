/*
 * Checks two code point predicates, is_printable and is_grapheme_extend, against expected values
 * written out by hand. One table samples single points, largely at the edges where a
 * classification changes, and the other sweeps whole blocks to catch a wrong point between those
 * samples. The two tests share no state and can run in any order. Both label their failures
 * through code_point_label(), so a report names the code point or block together with the reason
 * for its row.
 */
#include "ravlet/cmdline/encoding/unicode_props.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using ravlet::cmdline::detail::is_grapheme_extend;
using ravlet::cmdline::detail::is_printable;

// <format> is not available in every standard library this project builds against.
std::string code_point_label(char32_t cp) {
  // The longest label comes from the largest char32_t: "U+FFFFFFFF" is 10 characters and a
  // terminator, so 16 bytes leave room to spare.
  char buf[16];
  // %X expects an unsigned int, so the value is converted explicitly before it goes through the
  // variable arguments. Short values are padded to four digits, as in U+0041 for 0x41, and longer
  // ones are written in full.
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(static_cast<std::uint32_t>(cp)));
  return buf;
}

// The two expectations are independent, and the table holds all four combinations: U+0021 is
// printable and does not extend, U+0300 is both, U+200C extends without being printable, and
// U+0000 is neither. A new row therefore needs both values looked up, not one derived from the
// other. `why` takes no part in the checks and is used for the failure trace.
struct PointCase {
  char32_t cp;
  bool printable;
  bool grapheme_extend;
  std::string_view why;
};

// Points sit on both sides of table range edges so that off-by-one errors in the generator's
// merging or in the binary search show up, plus the category corner cases that are easy to
// misclassify (space vs. other Zs, Cf marks, Mc/Lm code points that still extend).
constexpr PointCase kPoints[] = {
    {0x0000, false, false, "NUL, first code point, first table range"},
    {0x001F, false, false, "last C0 control"},
    {0x0020, true, false, "SPACE is the one printable Zs"},
    {0x0021, true, false, "first ASCII punctuation"},
    {0x007E, true, false, "last printable ASCII"},
    {0x007F, false, false, "DEL"},
    {0x0085, false, false, "NEL, C1 control"},
    {0x009F, false, false, "last C1 control"},
    {0x00A0, false, false, "NO-BREAK SPACE is Zs, merged with the C1 range"},
    {0x00A1, true, false, "just after NBSP"},
    {0x00AC, true, false, "just before SOFT HYPHEN"},
    {0x00AD, false, false, "SOFT HYPHEN is Cf"},
    {0x00AE, true, false, "just after SOFT HYPHEN"},
    {0x02FF, true, false, "modifier letter just before the combining block"},
    {0x0300, true, true, "first combining diacritic"},
    {0x036F, true, true, "last combining diacritic"},
    {0x0370, true, false, "Greek letter just after the combining block"},
    {0x0377, true, false, "assigned, just before a gap"},
    {0x0378, false, false, "unassigned"},
    {0x0379, false, false, "unassigned, end of the gap"},
    {0x037A, true, false, "assigned, just after the gap"},
    {0x0489, true, true, "enclosing mark (Me) extends"},
    {0x048A, true, false, "letter after the enclosing marks"},
    {0x0600, false, false, "ARABIC NUMBER SIGN is Cf"},
    {0x0903, true, false, "spacing mark (Mc) that does not extend"},
    {0x09BE, true, true, "spacing mark (Mc) listed in Other_Grapheme_Extend"},
    {0x180E, false, false, "MONGOLIAN VOWEL SEPARATOR is Cf"},
    {0x1FFE, true, false, "last Greek Extended letter"},
    {0x1FFF, false, false, "unassigned, merged with the following spaces"},
    {0x2000, false, false, "EN QUAD is Zs"},
    {0x200A, false, false, "HAIR SPACE is Zs"},
    {0x200B, false, false, "ZERO WIDTH SPACE is Cf"},
    {0x200C, false, true, "ZWNJ is Cf but extends"},
    // ZWJ has its own grapheme-break class; it is not in Grapheme_Extend in this data.
    {0x200D, false, false, "ZERO WIDTH JOINER is Cf"},
    {0x2010, true, false, "HYPHEN, just after the format controls"},
    {0x2027, true, false, "HYPHENATION POINT"},
    {0x2028, false, false, "LINE SEPARATOR is Zl"},
    {0x2029, false, false, "PARAGRAPH SEPARATOR is Zp"},
    {0x202F, false, false, "NARROW NO-BREAK SPACE is Zs"},
    {0x2030, true, false, "PER MILLE SIGN"},
    {0x205F, false, false, "MEDIUM MATHEMATICAL SPACE is Zs"},
    {0x2060, false, false, "WORD JOINER is Cf"},
    {0x20DD, true, true, "COMBINING ENCLOSING CIRCLE"},
    {0x3000, false, false, "IDEOGRAPHIC SPACE is Zs"},
    {0x3001, true, false, "IDEOGRAPHIC COMMA"},
    {0x3099, true, true, "combining kana voiced mark"},
    {0x3400, true, false, "first CJK Extension A (range pair)"},
    {0x4DBF, true, false, "last CJK Extension A (range pair)"},
    {0x4E00, true, false, "first CJK Unified Ideograph (range pair)"},
    {0x6C34, true, false, "CJK ideograph inside the range pair"},
    {0x9FFF, true, false, "last CJK Unified Ideograph (range pair)"},
    {0xAC00, true, false, "first Hangul syllable (range pair)"},
    {0xB098, true, false, "Hangul syllable inside the range pair"},
    {0xD7A3, true, false, "last Hangul syllable (range pair)"},
    {0xD7A4, false, false, "unassigned after Hangul syllables"},
    {0xD7AF, false, false, "unassigned, end of gap"},
    {0xD7B0, true, false, "Hangul Jamo Extended-B"},
    {0xD7FB, true, false, "last assigned code point before surrogates"},
    {0xD7FC, false, false, "unassigned, start of the merged surrogate/private-use range"},
    {0xD800, false, false, "first surrogate"},
    {0xDBFF, false, false, "last high surrogate"},
    {0xDC00, false, false, "first low surrogate"},
    {0xDFFF, false, false, "last surrogate"},
    {0xE000, false, false, "first private use"},
    {0xF8FF, false, false, "last private use"},
    {0xF900, true, false, "CJK compatibility ideograph after private use"},
    {0xFE00, true, true, "VARIATION SELECTOR-1"},
    {0xFE0F, true, true, "VARIATION SELECTOR-16 (emoji presentation)"},
    {0xFE10, true, false, "just after the variation selectors"},
    {0xFEFF, false, false, "BYTE ORDER MARK is Cf"},
    {0xFF9E, true, true, "halfwidth voiced mark is Lm but extends"},
    {0xFFF9, false, false, "INTERLINEAR ANNOTATION ANCHOR is Cf"},
    {0xFFFC, true, false, "OBJECT REPLACEMENT CHARACTER"},
    {0xFFFD, true, false, "REPLACEMENT CHARACTER"},
    {0xFFFE, false, false, "noncharacter (Cn)"},
    {0xFFFF, false, false, "noncharacter, end of the BMP"},
    {0x10000, true, false, "first supplementary code point"},
    {0x1D165, true, true, "MUSICAL SYMBOL COMBINING STEM is Mc but extends"},
    {0x1F3FB, true, false, "emoji skin-tone modifier is Sk, not Grapheme_Extend"},
    {0x1F600, true, false, "GRINNING FACE"},
    {0x20000, true, false, "first CJK Extension B (range pair in plane 2)"},
    {0x2A6DF, true, false, "last CJK Extension B"},
    {0x2A6E0, false, false, "unassigned after CJK Extension B"},
    {0xE0001, false, false, "LANGUAGE TAG is Cf and does not extend"},
    {0xE0020, false, true, "TAG SPACE is Cf but extends"},
    {0xE007F, false, true, "CANCEL TAG, last extending tag"},
    {0xE0080, false, false, "unassigned after the tags"},
    {0xE0100, true, true, "VARIATION SELECTOR-17"},
    {0xE01EF, true, true, "VARIATION SELECTOR-256, last Grapheme_Extend code point"},
    {0xE01F0, false, false, "unassigned, start of the final non-printable range"},
    {0xF0000, false, false, "plane 15 private use"},
    {0x10FFFD, false, false, "last private use"},
    {0x10FFFF, false, false, "last code point is a noncharacter (Cn)"},
    {0x110000, false, false, "just beyond the code space"},
    {0x7FFFFFFF, false, false, "far beyond the code space"},
    {0xFFFFFFFF, false, false, "largest char32_t"},
};

TEST(UnicodePropsTest, ClassifiesIndividualCodePoints) {
  // The last rows lie above U+10FFFF, up to 0xFFFFFFFF, so both predicates have to accept any
  // char32_t and answer false there rather than treat the argument as a valid code point.
  for (const auto& c : kPoints) {
    SCOPED_TRACE(code_point_label(c.cp) + " (" + std::string(c.why) + ")");
    // EXPECT rather than ASSERT lets the second predicate and the remaining rows still be checked
    // after a mismatch, so one run shows every row that is wrong.
    EXPECT_EQ(is_printable(c.cp), c.printable);
    EXPECT_EQ(is_grapheme_extend(c.cp), c.grapheme_extend);
  }
}

// Both ends are inclusive. `first` must not exceed `last`, or the sweep runs zero times and the
// row passes without checking anything. `last` must stay below 0xFFFFFFFF, because the loop
// counter would wrap to 0 after that value and never leave the range.
struct SpanCase {
  char32_t first;
  char32_t last;
  bool printable;
  bool grapheme_extend;
  std::string_view why;
};

// Every code point in each span must agree, so a hole punched into a large block (for example
// by mishandling the First/Last pairs in UnicodeData.txt) fails even where the point table above
// happens not to sample.
constexpr SpanCase kSpans[] = {
    {0x0000, 0x001F, false, false, "C0 controls"},
    {0x0021, 0x007E, true, false, "printable ASCII"},
    {0x007F, 0x009F, false, false, "DEL and C1 controls"},
    {0x0300, 0x036F, true, true, "combining diacritical marks"},
    {0x3400, 0x4DBF, true, false, "CJK Extension A"},
    {0x4E00, 0x9FFF, true, false, "CJK Unified Ideographs"},
    {0xAC00, 0xD7A3, true, false, "Hangul syllables"},
    {0xD800, 0xDFFF, false, false, "surrogates"},
    {0xE000, 0xF8FF, false, false, "private use"},
    {0xFE00, 0xFE0F, true, true, "variation selectors"},
    {0x20000, 0x2A6DF, true, false, "CJK Extension B"},
    {0xE0020, 0xE007F, false, true, "tag characters"},
    {0xE0100, 0xE01EF, true, true, "variation selectors supplement"},
    {0xF0000, 0x10FFFF, false, false, "planes 15 and 16"},
    {0x110000, 0x11FFFF, false, false, "beyond the code space"},
};

// A span is checked from the inside alone, so a table range that runs too far past a block goes
// unnoticed here. The point table covers that side: for the block U+0300 to U+036F it also samples
// U+02FF and U+0370, which must not extend.
TEST(UnicodePropsTest, WholeBlocksAreUniform) {
  for (const auto& s : kSpans) {
    SCOPED_TRACE(code_point_label(s.first) + ".." + code_point_label(s.last) + " (" +
                 std::string(s.why) + ")");
    // An int is ample for the counts: the largest span, U+F0000 to U+10FFFF, holds 131072 code
    // points.
    int printable_mismatches = 0;
    int extend_mismatches = 0;
    char32_t first_mismatch = 0;
    for (char32_t cp = s.first; cp <= s.last; ++cp) {
      const bool bad_printable = is_printable(cp) != s.printable;
      const bool bad_extend = is_grapheme_extend(cp) != s.grapheme_extend;
      // The counters are read before this code point is added to them, so their sum is zero just
      // until the first mismatch of either kind. Moving this check below the increments would
      // leave first_mismatch at 0. If U+3500 alone were reported as not printable, first_mismatch
      // would be 0x3500 and printable_mismatches 1, and the sweep would go on to U+4DBF.
      if ((bad_printable || bad_extend) && printable_mismatches + extend_mismatches == 0) {
        first_mismatch = cp;
      }
      printable_mismatches += bad_printable ? 1 : 0;
      extend_mismatches += bad_extend ? 1 : 0;
    }
    // Counting instead of asserting per code point keeps a failure to one readable line.
    EXPECT_EQ(printable_mismatches, 0) << "first mismatch at " << code_point_label(first_mismatch);
    // first_mismatch is shared by both messages. If printability goes wrong at U+3500 and
    // extension at U+3600, both counts fail and both messages name U+3500. The streamed text
    // appears on failure alone, so the initial 0 is not reported for a clean span.
    EXPECT_EQ(extend_mismatches, 0) << "first mismatch at " << code_point_label(first_mismatch);
  }
}

} // namespace
