// A vertical box of widgets. With uniform rows (one line of text each) only the rows in
// view are drawn, so a list of thousands costs what a screenful costs. UI thread only.
#pragma once

#include <vector>

#include "toolkit/widget.h"

namespace toolkit {

class VBox : public Widget {
 public:
  explicit VBox(bool uniformRows = false) : uniformRows_(uniformRows) {}
  void append(WidgetPtr child) { children_.push_back(std::move(child)); }
  void removeAll() { children_.clear(); }
  const std::vector<WidgetPtr>& children() const { return children_; }
  void draw() override;

 private:
  std::vector<WidgetPtr> children_;
  bool uniformRows_;
};

}  // namespace toolkit
