#include "window/scan_control.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

#include "scanner/sweep.h"
#include "scanner/thread.h"
#include "toolkit/label.h"
#include "toolkit/progress_label.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr int kHostsPerSweep = kLastHost - kFirstHost + 1;

// Reports a sweep's progress to its row at most every kProgressInterval, and always the
// end, so that the window draws a handful of frames per sweep rather than one per probe.
ProbeProgress progressReporter(toolkit::UiQueue& ui, std::shared_ptr<toolkit::ProgressLabel> row) {
  auto lastPost = std::make_shared<std::atomic<SteadyClock::rep>>(0);
  return [&ui, row, lastPost](int finished) {
    const auto now = SteadyClock::now().time_since_epoch().count();
    auto last = lastPost->load();
    const bool due = now - last >= SteadyClock::duration(kProgressInterval).count();
    if (finished != kHostsPerSweep && !(due && lastPost->compare_exchange_strong(last, now))) {
      return;
    }
    const float fraction = static_cast<float>(finished) / kHostsPerSweep;
    ui.post([row, fraction] { row->setFraction(std::max(row->fraction(), fraction)); });
  };
}

}  // namespace

bool startSweepThread(const std::string& subnet, ResultsQueue& resultsChan,
                      ProbeProgress progress) {
  auto sweep = Thread::start([subnet, &resultsChan, progress = std::move(progress)] {
    scanNetwork(subnet, resultsChan, &Thread::start, progress);
  });
  if (!sweep) return false;
  sweep->detach();  // sweeps are never cancelled; ending the program abandons them
  return true;
}

std::function<void()> makeOnScanTapped(std::shared_ptr<toolkit::Entry> subnetEntry,
                                       std::shared_ptr<toolkit::VBox> resultsBox,
                                       ResultsQueue& resultsChan, toolkit::UiQueue& ui,
                                       SweepStarter startSweep) {
  return [subnetEntry, resultsBox, &resultsChan, &ui, startSweep] {
    if (subnetEntry->validate()) return;
    auto scanning = std::make_shared<toolkit::ProgressLabel>(kScanningMsg);
    // Started before the list is touched, so a sweep that cannot start leaves the list as
    // it was. Its results reach the list only through the UI queue, after this returns.
    if (!startSweep(subnetEntry->text(), resultsChan, progressReporter(ui, scanning))) {
      std::fputs("Cannot start a scan: no thread available\n", stderr);
      return;
    }
    resultsBox->removeAll();
    resultsBox->append(scanning);
  };
}

std::string allResultsText(const toolkit::VBox& resultsBox) {
  std::string text;
  for (const auto& row : resultsBox.children()) {
    if (const auto* link = dynamic_cast<const toolkit::Hyperlink*>(row.get())) {
      text += link->text() + "\n";
    }
  }
  return text;
}

void appendResultRow(const ScanResult& res, toolkit::VBox& resultsBox,
                     toolkit::ScrollArea& scrollArea, const toolkit::Hyperlink::Opener& opener) {
  if (!res.IP.empty()) {
    auto u = toolkit::parseHttpUrl("http://" + res.IP);
    auto row = std::make_shared<toolkit::Hyperlink>("[+] " + res.IP + " - " + res.Name, u, opener);
    // The box outlives its rows, and the row its menu.
    toolkit::Hyperlink* link = row.get();
    const toolkit::VBox* box = &resultsBox;
    row->setContextMenu({
        {"Open in Browser", [link] { link->activate(); }},
        {"Copy Address", [ip = res.IP] { ImGui::SetClipboardText(ip.c_str()); }},
        {"Copy All Results", [box] { ImGui::SetClipboardText(allResultsText(*box).c_str()); }},
    });
    resultsBox.append(std::move(row));
  } else {
    resultsBox.append(std::make_shared<toolkit::Label>(res.Msg));
  }
  scrollArea.scrollToBottom();
}

void resultPump(ResultsQueue& resultsChan, toolkit::UiQueue& ui,
                std::shared_ptr<toolkit::VBox> resultsBox,
                std::shared_ptr<toolkit::ScrollArea> scrollArea,
                toolkit::Hyperlink::Opener opener) {
  for (;;) {
    ScanResult res = resultsChan.take();
    ui.post([res = std::move(res), resultsBox, scrollArea, opener] {
      appendResultRow(res, *resultsBox, *scrollArea, opener);
    });
  }
}
