/*
 * wrapText splits a message into lines no wider than a width, measured with the current ImGui
 * font. drawInfoDialog shows it as a modal popup kept at the centre of the main viewport: a drawn
 * information icon, the wrapped lines centred, and an OK button whose rect is handed back. The
 * caller passes justOpened on the first frame only and keeps calling while the result is true.
 */
#include "toolkit/info_dialog.h"

#include <algorithm>

namespace toolkit {

// Paragraphs split at each newline and words at each single space, so doubled spaces give empty
// words; "a b\n" yields "a b" and an empty line, and empty text yields one empty line.
std::vector<std::string> wrapText(const std::string& text, float width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t at = 0;
    // <= lets the word after the last space, or an empty paragraph, be handled once; at then
    // passes the end.
    while (at <= paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string word = paragraph.substr(at, space - at);
      const std::string candidate = line.empty() ? word : line + " " + word;
      // A line's first word is never moved on, so a word wider than width stays whole on its own
      // line.
      if (!line.empty() && ImGui::CalcTextSize(candidate.c_str()).x > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      at = space + 1;
    }
    lines.push_back(line);
    if (end == text.size()) return lines;
    start = end + 1;
  }
}

bool drawInfoDialog(const InfoDialog& dialog, bool justOpened, Rect& okRect) {
  // Opened once; later frames only keep drawing it while it is open.
  if (justOpened) ImGui::OpenPopup(dialog.title.c_str());
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  // ImGuiCond_Always recentres every frame, and pivot 0.5 centres the dialog itself, not its
  // corner.
  ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings;
  if (!ImGui::BeginPopupModal(dialog.title.c_str(), nullptr, flags)) return false;

  const float line = ImGui::GetTextLineHeight();
  // At most 80% of the work area or 24 line heights, whichever is smaller.
  const float width = std::min(viewport->WorkSize.x * 0.8f, line * 24);
  // Information icon.
  const float radius = line * 0.9f;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 centre(at.x + width / 2, at.y + radius);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddCircleFilled(centre, radius, IM_COL32(40, 100, 210, 255));
  draw->AddCircleFilled({centre.x, centre.y - radius * 0.45f}, radius * 0.13f, IM_COL32_WHITE);
  draw->AddLine({centre.x, centre.y - radius * 0.15f}, {centre.x, centre.y + radius * 0.55f},
                IM_COL32_WHITE, radius * 0.22f);
  // Reserves the icon's height, and with AlwaysAutoResize also fixes the dialog's content width.
  ImGui::Dummy(ImVec2(width, radius * 2 + ImGui::GetStyle().ItemSpacing.y));

  for (const auto& text : wrapText(dialog.message, width)) {
    const float textWidth = ImGui::CalcTextSize(text.c_str()).x;
    // max keeps lines wider than width flush left instead of shifting them left of the margin.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (width - textWidth) / 2));
    ImGui::TextUnformatted(text.c_str());
  }
  ImGui::Spacing();
  const float buttonWidth = line * 5;
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (width - buttonWidth) / 2);
  bool close = ImGui::Button("OK", ImVec2(buttonWidth, 0));
  okRect = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
  // Enter, keypad Enter and Escape close it only while the dialog has focus, and without key
  // repeat.
  if (ImGui::IsWindowFocused()) {
    close = close || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false) ||
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
  }
  if (close) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  // False both when the popup is not open and in the frame it closes.
  return !close;
}

}  // namespace toolkit
