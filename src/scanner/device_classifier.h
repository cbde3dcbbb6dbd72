// Recognises the two device models in the lines of an answer, one line at a time, so
// memory stays bounded by one line. The first signature found anywhere wins over the
// second; signatures never span lines. Not thread-safe: one per probe.
#pragma once

#include <string>
#include <string_view>

class DeviceClassifier {
 public:
  // Feeds one line (without its line end). Returns true once the verdict is final,
  // i.e. no further line can change it.
  bool addLine(std::string_view line);
  // "Veltrano Basic", "Morvik Sensor", or empty when neither was seen.
  std::string_view deviceName() const;

 private:
  std::string folded_;
  bool sawBasic_ = false;
  bool sawSensor_ = false;
};
