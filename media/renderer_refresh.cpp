// The end of every frame: flip, F12 screenshot, frame pacing and the frame count.
#include "core/log.h"
#include "core/path_manager.h"
#include "media/renderer.h"
#include "platform/field.h"
#include "platform/files.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/png.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

// Clock differences that survive the wrap of the 32-bit millisecond counter.
int32_t Since(uint32_t now, int32_t then) { return static_cast<int32_t>(now - static_cast<uint32_t>(then)); }

int32_t ScreenSide(float size, float scale) { return static_cast<int32_t>(TruncToLong(size * scale)); }

}  // namespace

void TRenderer::SetFrameLimit(int32_t n) {
  FrameLimit = n;
  // Without a limit there is no frame time to wait for (and no division by zero).
  FrameTics = n > 0 ? 1000 / n : 0;
}

int32_t TRenderer::Refresh() {
  if (DrawMouse) DrawImg(MousePic, static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), 0);
  Flip(-1);
  int32_t result = 0;
  if (KeyHit(KEY_F12)) result = SaveScreenshot();
  const int32_t wait = FrameTics - Since(Millisecs(), LastDraw);
  if (FrameLimit > 0 && wait > 0 && wait < 1000) Delay(wait);
  const uint32_t t = Millisecs();
  if (Since(t, LastUpdate) > 1000) {
    FrameRate = Frames;
    Frames = 0;
    LastUpdate = static_cast<int32_t>(t);
  } else {
    ++Frames;
  }
  LastDraw = static_cast<int32_t>(t);
  return result;
}

int32_t TRenderer::SaveScreenshot() {
  const std::string path = PathManager.GetUserPath("ScreenShots/screen_" + IntToText(Millisecs()) + ".png");
  // The editors and the text viewer never made the folder; a screenshot there must not be lost.
  const std::string folder = ExtractDir(path);
  if (!folder.empty()) CreateDir(folder);
  Ref<TPixmap> shot = GrabPixmap(OrgX, OrgY, ScreenSide(Width, ScaleX), ScreenSide(Height, ScaleY));
  if (shot && SavePixmapPNG(*shot, path, 9)) return 1;
  LogLine("TRenderer :: ERROR: could not save the screenshot \"" + path + "\"");
  return 0;
}

}  // namespace mx
