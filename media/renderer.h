#pragma once
// The one object through which the program draws: a virtual screen (the emulated resolution)
// scaled into the window, its fonts and window picture, palette colours, and Refresh at the
// end of every frame. Scripts reach it as "Renderer", so its names are script names.
#include <cstdint>
#include <string>

#include "platform/fonts/image_font.h"
#include "platform/graphics/image.h"
#include "platform/object.h"

namespace mx {

class TRenderer : public TObject {
  MX_TYPE(TRenderer, TObject)

public:
  float Width = 0, Height = 0;
  float ScaleX = 0, ScaleY = 0;
  int32_t OrgX = 0, OrgY = 0;
  int32_t LastDraw = 0;
  int32_t FrameLimit = 0;  // frames a second; 0 or less: no limit
  int32_t FrameRate = 0;
  int32_t LastUpdate = 0;
  int32_t Frames = 0;
  int32_t FrameTics = 0;
  int32_t DrawMouse = 0;
  uint8_t HasBorder = 0;
  Ref<TImage> MousePic;
  Ref<TImage> WindowImg;
  int32_t DrawMode = 0;
  int32_t epilleptic = 0;
  Ref<TImageFont> FontDEF, FontMENU, FontMENUTITLE;

  // Makes the renderer of a virtual screen of w by h (the emulated resolution for a value
  // below 0) the global Renderer; the graphics mode must be open.
  static Ref<TRenderer> Create(float w, float h);

  void LoadBasicFont(const std::string& name);
  void LoadMenuFont(const std::string& name);
  void LoadMenuTitleFont(const std::string& name);
  // None draws in the platform's built-in font.
  void SetFont(const Ref<TImageFont>& font);
  // -1 keeps the remembered choice of integer scaling or of the kept aspect ratio.
  void CalcScales(int32_t intScale, int32_t keepRatio);
  void NativeDisplay();
  void SetMouse(uint8_t flag);
  void Clear();
  void SetShadeBlend();
  void SetLightBlend();
  void SetDefaultBlend();
  void DrawImg(const Ref<TImage>& img, float x, float y, int32_t frame);
  void SetFrameLimit(int32_t n);
  int32_t GetMouseX();
  int32_t GetMouseY();
  // 1 when this frame's F12 screenshot was written.
  int32_t Refresh();
  // 1 when the file was written.
  int32_t SaveScreenshot();
  void SetColorValue(int32_t rgb);
  int32_t GetColorValue();
  void SetClsColorValue(int32_t rgb);
  int32_t GetClsColorValue();
  int32_t PaletteColor(int32_t i);
  void SetColor16(int32_t i);
  void SetClsColor16(int32_t i);
  void SetScal(float sx, float sy);
  void SetViewPrt(float x, float y, float w, float h, uint8_t clip);
  void ResetViewport();

private:
  Ref<TImageFont> _LoadFont(const std::string& name, const char* fallback);
};

extern Ref<TRenderer> Renderer;

// Chooses the graphics back-end by the settings' driver name, before any mode opens.
void InitGraphicsDriver(const std::string& name);

}  // namespace mx
