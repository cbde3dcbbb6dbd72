// The application: a GLFW window with an OpenGL context, Dear ImGui over it, and the
// event loop on the main thread. It sleeps in glfwWaitEvents while nothing happens and
// draws a few frames after each input or piece of posted work. Main thread only, except
// queue(), which any thread may post to.
#pragma once

#include <memory>

#include "toolkit/input_pacer.h"
#include "toolkit/ui_queue.h"
#include "toolkit/window.h"

struct GLFWwindow;

namespace toolkit {

class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  UiQueue& queue() { return *queue_; }
  // Shows `window` and runs the loop until it is closed. False if no display could be
  // opened.
  bool showAndRun(Window& window);

 private:
  using KeyCallback = void (*)(GLFWwindow*, int, int, int, int);
  using ButtonCallback = void (*)(GLFWwindow*, int, int, int);
  using ScrollCallback = void (*)(GLFWwindow*, double, double);
  using CharCallback = void (*)(GLFWwindow*, unsigned int);
  using FlagCallback = void (*)(GLFWwindow*, int);

  void applyScale(float scale);
  void watchInput();
  static App& of(GLFWwindow* glfw);

  // Never destroyed: threads that outlive the loop may still post (and are ignored).
  UiQueue* queue_;
  GLFWwindow* glfw_ = nullptr;
  bool initialised_ = false;
  float scale_ = 0;
  float pendingScale_ = 0;

  // Input seen since the loop last looked earns the frames that ImGui needs after it, and
  // typing is handed to ImGui at a pace its frames can see.
  std::unique_ptr<InputPacer> pacer_;
  KeyCallback imguiKey_ = nullptr;
  ButtonCallback imguiButton_ = nullptr;
  ScrollCallback imguiScroll_ = nullptr;
  CharCallback imguiChar_ = nullptr;
  FlagCallback imguiEnter_ = nullptr;
  FlagCallback imguiFocus_ = nullptr;
};

}  // namespace toolkit
