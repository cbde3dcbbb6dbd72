/*
 * Sets up an ImGui context with no ini file, a fixed display size and frame time and a built font
 * atlas, then draws two frames so widgets have laid-out rectangles. Each input helper sets ImGuiIO
 * state, draws a frame with it held, clears it and draws further frames so the effect settles.
 */
#include "headless.h"

namespace headless {

Harness::Harness(toolkit::Window& window, toolkit::UiQueue* ui)
    : window_(window), ui_(ui ? ui : &own_) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(500, 450);
  io.DeltaTime = 1.0f / 60;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
  unsigned char* pixels;
  int width, height;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  frames(2);
}

Harness::~Harness() {
  ImGui::DestroyContext();
}

void Harness::frame() {
  ui_->runPending();
  ImGui::NewFrame();
  window_.drawFrame();
  ImGui::Render();
}

void Harness::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void Harness::click(ImVec2 at) {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = at;
  frame();
  io.MouseDown[0] = true;
  frame();
  io.MouseDown[0] = false;
  frames(2);
}

void Harness::press(ImGuiKey key) {
  ImGuiIO& io = ImGui::GetIO();
  io.KeysDown[key] = true;
  frame();
  io.KeysDown[key] = false;
  frames(2);
}

void Harness::type(const char* text) {
  ImGui::GetIO().AddInputCharactersUTF8(text);
  frames(2);
}

}  // namespace headless
