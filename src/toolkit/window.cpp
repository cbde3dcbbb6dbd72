/*
 * Holds one window's menus, content and queue of information dialogs, and draws them all as one
 * full-viewport ImGui window per frame. setMainMenu completes the last menu with Quit, whose
 * action only raises closeRequested. drawFrame draws the menu bar, then the content, then the
 * front dialog; a dialog leaves the queue once drawInfoDialog reports it closed, and the next one
 * opens on the following frame.
 */
#include "toolkit/window.h"

namespace toolkit {

void Window::setMainMenu(std::vector<Menu> menus) {
  menus_ = std::move(menus);
  if (menus_.empty()) return;
  auto& items = menus_.back().items;
  // Repeated calls with a menu already ending in "Quit" add nothing more.
  if (items.empty() || items.back().label != "Quit") {
    // An empty label makes this item a separator; it has no action.
    items.push_back({"", nullptr});
    items.push_back({"Quit", [this] { close(); }});
  }
}

void Window::showInformation(std::string title, std::string message) {
  dialogs_.push_back({std::move(title), std::move(message)});
}

void Window::drawMenuBar() {
  if (!ImGui::BeginMenuBar()) return;
  // The chosen action runs only after the menu loop and EndMenuBar, so one that replaces menus_ or
  // opens a dialog does not disturb the loop over menus_.
  std::function<void()> chosen;
  for (const auto& menu : menus_) {
    if (!ImGui::BeginMenu(menu.label.c_str())) continue;
    for (const auto& item : menu.items) {
      if (item.isSeparator()) {
        ImGui::Separator();
      } else if (ImGui::MenuItem(item.label.c_str())) {
        chosen = item.action;
      }
    }
    ImGui::EndMenu();
  }
  ImGui::EndMenuBar();
  if (chosen) chosen();
}

void Window::drawFrame() {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  // Filling the viewport's work area without decoration makes this window the whole client area.
  ImGui::SetNextWindowPos(viewport->WorkPos);
  ImGui::SetNextWindowSize(viewport->WorkSize);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_MenuBar |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus;
  ImGui::Begin("##window", nullptr, flags);
  drawMenuBar();
  if (content_) content_->draw();
  if (!dialogs_.empty()) {
    // True on the first frame of each dialog, since dialogShown_ is false again after the previous
    // one was popped.
    const bool justOpened = !dialogShown_;
    dialogShown_ = drawInfoDialog(dialogs_.front(), justOpened, okRect_);
    if (!dialogShown_) dialogs_.pop_front();
  }
  ImGui::End();
}

}  // namespace toolkit
