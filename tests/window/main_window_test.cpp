// The main window as built for the program, drawn without a display.
#include "window/main_window.h"

#include <thread>

#include <gtest/gtest.h>

#include "headless.h"
#include "toolkit/label.h"
#include "window/help_dialogs.h"

namespace {

// Collects the texts of label and hyperlink rows in order; a row of any other type is skipped,
// leaving no gap.
std::vector<std::string> rowTexts(const toolkit::VBox& box) {
  std::vector<std::string> out;
  for (const auto& row : box.children()) {
    if (auto* label = dynamic_cast<toolkit::Label*>(row.get())) out.push_back(label->text());
    if (auto* link = dynamic_cast<toolkit::Hyperlink*>(row.get())) out.push_back(link->text());
  }
  return out;
}

// The window is built with an opener that only records URLs and a sweep starter that records the
// subnet and keeps the progress callback instead of probing; it returns true, so the window treats
// every sweep as started.
class MainWindowTest : public ::testing::Test {
 protected:
  toolkit::UiQueue ui;
  std::vector<std::string> sweeps;
  std::vector<std::string> opened;
  // Initialised after ui, sweeps and opened, which its callbacks use; progressOfLastSweep,
  // declared later, is only written when a sweep starts, well after construction.
  MainWindowParts parts = buildMainWindow(
      ui, [this](const toolkit::Url& u) { opened.push_back(u.text); },
      [this](const std::string& subnet, ResultsQueue&, ProbeProgress progress) {
        sweeps.push_back(subnet);
        progressOfLastSweep = std::move(progress);
        return true;
      });
  ProbeProgress progressOfLastSweep;

  // Results as a sweep would put them, from another thread.
  void deliver(std::vector<ScanResult> results) {
    // Puts come from another thread because each put blocks until the pump takes the value; after
    // the join every result has been taken, though its row may not be posted yet.
    std::thread sweep([this, results] {
      for (const auto& r : results) parts.resultsChan->put(r);
    });
    sweep.join();
  }

