#include "scanner/device_classifier.h"

#include "scanner/unicode_lower.h"

namespace {

constexpr std::string_view kBasicSignature = "veltrano basic";
constexpr std::string_view kSensorSignature = "morvik sensor";
constexpr std::string_view kBasicName = "Veltrano Basic";
constexpr std::string_view kSensorName = "Morvik Sensor";

// Both signatures are ASCII, so the lower-cased text is searched in a folded form:
// one byte per code point, the code point itself when its lower case is ASCII and a
// byte no signature contains otherwise. A match in the folded form is a match in the
// lower-cased text and the other way round.
void foldLine(std::string_view line, std::string& out) {
  out.clear();
  while (!line.empty()) {
    char32_t cp;
    line.remove_prefix(decodeUtf8(line, cp));
    const char32_t lower = simpleLowercase(cp);
    out += lower < 0x80 ? static_cast<char>(lower) : '\x80';
  }
}

}  // namespace

bool DeviceClassifier::addLine(std::string_view line) {
  if (sawBasic_) return true;
  foldLine(line, folded_);
  if (folded_.find(kBasicSignature) != std::string::npos) {
    sawBasic_ = true;
    return true;
  }
  if (!sawSensor_ && folded_.find(kSensorSignature) != std::string::npos) sawSensor_ = true;
  return false;
}

std::string_view DeviceClassifier::deviceName() const {
  if (sawBasic_) return kBasicName;
  if (sawSensor_) return kSensorName;
  return {};
}
