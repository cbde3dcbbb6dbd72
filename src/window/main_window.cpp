/*
 * Wires the main window: a Help menu, a prefix entry filled with the default subnet and offering
 * the local segments, a Scan Subnet button and a scrolled list of results. Results flow from the
 * sweep into resultsChan, through the pump thread onto the UI queue and then into the list.
 */
#include "window/main_window.h"

#include "scanner/default_subnet.h"
#include "scanner/local_segments.h"
#include "scanner/thread.h"
#include "scanner/validate_subnet.h"
#include "toolkit/border.h"
#include "toolkit/label.h"
#include "window/help_dialogs.h"

MainWindowParts buildMainWindow(toolkit::UiQueue& ui, toolkit::Hyperlink::Opener opener,
                                SweepStarter startSweep) {
  MainWindowParts parts;
  auto w = std::make_shared<toolkit::Window>(kWindowTitle);
  // The menu lambdas capture a raw pointer, since the window owns its menus and a shared pointer
  // there would keep it alive forever.
  toolkit::Window* window = w.get();
  w->setMainMenu({toolkit::Menu{"Help",
                                {{"Instructions", [window] { showInstructions(*window); }},
                                 {"About", [window] { showAbout(*window); }}}}});

  auto subnetEntry = std::make_shared<toolkit::Entry>();
  subnetEntry->setText(getDefaultSubnet());
  subnetEntry->setValidator(validateSubnet);
  std::vector<toolkit::Entry::Choice> segments;
  for (const auto& segment : localSegments()) {
    // Each choice shows the prefix with its interface name but inserts only the prefix.
    segments.push_back({segment.prefix + "  (" + segment.interface + ")", segment.prefix});
  }
  subnetEntry->setChoices(std::move(segments));

  auto resultsBox = std::make_shared<toolkit::VBox>(/*uniformRows=*/true);
  auto scrollArea = std::make_shared<toolkit::ScrollArea>(resultsBox);

  // Allocated once and never freed, so detached sweeps and the pump can always reach it.
  auto* resultsChan = new ResultsQueue;

  // The pump keeps the list and scroll area alive through its shared pointers, but holds ui by
  // reference, so ui must outlive it; the pump never returns.
  auto pump = Thread::start([resultsChan, &ui, resultsBox, scrollArea, opener] {
    resultPump(*resultsChan, ui, resultsBox, scrollArea, opener);
  });
  // If no thread can be started, the window is still built but no result ever reaches the list.
  if (pump) pump->detach();

  auto onScanTapped = makeOnScanTapped(subnetEntry, resultsBox, *resultsChan, ui, startSweep);
  auto scanBtn = std::make_shared<toolkit::Button>("Scan Subnet", onScanTapped);
  // Enter in the entry presses the button; held weakly, since the button's action
  // holds the entry.
  subnetEntry->setOnSubmit([button = std::weak_ptr<toolkit::Button>(scanBtn)] {
    if (auto pressed = button.lock()) pressed->tap();
  });

  auto top = std::make_shared<toolkit::VBox>();
  top->append(std::make_shared<toolkit::Label>("Enter Subnet (e.g., 192.168.1):"));
  top->append(subnetEntry);
  top->append(scanBtn);
  w->setContent(std::make_shared<toolkit::Border>(top, scrollArea));
  w->resize(kWindowWidth, kWindowHeight);

  return {w, subnetEntry, scanBtn, resultsBox, scrollArea, resultsChan};
}
