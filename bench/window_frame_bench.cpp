// CPU time of one frame of the main window whose list holds 5,000 rows, scrolled to the
// bottom, drawn without a display.
#include <time.h>

#include <cstdio>
#include <string>

#include "headless.h"
#include "window/main_window.h"

namespace {

// CPU time of the calling thread only, in milliseconds, so work on other threads isn't counted.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main() {
  toolkit::UiQueue ui;
  MainWindowParts parts = buildMainWindow(
      ui, nullptr, [](const std::string&, ResultsQueue&, ProbeProgress) { return true; });
  headless::Harness harness(*parts.w, &ui);
  for (int i = 0; i < 5000; ++i) {
    appendResultRow({"10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1),
                     i % 2 ? "Veltrano Basic" : "Morvik Sensor", ""},
                    *parts.resultsBox, *parts.scrollArea, nullptr);
  }
  // The first five frames stay out of the measure.
  harness.frames(5);
  constexpr int kFrames = 500;
  const double start = threadCpuMs();
  harness.frames(kFrames);
  // Mean CPU per frame across the 500 timed frames, compared with the 2 ms goal.
  const double perFrame = (threadCpuMs() - start) / kFrames;
  std::printf("| frame with 5,000 rows, CPU per frame (headless) | %.3f ms | < 2 ms | %s |\n",
              perFrame, perFrame < 2 ? "yes" : "NO");
  return 0;
}
