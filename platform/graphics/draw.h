#pragma once
// 2D drawing into the open graphics mode. A shape at (x, y) is placed at origin + (x, y);
// its own extent, less the handle, is scaled and then rotated (degrees, clockwise on
// screen). Images use their own handle instead of the drawing handle. Everything is
// clipped to the viewport, given in window pixels. Without an open mode drawing does
// nothing and grabs give none.
#include <string_view>

#include "platform/graphics/blend_math.h"
#include "platform/graphics/image.h"

namespace mx {

class TImageFont;

void SetColor(int red, int green, int blue);
void GetColor(int& red, int& green, int& blue);
void SetClsColor(int red, int green, int blue);
void GetClsColor(int& red, int& green, int& blue);
// 0 to 1; drawn as the nearest of 256 steps.
void SetAlpha(float alpha);
float GetAlpha();
// One of MASKBLEND to SHADEBLEND; other values are ignored.
void SetBlend(int blend);
int GetBlend();
void SetViewport(int x, int y, int width, int height);
void GetViewport(int& x, int& y, int& width, int& height);
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
void SetScale(float scaleX, float scaleY);
void GetScale(float& scaleX, float& scaleY);
void SetRotation(float degrees);
float GetRotation();
void SetHandle(float x, float y);
void GetHandle(float& x, float& y);
// Puts every setting back to its start: white, opaque, MASKBLEND, the whole window, no
// origin, scale 1, no rotation or handle, black clear colour, the built-in font.
void ResetDrawState();

// Fills the viewport with the clear colour.
void Cls();
void DrawRect(float x, float y, float width, float height);
// Filled ellipse inside the rectangle.
void DrawOval(float x, float y, float width, float height);
// A line one window pixel wide between two points placed like shape positions (moved by
// the origin and the handle, not scaled or rotated); lastPixel draws the end point too.
void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel = true);
void DrawImage(const TImage& image, float x, float y, int frame = 0);

// Text in the current font, its top-left at (x, y); characters are Latin-1.
void DrawText(std::string_view text, float x, float y);
// In the font's own pixels.
int TextWidth(std::string_view text);
int TextHeight();
// None selects the built-in font.
void SetImageFont(Ref<TImageFont> font);
Ref<TImageFont> GetImageFont();

// A rectangle of the frame in window pixels, ignoring origin and viewport; what lies
// outside the window reads as opaque black. None for an empty rectangle.
Ref<TPixmap> GrabPixmap(int x, int y, int width, int height);
Ref<TImage> GrabImage(int x, int y, int width, int height, int flags = DEFAULT_IMAGE_FLAGS);

}  // namespace mx
