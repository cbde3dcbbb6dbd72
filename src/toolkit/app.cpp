#include "toolkit/app.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/fonts.h"

namespace toolkit {

namespace {

// ImGui needs a frame or two after an event for a click release or a popup's first layout.
constexpr int kFramesAfterActivity = 3;

}  // namespace

App::App() : queue_(new UiQueue) {
  initialised_ = glfwInit() == GLFW_TRUE;
}

App::~App() {
  // Nobody may wake a terminated GLFW: close the queue first.
  queue_->close();
  if (glfw_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    glfwDestroyWindow(glfw_);
  }
  if (initialised_) glfwTerminate();
}

// Fonts are rasterised for one scale, and sizes scaled once from the unscaled style, so
// a change of screen rebuilds both.
void App::applyScale(float scale) {
  if (scale == scale_) return;
  ImGuiStyle& style = ImGui::GetStyle();
  style = ImGuiStyle();
  ImGui::StyleColorsLight(&style);
  style.ScaleAllSizes(scale);
  loadFonts(scale);
  if (scale_ != 0) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  scale_ = scale;
}

App& App::of(GLFWwindow* glfw) {
  return *static_cast<App*>(glfwGetWindowUserPointer(glfw));
}

// Sits in front of the ImGui backend's callbacks (installed before this) and notes every
// event, so that input taken in by the polls of the frames after earlier input still earns
// frames of its own: a click whose press and release both arrive during those polls would
// otherwise be shown only its press.
void App::watchInput() {
  glfwSetWindowUserPointer(glfw_, this);
  imguiKey_ = glfwSetKeyCallback(glfw_, [](GLFWwindow* glfw, int key, int scancode, int action,
                                           int mods) {
    App& app = of(glfw);
    app.inputSeen_ = true;
    auto& pressed = app.pressedThisFrame_;
    if (action == GLFW_RELEASE && std::find(pressed.begin(), pressed.end(), key) != pressed.end()) {
      app.heldReleases_.push_back({key, scancode, mods});
      return;
    }
    if (action == GLFW_PRESS) pressed.push_back(key);
    if (app.imguiKey_) app.imguiKey_(glfw, key, scancode, action, mods);
  });
  imguiButton_ =
      glfwSetMouseButtonCallback(glfw_, [](GLFWwindow* glfw, int button, int action, int mods) {
        // ImGui itself keeps a press that is let go before the next frame.
        App& app = of(glfw);
        app.inputSeen_ = true;
        if (app.imguiButton_) app.imguiButton_(glfw, button, action, mods);
      });
  // Events ImGui handles well by itself: only note them.
  imguiScroll_ = glfwSetScrollCallback(glfw_, [](GLFWwindow* glfw, double x, double y) {
    App& app = of(glfw);
    app.inputSeen_ = true;
    if (app.imguiScroll_) app.imguiScroll_(glfw, x, y);
  });
  imguiChar_ = glfwSetCharCallback(glfw_, [](GLFWwindow* glfw, unsigned int c) {
    App& app = of(glfw);
    app.inputSeen_ = true;
    if (app.imguiChar_) app.imguiChar_(glfw, c);
  });
  imguiEnter_ = glfwSetCursorEnterCallback(glfw_, [](GLFWwindow* glfw, int entered) {
    App& app = of(glfw);
    app.inputSeen_ = true;
    if (app.imguiEnter_) app.imguiEnter_(glfw, entered);
  });
  imguiFocus_ = glfwSetWindowFocusCallback(glfw_, [](GLFWwindow* glfw, int focused) {
    App& app = of(glfw);
    app.inputSeen_ = true;
    if (app.imguiFocus_) app.imguiFocus_(glfw, focused);
  });
  glfwSetCursorPosCallback(glfw_,
                           [](GLFWwindow* glfw, double, double) { of(glfw).inputSeen_ = true; });
  glfwSetWindowRefreshCallback(glfw_, [](GLFWwindow* glfw) { of(glfw).inputSeen_ = true; });
  glfwSetFramebufferSizeCallback(glfw_,
                                 [](GLFWwindow* glfw, int, int) { of(glfw).inputSeen_ = true; });
}

// After a frame has shown the presses: let ImGui see the releases held back for them.
void App::releaseHeldKeys() {
  pressedThisFrame_.clear();
  if (heldReleases_.empty()) return;
  std::vector<KeyEvent> releases;
  releases.swap(heldReleases_);
  for (const KeyEvent& e : releases) {
    if (imguiKey_) imguiKey_(glfw_, e.key, e.scancode, GLFW_RELEASE, e.mods);
  }
  inputSeen_ = true;
}

bool App::showAndRun(Window& window) {
  if (!initialised_) return false;
  float scale = 1.0f;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
    float sx = 1, sy = 1;
    glfwGetMonitorContentScale(monitor, &sx, &sy);
    scale = std::max(1.0f, std::max(sx, sy));
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHintString(GLFW_X11_CLASS_NAME, "veltrano-finder");
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "veltrano-finder");
  glfw_ = glfwCreateWindow(static_cast<int>(std::lround(window.width() * scale)),
                           static_cast<int>(std::lround(window.height() * scale)),
                           window.title().c_str(), nullptr, nullptr);
  if (!glfw_) return false;
  glfwMakeContextCurrent(glfw_);
  glfwSwapInterval(1);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the program stores nothing
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  io.ConfigInputTextCursorBlink = false;  // a blinking cursor would need frames forever
  float sx = scale, sy = scale;
  glfwGetWindowContentScale(glfw_, &sx, &sy);
  applyScale(std::max(1.0f, std::max(sx, sy)));
  ImGui_ImplGlfw_InitForOpenGL(glfw_, true);
  ImGui_ImplOpenGL3_Init("#version 130");
  watchInput();
  glfwSetWindowContentScaleCallback(glfw_, [](GLFWwindow* glfw, float x, float y) {
    static_cast<App*>(glfwGetWindowUserPointer(glfw))->pendingScale_ =
        std::max(1.0f, std::max(x, y));
  });

  queue_->setWake([] { glfwPostEmptyEvent(); });
  int frames = kFramesAfterActivity;
  while (!window.closeRequested() && !glfwWindowShouldClose(glfw_)) {
    if (frames > 0) {
      glfwPollEvents();
    } else {
      glfwWaitEvents();
      frames = kFramesAfterActivity;
    }
    if (queue_->runPending()) frames = kFramesAfterActivity;
    if (inputSeen_) {
      frames = kFramesAfterActivity;
      inputSeen_ = false;
    }
    if (pendingScale_ != 0) {
      applyScale(pendingScale_);
      pendingScale_ = 0;
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    window.drawFrame();
    ImGui::Render();
    int width, height;
    glfwGetFramebufferSize(glfw_, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.94f, 0.94f, 0.94f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(glfw_);
    --frames;
    releaseHeldKeys();
  }
  return true;
}

}  // namespace toolkit
