// Splits a byte stream into lines: a line ends at "\n", and a "\r" right before it is
// dropped. At most kCapacity bytes are held, so a line that does not fit together with
// its line end stops the reader, as do the end of the stream and any read failure.
// Not thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class LineReader {
 public:
  static constexpr std::size_t kCapacity = 65536;

  // Reads up to `size` bytes into `buffer`; returns the count, 0 at the end of the
  // stream, or a negative value on failure (a deadline passing is a failure).
  using ReadFn = std::function<long(char* buffer, std::size_t size)>;

  explicit LineReader(ReadFn read);

  // The next line, valid until the next call, or nothing once the reader has stopped.
  std::optional<std::string_view> next();

 private:
  ReadFn read_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;    // first byte of the current line
  std::size_t scanned_ = 0;  // bytes from begin_ known to hold no "\n"
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool stopped_ = false;
};
