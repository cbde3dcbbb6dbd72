// The Help menu's two information dialogs. UI thread only.
#pragma once

#include <string>

#include "toolkit/window.h"

inline constexpr const char* kMakerAddress = "www.veltrano.example";

std::string instructionsText();
std::string aboutText();

void showInstructions(toolkit::Window& w);
void showAbout(toolkit::Window& w);
