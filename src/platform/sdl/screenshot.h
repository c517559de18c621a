#pragma once
// Renders a UI tree to a PNG without a window or display: a software renderer on a surface.
#include <string>

#include "platform/ui.h"

namespace kt::sdl {

// Draws `root` at `pixelW` x `pixelH` and writes it to `pngPath`. Starts what it needs (SDL,
// SDL_image, SDL_ttf) on first use and keeps its textures for later calls of the same size.
// False with `error` set when it could not draw or write.
bool RenderScreenshot(UiObject& root, const std::string& pngPath, int pixelW = 540,
                      int pixelH = 960, std::string* error = nullptr);

// Frees what screenshots keep between calls.
void ReleaseScreenshotRenderer();

}  // namespace kt::sdl
