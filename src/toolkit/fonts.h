// Loads the desktop's sans-serif font (found through fontconfig) into ImGui's atlas,
// rasterised by FreeType, or ImGui's built-in font when there is none. UI thread only.
#pragma once

namespace toolkit {

void loadFonts(float scale);

}  // namespace toolkit
