// Draws windows and widgets with Dear ImGui but no display: an ImGui context with only a
// display size and a font atlas, input fed through ImGuiIO, as a person would give it.
#pragma once

#include <imgui.h>

#include "toolkit/ui_queue.h"
#include "toolkit/widget.h"
#include "toolkit/window.h"

namespace headless {

class Harness {
 public:
  // Posted work is taken from `ui` when given, else from a queue of the harness's own.
  explicit Harness(toolkit::Window& window, toolkit::UiQueue* ui = nullptr);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  toolkit::UiQueue& ui() { return *ui_; }
  // Runs posted work, then draws one frame.
  void frame();
  void frames(int count);
  void click(ImVec2 at);
  void click(const toolkit::Widget& widget) { click(widget.lastRect().centre()); }
  void clickRect(const toolkit::Rect& rect) { click(rect.centre()); }
  void press(ImGuiKey key);
  void type(const char* text);

 private:
  toolkit::Window& window_;
  toolkit::UiQueue own_;
  toolkit::UiQueue* ui_;
};

}  // namespace headless
