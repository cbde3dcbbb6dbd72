/*
 * Checks the Unicode helpers against references: simpleLowercase against glibc's towlower_l in the
 * C.UTF-8 locale for every code point, decodeUtf8 against a table of valid and invalid byte
 * sequences, and lowercaseUtf8 on whole strings. decodeUtf8 is driven in a loop that consumes the
 * bytes it reports as used, so each case checks both the code points it yields and that every step
 * makes progress within the input.
 */
#include "scanner/unicode_lower.h"

#include <locale.h>
#include <clocale>
#include <cwctype>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(SimpleLowercase, AgreesWithGlibcOverAllOfUnicode) {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  ASSERT_NE(utf8, nullptr) << "the C.UTF-8 locale is needed as the reference";
  int differences = 0;
  for (char32_t cp = 0; cp < 0x110000; ++cp) {
    // Surrogates U+D800 to U+DFFF are left out; decodeUtf8 never yields them, since the surrogate
    // case below replaces them.
    if (cp >= 0xD800 && cp < 0xE000) continue;
    const auto expected = static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), utf8));
    // Every difference is counted but only the first 10 are reported, so a wholesale mismatch does
    // not flood the log; the count still fails the test.
    if (simpleLowercase(cp) != expected && ++differences <= 10) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(cp) << " -> "
                    << static_cast<unsigned>(simpleLowercase(cp)) << ", glibc says "
                    << static_cast<unsigned>(expected);
    }
  }
  freelocale(utf8);
  EXPECT_EQ(differences, 0);
}

TEST(SimpleLowercase, MapsTheLettersThatReachTheSignatures) {
  EXPECT_EQ(simpleLowercase(U'V'), U'v');
  EXPECT_EQ(simpleLowercase(0x0130), U'i');  // capital I with dot above
  EXPECT_EQ(simpleLowercase(0x212A), U'k');  // Kelvin sign
  EXPECT_EQ(simpleLowercase(0x0391), 0x03B1u);
  EXPECT_EQ(simpleLowercase(U'v'), U'v');
}

TEST(DecodeUtf8, ReplacesEveryInvalidSequenceWithoutSwallowingAscii) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string decoded;
  };
  // Overlong, surrogate and out-of-range sequences give one replacement per byte, while a
  // truncated sequence gives a single one; in every case a following ASCII byte comes out as
  // itself.
  const Case cases[] = {
      {"ascii", "ab", U"ab"},
      {"two bytes", "\xC3\xA9", U"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"stray continuation", "\x80z", U"\uFFFDz"},
      {"truncated lead before ascii", "\xE2\x82z", U"\uFFFDz"},
      {"truncated at end", "a\xF0\x9F\x98", U"a\uFFFD"},
      {"overlong two-byte a", "\xC1\xA1", U"\uFFFD\uFFFD"},
      {"overlong three-byte a", "\xE0\x81\xA1", U"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead bytes", "\xFF\xFE\xF5", U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    std::u32string decoded;
    // rest shrinks by exactly `used` each step: at least 1 makes the loop end, at most rest.size()
    // keeps it inside the input.
    std::string_view rest = c.bytes;
    while (!rest.empty()) {
      char32_t cp;
      const std::size_t used = decodeUtf8(rest, cp);
      ASSERT_GE(used, 1u);
      ASSERT_LE(used, rest.size());
      rest.remove_prefix(used);
      decoded += cp;
    }
    EXPECT_EQ(decoded, c.decoded) << c.name;
  }
}

TEST(LowercaseUtf8, LowersWholeTextAndKeepsItValid) {
  EXPECT_EQ(lowercaseUtf8("VELTRANO BAS\xC4\xB0"
                          "C"),
            "veltrano basic");
  EXPECT_EQ(lowercaseUtf8("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
  // An invalid byte between letters is replaced, not copied, so the output is valid UTF-8 where
  // the input was not.
  EXPECT_EQ(lowercaseUtf8("A\xFF"
                          "B"),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
