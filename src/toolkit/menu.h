// The main menu of a window, drawn inside it as a menu bar.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace toolkit {

struct MenuItem {
  std::string label;  // empty for a separator
  std::function<void()> action;
  bool isSeparator() const { return label.empty(); }
};

struct Menu {
  std::string label;
  std::vector<MenuItem> items;
};

}  // namespace toolkit
