// Joins the scanner to the window: the Scan Subnet action, the result consumer and the
// rows it appends.
#pragma once

#include <functional>
#include <memory>

#include "scanner/results_queue.h"
#include "scanner/sweep.h"
#include "toolkit/entry.h"
#include "toolkit/hyperlink.h"
#include "toolkit/progress_label.h"
#include "toolkit/scroll_area.h"
#include "toolkit/ui_queue.h"
#include "toolkit/vbox.h"

inline constexpr const char* kScanningMsg = "Scanning...";

// Starts a sweep of `subnet` beside the UI thread, reporting finished probes to
// `progress`; false when it could not be started.
using SweepStarter = std::function<bool(const std::string& subnet, ResultsQueue& resultsChan,
                                        ProbeProgress progress)>;
bool startSweepThread(const std::string& subnet, ResultsQueue& resultsChan, ProbeProgress progress);

// The action of Scan Subnet (UI thread): validates the entry, and for a valid prefix
// clears the list, shows "Scanning..." with the sweep's progress beside it and starts a
// sweep of the entry's text.
std::function<void()> makeOnScanTapped(std::shared_ptr<toolkit::Entry> subnetEntry,
                                       std::shared_ptr<toolkit::VBox> resultsBox,
                                       ResultsQueue& resultsChan, toolkit::UiQueue& ui,
                                       SweepStarter startSweep = startSweepThread);

// The text of every device row of `resultsBox`, a line each.
std::string allResultsText(const toolkit::VBox& resultsBox);

// UI thread: appends the row for `res` and scrolls the list to it. A device row offers
// "Open in Browser", "Copy Address" and "Copy All Results" in its context menu.
void appendResultRow(const ScanResult& res, toolkit::VBox& resultsBox,
                     toolkit::ScrollArea& scrollArea, const toolkit::Hyperlink::Opener& opener);

// Takes every result from the queue and hands it to the UI thread, never waiting for it.
// Never returns.
[[noreturn]] void resultPump(ResultsQueue& resultsChan, toolkit::UiQueue& ui,
                             std::shared_ptr<toolkit::VBox> resultsBox,
                             std::shared_ptr<toolkit::ScrollArea> scrollArea,
                             toolkit::Hyperlink::Opener opener);
