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
  // Copies of the frame over the whole virtual screen, one with its corner at (x, y).
  void TileImg(const Ref<TImage>& img, float x, float y, int32_t frame);
  // At scale 1 with its corner at window pixel (x, y).
  void DrawImgUnscaled(const Ref<TImage>& img, float x, float y, int32_t frame);
  void DrawDot(float x, float y);
  void DrawLin(float x1, float y1, float x2, float y2, int32_t lastPixel);
  // Four bars of thickness t inside the rectangle.
  void DrawHollowRect(float x, float y, float w, float h, int32_t t);
  void DrawRec(float x, float y, float w, float h);
  void DrawOvl(float x, float y, float w, float h);
  // A shadow is the text in black one pixel right and down, drawn first.
  void DrawTxt(const std::string& text, float x, float y, uint8_t shadow);
  void DrawTxtOut(const std::string& text, float x, float y);
  void DrawTxtCentered(const std::string& text, float y, uint8_t shadow);
  // Word-wrapped at blanks and line feeds; alignment 0 left or top, 1 centred, 2 right or
  // bottom. Nothing is clipped.
  void DrawTxtRect(const std::string& text, float x, float y, float w, float h, uint8_t hAlign, uint8_t vAlign,
                   uint8_t shadow);
  // The text ends at x.
  void DrawTxtRight(const std::string& text, float x, float y, uint8_t shadow);
  // The rectangle is the window's inside; its frame lies around it. The viewport is the
  // whole virtual screen afterwards.
  void DrawWindow(float x, float y, float w, float h);
  void DrawTitledWindow(const std::string& title, float x, float y, float w, float h);
  void DrawWindowLineH(float x, float y, float w);
  // A window round the text, centred on the screen.
  void DrawMsg(const std::string& text);
  void DrawMsgEx(const std::string& text, float x, float y, float padX, float padY);
  // Shows the message; with wait, blocks until any input but F12.
  void ShowMsg(const std::string& text, int32_t wait);
  // Transitions from the picture drawn now to img, one Refresh a frame. The first five
  // return 1 when any input ended them early.
  int32_t DoomFade(const Ref<TImage>& img);
  int32_t CrossFade(const Ref<TImage>& img);
  int32_t CrossFadeDown(const Ref<TImage>& img);
  // In about that many frames; none for 0 or less.
  int32_t FizzleFade(const Ref<TImage>& img, int32_t frames);
  int32_t FizzleFadeDown(const Ref<TImage>& img);
  // To and from black in Int(steps) + 1 frames.
  int32_t FadeOut(float steps);
  int32_t FadeIn(float steps);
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
  int32_t _FadeToBlack(float steps, bool in);
  void _DrawWindowTiles(float x, float y, float w, float h);
  void _DrawWindowBevel(float x, float y, float w, float h);
  Ref<TImageFont> _LoadFont(const std::string& name, const char* fallback);
};

extern Ref<TRenderer> Renderer;

// Chooses the graphics back-end by the settings' driver name, before any mode opens.
void InitGraphicsDriver(const std::string& name);

}  // namespace mx
