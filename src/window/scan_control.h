// Joins the scanner to the window: the Scan Subnet action, the result consumer and the
// rows it appends.
#pragma once

#include <functional>
#include <memory>

#include "scanner/results_queue.h"
#include "toolkit/entry.h"
#include "toolkit/hyperlink.h"
#include "toolkit/scroll_area.h"
#include "toolkit/ui_queue.h"
#include "toolkit/vbox.h"

inline constexpr const char* kScanningMsg = "Scanning...";

// Starts a sweep of `subnet` beside the UI thread; false when it could not be started.
using SweepStarter = std::function<bool(const std::string& subnet, ResultsQueue& resultsChan)>;
bool startSweepThread(const std::string& subnet, ResultsQueue& resultsChan);

// The action of Scan Subnet (UI thread): validates the entry, and for a valid prefix
// clears the list, shows "Scanning..." and starts a sweep of the entry's text.
std::function<void()> makeOnScanTapped(std::shared_ptr<toolkit::Entry> subnetEntry,
                                       std::shared_ptr<toolkit::VBox> resultsBox,
                                       ResultsQueue& resultsChan,
                                       SweepStarter startSweep = startSweepThread);

// UI thread: appends the row for `res` and scrolls the list to it.
void appendResultRow(const ScanResult& res, toolkit::VBox& resultsBox,
                     toolkit::ScrollArea& scrollArea, const toolkit::Hyperlink::Opener& opener);

// Takes every result from the queue and hands it to the UI thread, never waiting for it.
// Never returns.
[[noreturn]] void resultPump(ResultsQueue& resultsChan, toolkit::UiQueue& ui,
                             std::shared_ptr<toolkit::VBox> resultsBox,
                             std::shared_ptr<toolkit::ScrollArea> scrollArea,
                             toolkit::Hyperlink::Opener opener);
