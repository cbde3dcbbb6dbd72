// The application: a GLFW window with an OpenGL context, Dear ImGui over it, and the
// event loop on the main thread. It sleeps in glfwWaitEvents while nothing happens and
// draws a few frames after each input or piece of posted work. Main thread only, except
// queue(), which any thread may post to.
#pragma once

#include <memory>
#include <vector>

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
  struct KeyEvent {
    int key, scancode, mods;
  };
  using KeyCallback = void (*)(GLFWwindow*, int, int, int, int);
  using ButtonCallback = void (*)(GLFWwindow*, int, int, int);
  using ScrollCallback = void (*)(GLFWwindow*, double, double);
  using CharCallback = void (*)(GLFWwindow*, unsigned int);
  using FlagCallback = void (*)(GLFWwindow*, int);

  void applyScale(float scale);
  void watchInput();
  void releaseHeldKeys();
  static App& of(GLFWwindow* glfw);

  // Never destroyed: threads that outlive the loop may still post (and are ignored).
  UiQueue* queue_;
  GLFWwindow* glfw_ = nullptr;
  bool initialised_ = false;
  float scale_ = 0;
  float pendingScale_ = 0;

  // Input seen since the loop last looked: it earns the frames that ImGui needs after it.
  bool inputSeen_ = false;
  // ImGui reads key state once per frame, so a key pressed and let go between two frames
  // (synthetic input, a remote desktop's batch) would never be seen: its release is held
  // back until a frame has shown the press.
  KeyCallback imguiKey_ = nullptr;
  ButtonCallback imguiButton_ = nullptr;
  ScrollCallback imguiScroll_ = nullptr;
  CharCallback imguiChar_ = nullptr;
  FlagCallback imguiEnter_ = nullptr;
  FlagCallback imguiFocus_ = nullptr;
  std::vector<int> pressedThisFrame_;
  std::vector<KeyEvent> heldReleases_;
};

}  // namespace toolkit
