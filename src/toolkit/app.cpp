#include "toolkit/app.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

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
  glfwSetWindowUserPointer(glfw_, this);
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
  }
  return true;
}

}  // namespace toolkit
