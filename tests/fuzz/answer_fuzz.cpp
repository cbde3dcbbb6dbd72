// Fuzzes reading and classifying an answer: arbitrary bytes, delivered in arbitrary
// pieces, must never crash, and the line-by-line verdict must equal a search of the
// whole gathered text, lower-cased, as if every line had been joined with "\n".
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scanner/device_classifier.h"
#include "scanner/line_reader.h"
#include "scanner/probe.h"
#include "scanner/unicode_lower.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0] % 64 * 97;
  const std::string answer(reinterpret_cast<const char*>(data + 1), size - 1);

  std::size_t at = 0;
  LineReader reader([&](char* buffer, std::size_t room) -> long {
    if (at == answer.size()) return 0;
    const std::size_t n = std::min({piece, room, answer.size() - at});
    std::copy_n(answer.data() + at, n, buffer);
    at += n;
    return static_cast<long>(n);
  });

  DeviceClassifier classifier;
  std::string gathered;
  bool finalVerdict = false;
  for (int linesRead = 0; linesRead < kMaxLines; ++linesRead) {
    const auto line = reader.next();
    if (!line) break;
    gathered.append(*line).append("\n");
    if (!finalVerdict) finalVerdict = classifier.addLine(*line);
  }

  const std::string html = lowercaseUtf8(gathered);
  const char* expected = html.find("veltrano basic") != std::string::npos  ? "Veltrano Basic"
                         : html.find("morvik sensor") != std::string::npos ? "Morvik Sensor"
                                                                           : "";
  if (classifier.deviceName() != expected) std::abort();
  return 0;
}
