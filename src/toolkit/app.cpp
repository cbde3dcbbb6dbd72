#include "toolkit/app.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <memory>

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

// Sits in front of the ImGui backend's callbacks (installed before this). Every event is
// noted, so that input taken in by the polls of the frames after earlier input still earns
// frames of its own: a click whose press and release both arrive in those polls would
// otherwise be shown only its press. Keys and characters go through the pacer.
void App::watchInput() {
  static_assert(GLFW_RELEASE == static_cast<int>(InputPacer::Action::Release) &&
                GLFW_PRESS == static_cast<int>(InputPacer::Action::Press) &&
                GLFW_REPEAT == static_cast<int>(InputPacer::Action::Repeat));
  glfwSetWindowUserPointer(glfw_, this);
  imguiKey_ =
      glfwSetKeyCallback(glfw_, [](GLFWwindow* glfw, int key, int scancode, int action, int mods) {
        of(glfw).pacer_->key(key, scancode, static_cast<InputPacer::Action>(action), mods);
      });
  imguiChar_ = glfwSetCharCallback(glfw_, [](GLFWwindow* glfw, unsigned int codepoint) {
    of(glfw).pacer_->character(codepoint);
  });
  pacer_ = std::make_unique<InputPacer>(
      [this](int key, int scancode, InputPacer::Action action, int mods) {
        if (imguiKey_) imguiKey_(glfw_, key, scancode, static_cast<int>(action), mods);
      },
      [this](unsigned int codepoint) {
        if (imguiChar_) imguiChar_(glfw_, codepoint);
      });

  // ImGui keeps by itself a mouse press let go before the next frame; the pacer only
  // holds back the typing after it. The other events just earn frames.
  imguiButton_ =
      glfwSetMouseButtonCallback(glfw_, [](GLFWwindow* glfw, int button, int action, int mods) {
        App& app = of(glfw);
        app.pacer_->mouseButton(static_cast<InputPacer::Action>(action));
        if (app.imguiButton_) app.imguiButton_(glfw, button, action, mods);
      });
  imguiScroll_ = glfwSetScrollCallback(glfw_, [](GLFWwindow* glfw, double x, double y) {
    App& app = of(glfw);
    app.pacer_->noteInput();
    if (app.imguiScroll_) app.imguiScroll_(glfw, x, y);
  });
  imguiEnter_ = glfwSetCursorEnterCallback(glfw_, [](GLFWwindow* glfw, int entered) {
    App& app = of(glfw);
    app.pacer_->noteInput();
    if (app.imguiEnter_) app.imguiEnter_(glfw, entered);
  });
  imguiFocus_ = glfwSetWindowFocusCallback(glfw_, [](GLFWwindow* glfw, int focused) {
    App& app = of(glfw);
    app.pacer_->noteInput();
    if (app.imguiFocus_) app.imguiFocus_(glfw, focused);
  });
  glfwSetCursorPosCallback(glfw_,
                           [](GLFWwindow* glfw, double, double) { of(glfw).pacer_->noteInput(); });
  glfwSetWindowRefreshCallback(glfw_, [](GLFWwindow* glfw) { of(glfw).pacer_->noteInput(); });
  glfwSetFramebufferSizeCallback(glfw_,
                                 [](GLFWwindow* glfw, int, int) { of(glfw).pacer_->noteInput(); });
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
    of(glfw).pendingScale_ = std::max(1.0f, std::max(x, y));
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
    if (pacer_->takeInputSeen()) frames = kFramesAfterActivity;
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
    pacer_->frameDone();
  }
  return true;
}

}  // namespace toolkit
