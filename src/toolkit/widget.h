// The retained widget tree over Dear ImGui. Widgets are drawn every frame by their
// parent; they remember where they were last drawn. UI thread only.
#pragma once

#include <imgui.h>

#include <memory>

namespace toolkit {

struct Rect {
  ImVec2 min{0, 0};
  ImVec2 max{0, 0};
  ImVec2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

class Widget {
 public:
  virtual ~Widget() = default;
  virtual void draw() = 0;
  // Where the widget was drawn in the last frame (screen coordinates).
  const Rect& lastRect() const { return rect_; }

 protected:
  void recordItemRect() { rect_ = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()}; }
  Rect rect_;
};

using WidgetPtr = std::shared_ptr<Widget>;

}  // namespace toolkit
