// A top-level window's content: an in-window menu bar, the widget tree and information
// dialogs over it. The App shows it and runs its frames. UI thread only.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "toolkit/info_dialog.h"
#include "toolkit/menu.h"
#include "toolkit/widget.h"

namespace toolkit {

class Window {
 public:
  explicit Window(std::string title) : title_(std::move(title)) {}

  const std::string& title() const { return title_; }
  // The last menu is completed with a separator and "Quit" unless it ends with "Quit".
  void setMainMenu(std::vector<Menu> menus);
  const std::vector<Menu>& mainMenu() const { return menus_; }
  void setContent(WidgetPtr content) { content_ = std::move(content); }
  // Size in device-independent units.
  void resize(float width, float height) {
    width_ = width;
    height_ = height;
  }
  float width() const { return width_; }
  float height() const { return height_; }

  // Opens an information dialog over the content and returns at once.
  void showInformation(std::string title, std::string message);
  const InfoDialog* currentDialog() const { return dialogs_.empty() ? nullptr : &dialogs_.front(); }
  const Rect& dialogOkRect() const { return okRect_; }

  void close() { closeRequested_ = true; }
  bool closeRequested() const { return closeRequested_; }

  // Draws one frame's worth of the window; call between ImGui::NewFrame and Render.
  void drawFrame();

 private:
  void drawMenuBar();

  std::string title_;
  std::vector<Menu> menus_;
  WidgetPtr content_;
  float width_ = 640;
  float height_ = 480;
  std::deque<InfoDialog> dialogs_;
  bool dialogShown_ = false;
  Rect okRect_;
  bool closeRequested_ = false;
};

}  // namespace toolkit
