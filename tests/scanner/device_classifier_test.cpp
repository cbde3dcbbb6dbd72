/*
 * Checks the classifier through its line-at-a-time interface. classify feeds lines until addLine
 * reports a final verdict, then returns deviceName. The cases cover letter case, Unicode lowering,
 * invalid bytes, signatures split across lines, and the first model's precedence over the second.
 */
#include "scanner/device_classifier.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Stopping at the first true matches a reader that stops feeding lines once the verdict can no
// longer change.
std::string classify(const std::vector<std::string>& lines) {
  DeviceClassifier classifier;
  for (const auto& line : lines) {
    if (classifier.addLine(line)) break;
  }
  return std::string(classifier.deviceName());
}

TEST(DeviceClassifier, RecognisesBothModelsInAnyCaseAndAnyLine) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* expected;
  };
  // A signature must lie within one line: a lone CR, or an invalid or overlong byte inside it,
  // breaks the match, while invalid bytes next to it do not.
  const Case cases[] = {
      {"first model in body",
       {"HTTP/1.0 200 OK", "", "<title>Veltrano Basic</title>"},
       "Veltrano Basic"},
      {"second model", {"HTTP/1.0 200 OK", "", "Morvik Sensor v2"}, "Morvik Sensor"},
      {"upper case", {"VELTRANO BASIC"}, "Veltrano Basic"},
      {"mixed case 1", {"Veltrano basic"}, "Veltrano Basic"},
      {"mixed case 2", {"veltrano BASIC"}, "Veltrano Basic"},
      {"in a header", {"HTTP/1.0 200 OK", "Server: MORVIK SENSOR/1.2"}, "Morvik Sensor"},
      {"both: first model wins though later",
       {"Morvik Sensor", "x", "Veltrano Basic"},
       "Veltrano Basic"},
      {"both on one line", {"morvik sensor and veltrano basic"}, "Veltrano Basic"},
      {"broken across lines", {"veltrano", "basic"}, ""},
      {"lone carriage return inside", {"veltrano\rbasic"}, ""},
      {"dotted capital I lowers to i",
       {"VELTRANO BAS\xC4\xB0"
        "C"},
       "Veltrano Basic"},
      {"Kelvin sign lowers to k", {"MORVI\xE2\x84\xAA SENSOR"}, "Morvik Sensor"},
      {"invalid byte next to signature", {"\xFFveltrano basic\xFE"}, "Veltrano Basic"},
      {"invalid byte inside signature", {"veltrano\xC3 basic"}, ""},
      {"overlong a is not a", {"veltr\xC1\xA1no basic"}, ""},
      {"nothing", {"HTTP/1.0 200 OK", "", "<html>printer</html>"}, ""},
      {"no lines", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(classify(c.lines), c.expected) << c.name;
}

TEST(DeviceClassifier, VerdictIsFinalOnlyOnceTheFirstModelIsSeen) {
  DeviceClassifier classifier;
  // The second model alone is only a provisional answer, so addLine keeps returning false. After
  // the first model, every call returns true and later lines no longer change the name.
  EXPECT_FALSE(classifier.addLine("Morvik Sensor"));
  EXPECT_EQ(classifier.deviceName(), "Morvik Sensor");
  EXPECT_TRUE(classifier.addLine("Veltrano Basic"));
  EXPECT_TRUE(classifier.addLine("anything"));
  EXPECT_EQ(classifier.deviceName(), "Veltrano Basic");
}

}  // namespace
