/*
 * Creates the global renderer and covers its back-end choice, fonts, blend modes, colours and
 * checked picture drawing. The driver is chosen first, then a graphics mode is opened, then Create
 * reads GlobalConsts for the size, blend mode and window picture, so these must be set by that
 * time. Colours travel as one 0xRRGGBB number: the palette methods turn an index into such a
 * number and pass it to the value methods, which split it for the platform.
 */
#include "media/renderer.h"

#include "core/global_consts.h"
#include "core/log.h"
#include "core/path_manager.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"
#include "platform/type_id.h"

namespace mx {

// Null until Create has run, which is why the list box and the file dialog test it before they
// draw.
Ref<TRenderer> Renderer;

// The static local makes the registration run once, on the first call; later calls return the same
// type. Scripts use the names in this table, so renaming a member here changes what they can
// reach.
const TTypeId& TRenderer::StaticType() {
  static const TTypeId& type = DefineType<TRenderer>()
                                   .MX_FIELD(Width)
                                   .MX_FIELD(Height)
                                   .MX_FIELD(ScaleX)
                                   .MX_FIELD(ScaleY)
                                   .MX_FIELD(OrgX)
                                   .MX_FIELD(OrgY)
                                   .MX_FIELD(LastDraw)
                                   .MX_FIELD(FrameLimit)
                                   .MX_FIELD(FrameRate)
                                   .MX_FIELD(LastUpdate)
                                   .MX_FIELD(Frames)
                                   .MX_FIELD(FrameTics)
                                   .MX_FIELD(DrawMouse)
                                   .MX_FIELD(HasBorder)
                                   .MX_FIELD(MousePic)
                                   .MX_FIELD(WindowImg)
                                   .MX_FIELD(DrawMode)
                                   .MX_FIELD(epilleptic)
                                   .MX_FIELD(FontDEF)
                                   .MX_FIELD(FontMENU)
                                   .MX_FIELD(FontMENUTITLE)
                                   .MX_METHOD(LoadBasicFont)
                                   .MX_METHOD(LoadMenuFont)
                                   .MX_METHOD(LoadMenuTitleFont)
                                   .MX_METHOD(SetFont)
                                   .MX_METHOD(CalcScales)
                                   .MX_METHOD(NativeDisplay)
                                   .MX_METHOD(SetMouse)
                                   .MX_METHOD(Clear)
                                   .MX_METHOD(SetShadeBlend)
                                   .MX_METHOD(SetLightBlend)
                                   .MX_METHOD(SetDefaultBlend)
                                   .MX_METHOD(DrawImg)
                                   .MX_METHOD(TileImg)
                                   .MX_METHOD(DrawImgUnscaled)
                                   .MX_METHOD(DrawDot)
                                   .MX_METHOD(DrawLin)
                                   .MX_METHOD(DrawHollowRect)
                                   .MX_METHOD(DrawRec)
                                   .MX_METHOD(DrawOvl)
                                   .MX_METHOD(DrawTxt)
                                   .MX_METHOD(DrawTxtOut)
                                   .MX_METHOD(DrawTxtCentered)
                                   .MX_METHOD(DrawTxtRect)
                                   .MX_METHOD(DrawTxtRight)
                                   .MX_METHOD(DrawWindow)
                                   .MX_METHOD(DrawTitledWindow)
                                   .MX_METHOD(DrawWindowLineH)
                                   .MX_METHOD(DrawMsg)
                                   .MX_METHOD(DrawMsgEx)
                                   .MX_METHOD(ShowMsg)
                                   .MX_METHOD(DoomFade)
                                   .MX_METHOD(CrossFade)
                                   .MX_METHOD(CrossFadeDown)
                                   .MX_METHOD(FizzleFade)
                                   .MX_METHOD(FizzleFadeDown)
                                   .MX_METHOD(FadeOut)
                                   .MX_METHOD(FadeIn)
                                   .MX_METHOD(SetFrameLimit)
                                   .MX_METHOD(GetMouseX)
                                   .MX_METHOD(GetMouseY)
                                   .MX_METHOD(Refresh)
                                   .MX_METHOD(SaveScreenshot)
                                   .MX_METHOD(SetColorValue)
                                   .MX_METHOD(GetColorValue)
                                   .MX_METHOD(SetClsColorValue)
                                   .MX_METHOD(GetClsColorValue)
                                   .MX_METHOD(PaletteColor)
                                   .MX_METHOD(SetColor16)
                                   .MX_METHOD(SetClsColor16)
                                   .MX_METHOD(SetScal)
                                   .MX_METHOD(SetViewPrt)
                                   .MX_METHOD(ResetViewport);
  return type;
}

namespace {

// Every font request asks picture fonts at size 10 in style 1; TrueType fonts honour both.
constexpr int32_t FONT_SIZE = 10;
constexpr int32_t FONT_STYLE = 1;

// The reverse of the shifts in SetColorValue, for parts from 0 to 255: 255, 128, 0 gives 16711680
// + 32768 + 0 = 0xFF8000.
int32_t Pack(int r, int g, int b) { return r * 65536 + g * 256 + b; }

}  // namespace

// Compares in upper case, so "gl" selects OpenGL. An unknown name is logged and then treated like
// an empty one: no back-end is installed here and the default stays in use.
void InitGraphicsDriver(const std::string& name) {
  const std::string upper = Upper(name);
  struct TChoice {
    const char* Name;
    const char* Line;
  };
  static const TChoice choices[] = {
      {"D3D7", "Using Direct3D 7 graphics driver."},
      {"D3D9", "Using Direct3D 9 graphics driver."},
      {"GL", "Using OpenGL graphics driver."},
  };
  for (const auto& c : choices) {
    if (upper != c.Name) continue;
    // Passes on the table's spelling, not the one from the settings.
    InstallBackend(c.Name);
    LogLine(c.Line);
    return;
  }
  if (!name.empty()) LogLine("unknown graphics driver: " + name);
  LogLine("Using default graphics driver.");
}

Ref<TRenderer> TRenderer::Create(float w, float h) {
  // Pictures loaded from now on stay sharp when scaled.
  SetAutoImageFlags(0);
  Renderer = New<TRenderer>();
  TRenderer& r = *Renderer;
  // Only a negative size selects the configured one; 0 is taken as it stands. Each dimension is
  // decided separately.
  r.Width = w >= 0 ? w : GlobalConsts->GR_WIDTH;
  r.Height = h >= 0 ? h : GlobalConsts->GR_HEIGHT;
  SetBlend(GlobalConsts->DEF_BLEND);
  r.CalcScales(-1, -1);
  // The loader's result is cast to the font class. If that gives nothing, the field stays empty
  // and creation goes on.
  r.FontDEF = RefCast<TImageFont>(PathManager.LoadImageFontEx("Fonts/font.fnt", FONT_SIZE, FONT_STYLE));
  r.FontMENU = RefCast<TImageFont>(PathManager.LoadImageFontEx("Fonts/menufont.fnt", FONT_SIZE, FONT_STYLE));
  r.FontMENUTITLE = RefCast<TImageFont>(PathManager.LoadImageFontEx("Fonts/menutitle.fnt", FONT_SIZE, FONT_STYLE));
  // Without a configured name WindowImg stays null. Otherwise the picture is cut into nine cells
  // of 8 by 8, valid as frames 0 to 8.
  if (!GlobalConsts->WIN_IMAGE.empty())
    r.WindowImg = RefCast<TImage>(
        PathManager.LoadAnimImageEx("Graphics/" + GlobalConsts->WIN_IMAGE + ".png", 8, 8, 0, 9, DEFAULT_IMAGE_FLAGS));
  r.SetFrameLimit(60);
  // Has to follow the loading of FontDEF, since the platform is handed the font the field holds at
  // this moment.
  r.SetFont(r.FontDEF);
  return Renderer;
}

// Tries the requested font and then the standard one for the same purpose. The result is still
// empty if both fail, so callers cannot count on a font.
Ref<TImageFont> TRenderer::_LoadFont(const std::string& name, const char* fallback) {
  if (auto font = RefCast<TImageFont>(PathManager.LoadImageFontEx(name, FONT_SIZE, FONT_STYLE))) return font;
  return RefCast<TImageFont>(PathManager.LoadImageFontEx(fallback, FONT_SIZE, FONT_STYLE));
}

// This and the two loaders below replace only the field. Text keeps its current font until SetFont
// is called with the new one.
void TRenderer::LoadBasicFont(const std::string& name) { FontDEF = _LoadFont(name, "Fonts/font.fnt"); }
void TRenderer::LoadMenuFont(const std::string& name) { FontMENU = _LoadFont(name, "Fonts/menufont.fnt"); }
void TRenderer::LoadMenuTitleFont(const std::string& name) {
  FontMENUTITLE = _LoadFont(name, "Fonts/menutitle.fnt");
}

void TRenderer::SetFont(const Ref<TImageFont>& font) { SetImageFont(font); }

void TRenderer::SetShadeBlend() { SetBlend(SHADEBLEND); }
void TRenderer::SetLightBlend() { SetBlend(LIGHTBLEND); }
// Goes back to the configured mode that Create also sets, not to whichever mode was active before
// a shade or light blend.
void TRenderer::SetDefaultBlend() { SetBlend(GlobalConsts->DEF_BLEND); }

// A missing picture or a bad frame is logged and skipped, so one faulty call from a script does
// not stop the program. The position text is built before the checks because both warnings use it.
void TRenderer::DrawImg(const Ref<TImage>& img, float x, float y, int32_t frame) {
  const std::string where = "(x=" + FloatToText(x) + ", y=" + FloatToText(y) + ", frame=" + IntToText(frame) + ")";
  if (!img) {
    LogLine("TRenderer :: WARNING: trying to draw a NULL image " + where);
    return;
  }
  // Frames count from 0, so a picture with 9 frames accepts 0 to 8.
  if (frame < 0 || frame >= img->Frames()) {
    LogLine("TRenderer :: WARNING: frame out of range -- image has " + IntToText(img->Frames()) + " frames " + where);
    return;
  }
  // Turns the virtual position into a window position: with ScaleX 2, x = 50 lands at 100.
  DrawImage(*img, x * ScaleX, y * ScaleY, frame);
}

// The masks keep the low 24 bits, so 0xFF8000 becomes 255, 128, 0 and -1 becomes white.
void TRenderer::SetColorValue(int32_t rgb) { SetColor((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

// Asks the platform for the current colour instead of remembering one, so a colour set without
// going through this class is reported too.
int32_t TRenderer::GetColorValue() {
  int r, g, b;
  GetColor(r, g, b);
  return Pack(r, g, b);
}

// Sets the colour used for clearing, which is separate from the drawing colour but packed the same
// way.
void TRenderer::SetClsColorValue(int32_t rgb) { SetClsColor((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

int32_t TRenderer::GetClsColorValue() {
  int r, g, b;
  GetClsColor(r, g, b);
  return Pack(r, g, b);
}

// A number outside the table comes back unchanged, so callers may pass an RGB value in place of an
// index. With a table of 16 entries, 0xFF8000 passes through while 5 is looked up; RGB values
// below the table size therefore cannot be given this way.
int32_t TRenderer::PaletteColor(int32_t i) {
  const auto& table = GlobalConsts->ColorTable;
  return i >= 0 && i < static_cast<int32_t>(table.size()) ? table[i] : i;
}

void TRenderer::SetColor16(int32_t i) { SetColorValue(PaletteColor(i)); }
void TRenderer::SetClsColor16(int32_t i) { SetClsColorValue(PaletteColor(i)); }

}  // namespace mx
