/*
 * loadFonts clears ImGui's atlas and refills it for a scale: it asks fontconfig which file matches
 * sans-serif and loads it at 15 px times the scale when it is a .ttf or .otf file, otherwise
 * ImGui's default font at 13 px times the scale. The atlas is built here; the GPU texture is left
 * to the caller.
 */
#include "toolkit/fonts.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <string>

namespace toolkit {

namespace {

constexpr float kFontSize = 15.0f;

std::string sansSerifFile() {
  std::string path;
  // An empty path leads loadFonts to the built-in font.
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace

void loadFonts(float scale) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  const std::string file = sansSerifFile();
  ImFont* font = nullptr;
  // Other extensions are skipped, since only these outline formats are loaded by file here.
  const bool scalable = file.size() > 4 && (file.ends_with(".ttf") || file.ends_with(".otf"));
  if (scalable) font = io.Fonts->AddFontFromFileTTF(file.c_str(), kFontSize * scale);
  // Also covers a scalable file that failed to load.
  if (!font) {
    ImFontConfig config;
    config.SizePixels = 13.0f * scale;
    io.Fonts->AddFontDefault(&config);
  }
  io.Fonts->Build();
}

}  // namespace toolkit
