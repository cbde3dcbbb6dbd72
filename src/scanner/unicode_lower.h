// Unicode text handling for device identification: strict UTF-8 decoding and the
// simple lower-case mapping. Pure functions, safe from any thread; nothing throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at the start of `bytes` (which must not be empty) and returns
// how many bytes it used. An invalid sequence (stray continuation byte, overlong form,
// surrogate, beyond U+10FFFF, truncated) yields U+FFFD for its maximal valid prefix,
// at least one byte, so an ASCII byte is never swallowed by a broken sequence.
std::size_t decodeUtf8(std::string_view bytes, char32_t& codePoint);

// The Unicode simple lower-case mapping of one code point.
char32_t simpleLowercase(char32_t codePoint);

// `text` decoded, lower-cased code point by code point and encoded again as UTF-8.
std::string lowercaseUtf8(std::string_view text);
