// Builds the main window: Help menu, prefix entry, Scan Subnet button and the results
// list, with the result consumer started on its own thread. UI thread only.
#pragma once

#include <memory>

#include "scanner/results_queue.h"
#include "toolkit/button.h"
#include "toolkit/entry.h"
#include "toolkit/hyperlink.h"
#include "toolkit/scroll_area.h"
#include "toolkit/ui_queue.h"
#include "toolkit/vbox.h"
#include "toolkit/window.h"
#include "window/scan_control.h"

inline constexpr const char* kWindowTitle = "Veltrano Finder";
inline constexpr float kWindowWidth = 500;
inline constexpr float kWindowHeight = 450;

// The parts later code and tests reach; all live as long as the program.
struct MainWindowParts {
  std::shared_ptr<toolkit::Window> w;
  std::shared_ptr<toolkit::Entry> subnetEntry;
  std::shared_ptr<toolkit::Button> scanBtn;
  std::shared_ptr<toolkit::VBox> resultsBox;
  std::shared_ptr<toolkit::ScrollArea> scrollArea;
  ResultsQueue* resultsChan;  // never destroyed: sweeps may outlive the window
};

MainWindowParts buildMainWindow(toolkit::UiQueue& ui, toolkit::Hyperlink::Opener opener,
                                SweepStarter startSweep = startSweepThread);
