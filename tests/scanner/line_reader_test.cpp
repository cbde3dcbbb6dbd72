/*
 * Tests the line reader against a byte stream handed out in pieces of a chosen size, so each case
 * runs the way the network might split it. The cases cover splitting on LF or CRLF, a capacity
 * limit that counts the line end, and a read failure that drops the unfinished line.
 */
#include "scanner/line_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A stream handing out `data` in pieces of at most `piece` bytes, then the end (or a
// failure, when `failAtEnd`).
LineReader::ReadFn streamOf(std::string data, std::size_t piece, bool failAtEnd = false) {
  // The position lives in the mutable closure, so each stream is consumed only once; after the
  // data, it keeps returning 0, or -1 when failAtEnd is set.
  return [data = std::move(data), piece, failAtEnd, at = std::size_t{0}](
             char* buffer, std::size_t size) mutable -> long {
    if (at == data.size()) return failAtEnd ? -1 : 0;
    const std::size_t n = std::min({piece, size, data.size() - at});
    std::copy_n(data.data() + at, n, buffer);
    at += n;
    return static_cast<long>(n);
  };
}

std::vector<std::string> allLines(LineReader& reader) {
  std::vector<std::string> lines;
  while (auto line = reader.next()) lines.emplace_back(*line);
  return lines;
}

TEST(LineReader, SplitsLinesLikeTheWire) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string data;
    Lines expected;
  };
  const Case cases[] = {
      {"crlf and lf give the same lines", "a\r\nb\nc\r\n", {"a", "b", "c"}},
      {"blank line counts", "HTTP/1.0 200 OK\r\n\r\nbody\n", {"HTTP/1.0 200 OK", "", "body"}},
      {"last line without line end", "a\nlast", {"a", "last"}},
      {"empty remainder forms no line", "a\n", {"a"}},
      {"lone cr stays", "a\rb\n", {"a\rb"}},
      {"only the cr right before lf goes", "a\r\r\n", {"a\r"}},
      {"cr at the very end stays", "a\r", {"a\r"}},
      {"nothing at all", "", {}},
  };
  for (const auto& c : cases) {
    // Pieces of 1 and 3 bytes split CRLF pairs and lines across reads; 4096 delivers each case in
    // a single read.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
      LineReader reader(streamOf(c.data, piece));
      EXPECT_EQ(allLines(reader), c.expected) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(LineReader, HoldsAtMostItsCapacityWithTheLineEnd) {
  const std::size_t cap = LineReader::kCapacity;
  struct Case {
    const char* name;
    std::string data;
    std::size_t linesBeforeStop;
  };
  // The capacity counts the line end. With a capacity of 8, seven x's plus LF fit but eight do
  // not. An over-long line ends reading for good, so even the lines after it are lost.
  const Case cases[] = {
      {"longest line with lf fits", std::string(cap - 1, 'x') + "\nnext\n", 2},
      {"longest line with crlf fits", std::string(cap - 2, 'x') + "\r\nnext\n", 2},
      {"one byte more with lf stops", std::string(cap, 'x') + "\nnext\n", 0},
      {"one byte more with crlf stops", std::string(cap - 1, 'x') + "\r\nnext\n", 0},
      {"lines before the long one are kept", "a\nb\n" + std::string(cap + 10, 'x') + "\nc\n", 2},
  };
  for (const auto& c : cases) {
    LineReader reader(streamOf(c.data, 1460));
    const auto lines = allLines(reader);
    EXPECT_EQ(lines.size(), c.linesBeforeStop) << c.name;
    // Once the reader has stopped, next keeps returning nothing.
    EXPECT_FALSE(reader.next()) << c.name;
  }
}

TEST(LineReader, StopsAtAFailureAndDropsThePartialLine) {
  // Two-byte pieces leave "parti" partly buffered when the failure comes; only the complete line
  // "a" survives.
  LineReader reader(streamOf("a\nparti", 2, /*failAtEnd=*/true));
  EXPECT_EQ(allLines(reader), std::vector<std::string>{"a"});
}

}  // namespace
