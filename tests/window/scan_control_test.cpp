// The Scan Subnet action, the result consumer and the rows, without a display.
#include "window/scan_control.h"

#include <thread>

#include <gtest/gtest.h>

#include "headless.h"
#include "scanner/validate_subnet.h"
#include "toolkit/border.h"
#include "toolkit/label.h"

namespace {

// Hyperlink texts get a "link:" prefix so a device row can be told from a label with the same
// text; any other widget reads "?".
std::string rowText(const toolkit::WidgetPtr& row) {
  if (auto* label = dynamic_cast<toolkit::Label*>(row.get())) return label->text();
  if (auto* link = dynamic_cast<toolkit::Hyperlink*>(row.get())) return "link:" + link->text();
  return "?";
}

std::vector<std::string> rows(const toolkit::VBox& box) {
  std::vector<std::string> out;
  for (const auto& row : box.children()) out.push_back(rowText(row));
  return out;
}

// Wires the scan action to its own entry, box and queue with a sweep starter that records each
// subnet and the progress callback and reports canStart; these fields are declared first so they
// exist when makeOnScanTapped is called.
struct ScanForm {
  std::shared_ptr<toolkit::Entry> entry = std::make_shared<toolkit::Entry>();
  std::shared_ptr<toolkit::VBox> box = std::make_shared<toolkit::VBox>(true);
  std::shared_ptr<toolkit::ScrollArea> area = std::make_shared<toolkit::ScrollArea>(box);
  ResultsQueue queue;
  toolkit::UiQueue ui;
  std::vector<std::string> sweeps;
  ProbeProgress progress;
  bool canStart = true;
  std::function<void()> onScanTapped = makeOnScanTapped(
      entry, box, queue, ui, [this](const std::string& subnet, ResultsQueue&, ProbeProgress p) {
        sweeps.push_back(subnet);
        progress = std::move(p);
        return canStart;
      });
  // Text and validator are set after makeOnScanTapped has run, so the action has to read the entry
  // when tapped, not when made.
  ScanForm() {
    entry->setText("192.168.1");
    entry->setValidator(validateSubnet);
  }
};

TEST(OnScanTapped, ClearsTheListShowsScanningAndSweepsTheTextAsTyped) {
  ScanForm form;
  form.box->append(std::make_shared<toolkit::Label>("old row"));
  form.onScanTapped();
  EXPECT_EQ(rows(*form.box), std::vector<std::string>{"Scanning..."});
  EXPECT_EQ(form.sweeps, std::vector<std::string>{"192.168.1"});
  // The starter received the subnet as a string at the tap, so editing the entry afterwards leaves
  // the recorded sweep unchanged.
  form.entry->setText("10.0.0");  // a later edit changes nothing of the running sweep
  EXPECT_EQ(form.sweeps, std::vector<std::string>{"192.168.1"});
}

// Each bad text gets a fresh form so no rows or mark carry over; the kept row must be the very
// same object afterwards, not a copy.
TEST(OnScanTapped, InvalidTextChangesNothingButTheMark) {
  for (const char* bad : {"", "192.168.1.", "256.1.1", " 192.168.1"}) {
    ScanForm form;
    auto kept = std::make_shared<toolkit::Label>("[+] 10.0.0.7 - Veltrano Basic");
    form.box->append(kept);
    form.entry->setText(bad);
    form.onScanTapped();
    ASSERT_EQ(form.box->children().size(), 1u) << bad;
    EXPECT_EQ(form.box->children()[0], kept) << bad;
    EXPECT_TRUE(form.sweeps.empty()) << bad;
    EXPECT_EQ(form.entry->mark(), toolkit::Entry::Mark::Invalid) << bad;
  }
}

// With the starter returning false the old row stays and no "Scanning..." appears, so the list is
// only cleared once a sweep has started.
TEST(OnScanTapped, ASweepThatCannotStartLeavesTheListAlone) {
  ScanForm form;
  form.box->append(std::make_shared<toolkit::Label>("old row"));
  form.canStart = false;
  form.onScanTapped();
  EXPECT_EQ(rows(*form.box), std::vector<std::string>{"old row"});
}

TEST(AppendResultRow, MakesLinkRowsForDevicesAndTextRowsForMessages) {
  ScanForm form;
  std::vector<std::string> opened;
  auto opener = [&](const toolkit::Url& u) { opened.push_back(u.text); };
  appendResultRow({"192.168.1.37", "Veltrano Basic", ""}, *form.box, *form.area, opener);
  appendResultRow({"", "", "Scan complete."}, *form.box, *form.area, opener);
  EXPECT_EQ(rows(*form.box),
            (std::vector<std::string>{"link:[+] 192.168.1.37 - Veltrano Basic", "Scan complete."}));
  auto* link = dynamic_cast<toolkit::Hyperlink*>(form.box->children()[0].get());
  ASSERT_TRUE(link && link->url());
  EXPECT_EQ(link->url()->text, "http://192.168.1.37");
  // activate goes through the same opener as a click would.
  link->activate();
  EXPECT_EQ(opened, std::vector<std::string>{"http://192.168.1.37"});
}

TEST(ResultPump, DeliversEveryResultInOrderWithoutWaitingForTheUiThread) {
  // The pump never returns, so what it uses lives for the rest of the program.
  auto* queue = new ResultsQueue;
  auto* ui = new toolkit::UiQueue;
  auto box = std::make_shared<toolkit::VBox>(true);
  auto area = std::make_shared<toolkit::ScrollArea>(box);
  // Detached because resultPump never returns; the lambda copies the raw pointers and the
  // shared_ptrs, and those copies keep box and area alive for it.
  std::thread([=] { resultPump(*queue, *ui, box, area, nullptr); }).detach();

  // The UI thread is "busy": nothing runs its queue while the results are put, yet
  // every put completes.
  for (int i = 1; i <= 5; ++i) queue->put({"10.0.0." + std::to_string(i), "Morvik Sensor", ""});
  queue->put({"", "", "Scan complete."});
  // Pending UI work is then run every 10 ms, up to about one second, until all six rows are
  // posted.
  for (int tries = 0; tries < 100 && box->children().size() < 6; ++tries) {
    ui->runPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(box->children().size(), 6u);
  EXPECT_EQ(rowText(box->children()[0]), "link:[+] 10.0.0.1 - Morvik Sensor");
  EXPECT_EQ(rowText(box->children()[5]), "Scan complete.");
}

}  // namespace

namespace {

// Four rows: a "Scanning..." label at 0, device links at 1 and 2, the marker label at 3; row()
// uses a reference dynamic_cast, which throws for a row that is not a link.
struct DeviceList {
  std::shared_ptr<toolkit::VBox> box = std::make_shared<toolkit::VBox>(true);
  std::shared_ptr<toolkit::ScrollArea> area = std::make_shared<toolkit::ScrollArea>(box);
  toolkit::Window window{"test"};
  std::vector<std::string> opened;
  DeviceList() {
    window.setContent(area);
    const toolkit::Hyperlink::Opener opener = [this](const toolkit::Url& u) {
      opened.push_back(u.text);
    };
    appendResultRow({"", "", "Scanning..."}, *box, *area, opener);
    appendResultRow({"10.0.0.7", "Veltrano Basic", ""}, *box, *area, opener);
    appendResultRow({"10.0.0.9", "Morvik Sensor", ""}, *box, *area, opener);
    appendResultRow({"", "", "Scan complete."}, *box, *area, opener);
  }
  toolkit::Hyperlink& row(std::size_t i) {
    return dynamic_cast<toolkit::Hyperlink&>(*box->children()[i]);
  }
};

// Each round right-clicks row 2 and picks one item: 0 opens the row's URL, 1 copies its address, 2
// copies every device row's text one per line with a trailing newline, leaving out the two plain
// labels; only item 0 opens, so the count stays at 1.
TEST(DeviceRowMenu, OffersOpenCopyAddressAndCopyAll) {
  DeviceList list;
  headless::Harness ui(list.window);
  struct Case {
    std::size_t item;
    std::string clipboard;
    std::size_t opened;
  };
  const Case cases[] = {
      {0, "", 1},
      {1, "10.0.0.9", 1},
      {2, "[+] 10.0.0.7 - Veltrano Basic\n[+] 10.0.0.9 - Morvik Sensor\n", 1},
  };
  for (const auto& c : cases) {
    // Emptied first so a case that copies nothing reads back empty.
    ImGui::SetClipboardText("");
    auto& row = list.row(2);
    ImGui::GetIO().MousePos = row.lastRect().centre();
    ui.frame();
    // Right button held for one frame and let go in the next, as a right click.
    ImGui::GetIO().MouseDown[1] = true;
    ui.frame();
    ImGui::GetIO().MouseDown[1] = false;
    ui.frames(2);
    ASSERT_EQ(row.contextItemRects().size(), 3u);
    ui.clickRect(row.contextItemRects()[c.item]);
    EXPECT_EQ(ImGui::GetClipboardText(), c.clipboard) << c.item;
    EXPECT_EQ(list.opened.size(), c.opened) << c.item;
  }
  EXPECT_EQ(list.opened, std::vector<std::string>{"http://10.0.0.9"});
}

TEST(DeviceRowMenu, OpensFromTheMenuKeyOnAFocusedRow) {
  DeviceList list;
  headless::Harness ui(list.window);
  auto& row = list.row(1);
  ui.click(row);
  // Focus moves down and back so the row holds keyboard focus, not only the mouse's, when the menu
  // key comes.
  ui.press(ImGuiKey_DownArrow);  // keyboard focus onto the next row and back
  ui.press(ImGuiKey_UpArrow);
  ImGuiIO& io = ImGui::GetIO();
  // The menu key is held for one frame through its KeysDown slot, the same way press holds a named
  // key.
  io.KeysDown[toolkit::kMenuKeyIndex] = true;
  ui.frame();
  io.KeysDown[toolkit::kMenuKeyIndex] = false;
  ui.frames(2);
  ASSERT_EQ(row.contextItemRects().size(), 3u);
  ui.clickRect(row.contextItemRects()[1]);
  EXPECT_STREQ(ImGui::GetClipboardText(), "10.0.0.7");
}

// Progress counts finished hosts out of 254, so 127 gives 0.5; the form's ui queue is handed to
// the harness so updates posted there run at its next frame.
TEST(ScanProgress, TheScanningRowShowsHowManyHostsHaveFinished) {
  ScanForm form;
  toolkit::Window window("test");
  window.setContent(form.area);
  headless::Harness ui(window, &form.ui);
  form.onScanTapped();
  ASSERT_TRUE(form.progress);
  auto* row = dynamic_cast<toolkit::ProgressLabel*>(form.box->children()[0].get());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text(), "Scanning...");
  EXPECT_EQ(row->fraction(), 0);
  form.progress(127);
  ui.frame();
  EXPECT_FLOAT_EQ(row->fraction(), 0.5f);
  // 128 comes right after 127 and need not be shown by itself; 254, the last host, is always
  // shown, so this frame ends at 1.0.
  form.progress(128);  // within the same instant: not worth a frame
  form.progress(254);  // the end always is
  ui.frame();
  EXPECT_FLOAT_EQ(row->fraction(), 1.0f);
}

}  // namespace
