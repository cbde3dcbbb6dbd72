/*
 * Reads lines out of one fixed buffer of kCapacity bytes. The current line starts at begin_ and
 * unread data ends at end_, while scanned_ spares rescanning bytes already searched for a line
 * end.
 */
#include "scanner/line_reader.h"

#include <cstring>
#include <utility>

LineReader::LineReader(ReadFn read) : read_(std::move(read)), buffer_(kCapacity) {}

std::optional<std::string_view> LineReader::next() {
  while (!stopped_) {
    const char* from = buffer_.data() + begin_ + scanned_;
    if (const void* lf = std::memchr(from, '\n', end_ - begin_ - scanned_)) {
      const char* line = buffer_.data() + begin_;
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - line);
      // The returned view points into the buffer, which is only shifted on a later call.
      begin_ += length + 1;
      scanned_ = 0;
      if (length > 0 && line[length - 1] == '\r') --length;
      return std::string_view(line, length);
    }
    scanned_ = end_ - begin_;
    if (atEnd_) {
      stopped_ = true;
      // A final line without a line end is still returned; an empty remainder is not.
      if (scanned_ == 0) break;
      return std::string_view(buffer_.data() + begin_, scanned_);
    }
    if (begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    if (end_ == kCapacity) {
      stopped_ = true;  // a line longer than the reader can hold
      break;
    }
    const long got = read_(buffer_.data() + end_, kCapacity - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
    } else if (got == 0) {
      atEnd_ = true;
    } else {
      stopped_ = true;
    }
  }
  return std::nullopt;
}
