#include "window/scan_control.h"

#include <cstdio>

#include "scanner/sweep.h"
#include "scanner/thread.h"
#include "toolkit/label.h"

bool startSweepThread(const std::string& subnet, ResultsQueue& resultsChan) {
  auto sweep = Thread::start([subnet, &resultsChan] { scanNetwork(subnet, resultsChan); });
  if (!sweep) return false;
  sweep->detach();  // sweeps are never cancelled; ending the program abandons them
  return true;
}

std::function<void()> makeOnScanTapped(std::shared_ptr<toolkit::Entry> subnetEntry,
                                       std::shared_ptr<toolkit::VBox> resultsBox,
                                       ResultsQueue& resultsChan, SweepStarter startSweep) {
  return [subnetEntry, resultsBox, &resultsChan, startSweep] {
    if (subnetEntry->validate()) return;
    // Started before the list is touched, so a sweep that cannot start leaves the list as
    // it was. Its results reach the list only through the UI queue, after this returns.
    if (!startSweep(subnetEntry->text(), resultsChan)) {
      std::fputs("Cannot start a scan: no thread available\n", stderr);
      return;
    }
    resultsBox->removeAll();
    resultsBox->append(std::make_shared<toolkit::Label>(kScanningMsg));
  };
}

void appendResultRow(const ScanResult& res, toolkit::VBox& resultsBox,
                     toolkit::ScrollArea& scrollArea, const toolkit::Hyperlink::Opener& opener) {
  if (!res.IP.empty()) {
    auto u = toolkit::parseHttpUrl("http://" + res.IP);
    resultsBox.append(
        std::make_shared<toolkit::Hyperlink>("[+] " + res.IP + " - " + res.Name, u, opener));
  } else {
    resultsBox.append(std::make_shared<toolkit::Label>(res.Msg));
  }
  scrollArea.scrollToBottom();
}

void resultPump(ResultsQueue& resultsChan, toolkit::UiQueue& ui,
                std::shared_ptr<toolkit::VBox> resultsBox,
                std::shared_ptr<toolkit::ScrollArea> scrollArea, toolkit::Hyperlink::Opener opener) {
  for (;;) {
    ScanResult res = resultsChan.take();
    ui.post([res = std::move(res), resultsBox, scrollArea, opener] {
      appendResultRow(res, *resultsBox, *scrollArea, opener);
    });
  }
}