  // A put returns once the pump has taken the value, a moment before the pump posts its
  // row: draw frames until the list has `rows` rows (or a generous while has passed).
  void framesUntilRows(headless::Harness& harness, std::size_t rows) {
    // Up to 200 frames 5 ms apart, about one second, before giving up; the two extra frames let
    // the last posted rows be drawn and laid out.
    for (int i = 0; i < 200 && parts.resultsBox->children().size() < rows; ++i) {
      harness.frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    harness.frames(2);
  }
};

TEST_F(MainWindowTest, HasTheTitleSizeMenuAndAValidPrefilledPrefix) {
  EXPECT_EQ(parts.w->title(), "Veltrano Finder");
  EXPECT_EQ(parts.w->width(), 500);
  EXPECT_EQ(parts.w->height(), 450);
  ASSERT_EQ(parts.w->mainMenu().size(), 1u);
  const auto& help = parts.w->mainMenu()[0];
  EXPECT_EQ(help.label, "Help");
  ASSERT_EQ(help.items.size(), 4u);
  EXPECT_EQ(help.items[0].label, "Instructions");
  EXPECT_EQ(help.items[1].label, "About");
  EXPECT_TRUE(help.items[2].isSeparator());
  EXPECT_EQ(help.items[3].label, "Quit");
  // The harness's first two frames run before the entry's mark is read.
  headless::Harness harness(*parts.w, &ui);
  EXPECT_EQ(parts.subnetEntry->mark(), toolkit::Entry::Mark::Valid) << parts.subnetEntry->text();
  EXPECT_EQ(parts.scanBtn->text(), "Scan Subnet");
}

TEST_F(MainWindowTest, HelpDialogsShowTheirTexts) {
  headless::Harness harness(*parts.w, &ui);
  parts.w->mainMenu()[0].items[0].action();
  harness.frames(2);
  ASSERT_NE(parts.w->currentDialog(), nullptr);
  EXPECT_EQ(parts.w->currentDialog()->title, "How to use");
  EXPECT_EQ(parts.w->currentDialog()->message,
            "This application is designed to find www.veltrano.example devices connected to "
            "your LAN.\n\nIMPORTANT: The computer running this app must be in the same network "
            "segment (subnet) as the Veltranos. If they are on different VLANs or subnets, the "
            "scanner will not be able to reach them.");
  harness.press(ImGuiKey_Enter);
  parts.w->mainMenu()[0].items[1].action();
  harness.frames(2);
  ASSERT_NE(parts.w->currentDialog(), nullptr);
  EXPECT_EQ(parts.w->currentDialog()->title, "About");
  EXPECT_EQ(parts.w->currentDialog()->message,
            "Veltrano Finder\nVersion: 1.0\n\nFinds devices from www.veltrano.example");
}

TEST_F(MainWindowTest, AScanListsScanningThenDevicesThenTheMarker) {
  headless::Harness harness(*parts.w, &ui);
  parts.subnetEntry->setText("192.168.1");
  harness.click(*parts.scanBtn);
  EXPECT_EQ(sweeps, std::vector<std::string>{"192.168.1"});
  // The marker is a result with empty IP and name, listed as its message alone.
  deliver({{"192.168.1.37", "Veltrano Basic", ""}, {"", "", "Scan complete."}});
  framesUntilRows(harness, 3);
  EXPECT_EQ(rowTexts(*parts.resultsBox),
            (std::vector<std::string>{"Scanning...", "[+] 192.168.1.37 - Veltrano Basic",
                                      "Scan complete."}));
  harness.click(*parts.resultsBox->children()[1]);
  EXPECT_EQ(opened, std::vector<std::string>{"http://192.168.1.37"});
}

// The second tap clears the list and shows "Scanning..." again, so only one such row remains, and
// both markers land after it.
TEST_F(MainWindowTest, TwoQuickPressesShowOneScanningRowAndBothMarkers) {
  headless::Harness harness(*parts.w, &ui);
  parts.subnetEntry->setText("10.1.2");
  harness.click(*parts.scanBtn);
  harness.click(*parts.scanBtn);
  EXPECT_EQ(sweeps.size(), 2u);
  // Both markers arrive on one queue because the two sweeps share parts.resultsChan.
  deliver({{"", "", "Scan complete."}, {"", "", "Scan complete."}});
  framesUntilRows(harness, 3);
  EXPECT_EQ(rowTexts(*parts.resultsBox),
            (std::vector<std::string>{"Scanning...", "Scan complete.", "Scan complete."}));
}

TEST_F(MainWindowTest, EnterInTheEntryScansAndAnInvalidPressKeepsTheList) {
  headless::Harness harness(*parts.w, &ui);
  parts.subnetEntry->setText("10.1.3");
  // Clicking the entry gives it focus, so the Enter below reaches it.
  harness.click(*parts.subnetEntry);
  harness.press(ImGuiKey_Enter);
  EXPECT_EQ(sweeps, std::vector<std::string>{"10.1.3"});
  // A fourth octet makes the text invalid: no second sweep starts, the row of the first scan
  // stays, and the entry takes the Invalid mark.
  parts.subnetEntry->setText("10.1.3.4");
  harness.click(*parts.scanBtn);
  EXPECT_EQ(sweeps.size(), 1u);
  EXPECT_EQ(rowTexts(*parts.resultsBox), std::vector<std::string>{"Scanning..."});
  EXPECT_EQ(parts.subnetEntry->mark(), toolkit::Entry::Mark::Invalid);
}

TEST_F(MainWindowTest, RowsKeepArrivingBehindAnOpenDialog) {
  headless::Harness harness(*parts.w, &ui);
  harness.click(*parts.scanBtn);
  // The dialog is opened directly and stays open while the row arrives, as the non-null
  // currentDialog afterwards shows.
  showAbout(*parts.w);
  harness.frames(2);
  deliver({{"10.9.9.9", "Morvik Sensor", ""}});
  framesUntilRows(harness, 2);
  ASSERT_NE(parts.w->currentDialog(), nullptr);
  EXPECT_EQ(rowTexts(*parts.resultsBox).back(), "[+] 10.9.9.9 - Morvik Sensor");
}

}  // namespace
