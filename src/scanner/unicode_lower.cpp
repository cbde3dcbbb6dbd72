/*
 * Lower-cases UTF-8 text one code point at a time: lowercaseUtf8 calls decodeUtf8 to learn how
 * many bytes to drop, maps the code point through simpleLowercase and writes it back with
 * appendUtf8. Any invalid sequence comes out as U+FFFD, so the output can differ in length from
 * the input.
 */
#include "scanner/unicode_lower.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Every stride-th code point from first up to last maps to itself plus delta; with first 10, last
// 20, stride 2 and delta 1, code point 14 becomes 15 while 15 is left alone.
struct LowercaseRun {
  char32_t first;
  char32_t last;
  std::int32_t delta;
  std::uint32_t stride;
};

// upper_bound below needs these runs sorted by first.
constexpr LowercaseRun kRuns[] = {
#include "scanner/lowercase_table.inc"
};

bool isContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::size_t decodeUtf8(std::string_view bytes, char32_t& codePoint) {
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  // Set first so that every early return yields U+FFFD.
  codePoint = kReplacementChar;
  if (b0 < 0x80) {
    codePoint = b0;
    return 1;
  }
  std::size_t length;
  char32_t cp;
  // The allowed range of the second byte excludes overlong forms, surrogates and
  // values beyond U+10FFFF (Unicode, table 3-7).
  unsigned char low = 0x80, high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF cannot start a valid sequence and are consumed
    // alone.
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Truncated at the end: the lead and the valid continuation bytes so far are consumed.
    if (i >= bytes.size()) return i;
    const auto b = static_cast<unsigned char>(bytes[i]);
    // The offending byte is not consumed, so it is decoded next; for E0 80 the low bound is 0xA0,
    // so 1 is returned and 80 is read on its own.
    if (i == 1 ? (b < low || b > high) : !isContinuation(b)) return i;
    cp = (cp << 6) | (b & 0x3F);
  }
  codePoint = cp;
  return length;
}

char32_t simpleLowercase(char32_t codePoint) {
  if (codePoint < 0x80) {
    return (codePoint >= U'A' && codePoint <= U'Z') ? codePoint + 32 : codePoint;
  }
  const auto* run =
      std::upper_bound(std::begin(kRuns), std::end(kRuns), codePoint,
                       [](char32_t cp, const LowercaseRun& r) { return cp < r.first; });
  // Below the first run, so no mapping applies.
  if (run == std::begin(kRuns)) return codePoint;
  --run;
  // The subtraction cannot wrap because the search guarantees codePoint >= run->first.
  if (codePoint > run->last || (codePoint - run->first) % run->stride != 0) return codePoint;
  return static_cast<char32_t>(static_cast<std::int32_t>(codePoint) + run->delta);
}

std::string lowercaseUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t cp;
    // decodeUtf8 always consumes at least one byte, so the loop always advances.
    text.remove_prefix(decodeUtf8(text, cp));
    appendUtf8(out, simpleLowercase(cp));
  }
  return out;
}
