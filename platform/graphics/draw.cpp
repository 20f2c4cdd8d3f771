/*
 * Keeps the drawing settings in one global state and turns each drawing call into work for the
 * current back-end. Shapes become integer rectangles, often one pixel high, cut to the viewport
 * and the window; image frames and the glyphs of a text go over as whole quads together with the
 * clip. Placing reads only the matrix, so a change of scale or rotation has to pass through
 * UpdateMatrix. Each call builds its paint afresh from the state, so a setting affects later calls
 * only.
 */
#include "platform/graphics/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/fonts/image_font.h"
#include "platform/graphics/backend.h"
#include "platform/graphics/graphics.h"

namespace mx {

namespace {

// Ix to Jy must match the scale and rotation beside them; the starting values do. The viewport
// starts empty, so nothing is drawn until ResetDrawState or SetViewport gives it a size.
struct TDrawState {
  uint8_t R = 255, G = 255, B = 255;
  float Alpha = 1;
  int Blend = MASKBLEND;
  TRectI Viewport;
  float OriginX = 0, OriginY = 0, ScaleX = 1, ScaleY = 1, Rotation = 0, HandleX = 0, HandleY = 0;
  uint8_t ClsR = 0, ClsG = 0, ClsB = 0;
  Ref<TImageFont> Font;
  // Local extent to window pixels: x' = Ix x + Iy y, y' = Jx x + Jy y.
  double Ix = 1, Iy = 0, Jx = 0, Jy = 1;
};

TDrawState g_State;

// Clamped before the cast, which alone would wrap 300 round to 44.
uint8_t ToByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Quarter turns are exact, so an unrotated or upright picture keeps whole-pixel edges.
void UpdateMatrix() {
  // The remainder keeps the sign of the angle, so -90 is lifted to 270 below, while 450 comes out
  // as 90.
  double turn = std::fmod(static_cast<double>(g_State.Rotation), 360.0);
  if (turn < 0) turn += 360.0;
  double c, s;
  if (turn == 0) {
    c = 1, s = 0;
  } else if (turn == 90) {
    c = 0, s = 1;
  } else if (turn == 180) {
    c = -1, s = 0;
  } else if (turn == 270) {
    c = 0, s = -1;
  } else {
    const double rad = turn * 3.14159265358979323846 / 180.0;
    c = std::cos(rad);
    s = std::sin(rad);
  }
  // The scale applies before the turn: at 90 degrees with scale (2, 1), Jx is 2 and Ix is 0, so
  // the local point (3, 0) lands at (0, 6), straight below on screen.
  g_State.Ix = c * g_State.ScaleX;
  g_State.Iy = -s * g_State.ScaleY;
  g_State.Jx = s * g_State.ScaleX;
  g_State.Jy = c * g_State.ScaleY;
}

TRectI WindowRect() { return {0, 0, GraphicsWidth(), GraphicsHeight()}; }

TPaint CurrentPaint() {
  TPaint p;
  p.R = g_State.R;
  p.G = g_State.G;
  p.B = g_State.B;
  // An alpha of 0.5 gives 127.5, which rounds up to 128 and so just passes the mask test.
  p.A = static_cast<uint8_t>(std::lround(std::clamp(g_State.Alpha, 0.0f, 1.0f) * 255.0f));
  p.Blend = g_State.Blend;
  // The viewport may reach outside the window, the clip may not; a viewport of negative size gives
  // an empty clip.
  p.Clip = g_State.Viewport.Intersect(WindowRect());
  return p;
}

// Untextured mask drawing is solid or nothing, decided by the alpha alone.
bool ShapePaint(TPaint& p) {
  // This changes the paint as well as testing it, so the caller must draw with the same paint it
  // passed in.
  if (p.Clip.Empty()) return false;
  if (p.Blend == MASKBLEND) {
    if (!MaskPasses(p.A)) return false;
    p.Blend = SOLIDBLEND;
  }
  return true;
}

struct TPoint {
  double X, Y;
};

// Only the local point goes through the matrix; (px, py) is added as it is, so a shape turns
// around its handle and not around the origin.
TPoint Place(double px, double py, double lx, double ly) {
  return {px + g_State.Ix * lx + g_State.Iy * ly, py + g_State.Jx * lx + g_State.Jy * ly};
}

// x1 is exclusive, so spans that touch share no pixel. The row is not tested here: callers must
// already have kept y inside the clip.
void AddSpan(std::vector<TRectI>& spans, int x0, int x1, int y, const TRectI& clip) {
  x0 = std::max(x0, clip.X);
  x1 = std::min(x1, clip.X + clip.W);
  if (x1 > x0) spans.push_back({x0, y, x1 - x0, 1});
}

// Horizontal spans of a convex polygon, one per pixel row whose centre it holds.
void PolygonSpans(const TPoint* pts, int n, const TRectI& clip, std::vector<TRectI>& spans) {
  double ymin = pts[0].Y, ymax = pts[0].Y;
  for (int i = 1; i < n; ++i) {
    ymin = std::min(ymin, pts[i].Y);
    ymax = std::max(ymax, pts[i].Y);
  }
  // Rows count by their centres: a polygon from y 2.5 to 5.2 gives 2 and 5, so it covers rows 2 to
  // 4.
  const int y0 = std::max(FirstPixel(ymin), clip.Y), y1 = std::min(FirstPixel(ymax), clip.Y + clip.H);
  for (int y = y0; y < y1; ++y) {
    const double cy = y + 0.5;
    // Reversed infinities mean that a row which meets no edge fails the test below and adds
    // nothing.
    double xl = INFINITY, xr = -INFINITY;
    for (int i = 0; i < n; ++i) {
      const TPoint& a = pts[i];
      const TPoint& b = pts[(i + 1) % n];
      // Each edge includes its upper end and leaves out its lower one, so a corner between two
      // edges running down the same side is counted once. Level edges are skipped, as they would
      // divide by zero.
      if (a.Y == b.Y || cy < std::min(a.Y, b.Y) || cy >= std::max(a.Y, b.Y)) continue;
      const double x = a.X + (cy - a.Y) * (b.X - a.X) / (b.Y - a.Y);
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (xl < xr) AddSpan(spans, FirstPixel(xl), FirstPixel(xr), y, clip);
  }
}

void FillSpans(const std::vector<TRectI>& spans, const TPaint& paint) {
  // Used without a test for none: each shape function checks for an open back-end first.
  if (!spans.empty()) CurrentBackend()->FillRects(spans.data(), static_cast<int>(spans.size()), paint);
}

// Looks at the matrix and not at the angle, so a half turn still counts as upright and DrawRect
// can fill one rectangle.
bool Rotated() { return g_State.Iy != 0 || g_State.Jx != 0; }

// Cuts a segment to a margin around the clip, so that stepping along it stays short; a
// segment inside the margin is left exactly as it is. False when nothing of it is near.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, const TRectI& clip) {
  // Converting an infinity or a NaN to int is undefined, so such a line is dropped before DrawLine
  // rounds its ends.
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return false;
  // An end that gets cut lies on the rim of this margin, two pixels outside the clip, so the false
  // end does not show.
  const double lo[2] = {clip.X - 2.0, clip.Y - 2.0}, hi[2] = {clip.X + clip.W + 2.0, clip.Y + clip.H + 2.0};
  const double p0[2] = {ax, ay}, d[2] = {bx - ax, by - ay};
  double t0 = 0, t1 = 1;
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (p0[axis] < lo[axis] || p0[axis] > hi[axis]) return false;
      continue;
    }
    // These are the fractions of the segment at which it crosses the two limits: from x -10 to 30
    // with limits -2 and 12 they are 0.2 and 0.55. A segment running the other way gives them in
    // reverse, hence the swap.
    double ta = (lo[axis] - p0[axis]) / d[axis], tb = (hi[axis] - p0[axis]) / d[axis];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) return false;
  // The far end is cut first because it is measured from ax and ay, which the next line may move.
  if (t1 < 1) bx = ax + d[0] * t1, by = ay + d[1] * t1;
  if (t0 > 0) ax = p0[0] + d[0] * t0, ay = p0[1] + d[1] * t0;
  return true;
}

// The pixels of a line stepped from (ax, ay) to (bx, by), gathered into one rectangle per
// run along the major axis.
void LineRuns(int ax, int ay, int bx, int by, bool lastPixel, const TRectI& clip, std::vector<TRectI>& runs) {
  // Bresenham stepping: dy is kept negative so that one error sum serves both axes, and a step may
  // move along x, y or both.
  const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  const bool horizontal = dx >= -dy;
  int err = dx + dy, runX = ax, runY = ay, prevX = ax, prevY = ay;
  auto emit = [&](int x, int y) {
    // A run may have gone left or up, and both its ends belong to it, hence the minimum and the +
    // 1.
    const TRectI r{std::min(runX, x), std::min(runY, y), std::abs(x - runX) + 1, std::abs(y - runY) + 1};
    const TRectI c = r.Intersect(clip);
    if (!c.Empty()) runs.push_back(c);
  };
  bool any = false;
  for (int x = ax, y = ay;;) {
    const bool end = x == bx && y == by;
    // Without lastPixel, a line that starts and ends in the same pixel stops here at once and
    // draws nothing.
    if (end && !lastPixel) break;
    // A run ends when the minor coordinate changes: (0, 0) to (5, 2) gives three runs two pixels
    // wide, at x 0, 2 and 4 on rows 0, 1 and 2.
    if (any && (horizontal ? y != prevY : x != prevX)) {
      emit(prevX, prevY);
      runX = x;
      runY = y;
    }
    any = true;
    prevX = x;
    prevY = y;
    if (end) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
  if (any) emit(prevX, prevY);
}

void DrawQuad(const TImage& image, int frame, double px, double py, double lx, double ly, const TPaint& paint) {
  const TPixmap* pixels = image.Frame(frame);
  if (!pixels) return;
  const double lx1 = lx + pixels->Width(), ly1 = ly + pixels->Height();
  const TPoint corners[4] = {Place(px, py, lx, ly), Place(px, py, lx1, ly), Place(px, py, lx1, ly1),
                             Place(px, py, lx, ly1)};
  double xmin = corners[0].X, xmax = xmin, ymin = corners[0].Y, ymax = ymin;
  TPointF quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i] = {static_cast<float>(corners[i].X), static_cast<float>(corners[i].Y)};
    xmin = std::min(xmin, corners[i].X);
    xmax = std::max(xmax, corners[i].X);
    ymin = std::min(ymin, corners[i].Y);
    ymax = std::max(ymax, corners[i].Y);
  }
  const TRectI& c = paint.Clip;
  // This compares bounding boxes only. A turned quad may pass and still miss the clip, and one
  // partly inside goes on uncut, so the back-end has to apply the clip.
  if (xmax <= c.X || ymax <= c.Y || xmin >= c.X + c.W || ymin >= c.Y + c.H) return;
  CurrentBackend()->DrawFrame(image, frame, quad, paint);
}

// The reference outlives the temporary Ref because BuiltinImageFont keeps its own in a static.
const TImageFont& Font() { return g_State.Font ? *g_State.Font : *BuiltinImageFont(); }

}  // namespace

void SetColor(int red, int green, int blue) {
  g_State.R = ToByte(red);
  g_State.G = ToByte(green);
  g_State.B = ToByte(blue);
}

void GetColor(int& red, int& green, int& blue) {
  red = g_State.R;
  green = g_State.G;
  blue = g_State.B;
}

void SetClsColor(int red, int green, int blue) {
  g_State.ClsR = ToByte(red);
  g_State.ClsG = ToByte(green);
  g_State.ClsB = ToByte(blue);
}

void GetClsColor(int& red, int& green, int& blue) {
  red = g_State.ClsR;
  green = g_State.ClsG;
  blue = g_State.ClsB;
}

void SetAlpha(float alpha) { g_State.Alpha = std::clamp(alpha, 0.0f, 1.0f); }
float GetAlpha() { return g_State.Alpha; }

void SetBlend(int blend) {
  if (blend >= MASKBLEND && blend <= SHADEBLEND) g_State.Blend = blend;
}
int GetBlend() { return g_State.Blend; }

// Stored as given, so GetViewport returns the same numbers; cutting to the window waits until
// something is drawn.
void SetViewport(int x, int y, int width, int height) { g_State.Viewport = {x, y, width, height}; }

void GetViewport(int& x, int& y, int& width, int& height) {
  x = g_State.Viewport.X;
  y = g_State.Viewport.Y;
  width = g_State.Viewport.W;
  height = g_State.Viewport.H;
}

void SetOrigin(float x, float y) {
  g_State.OriginX = x;
  g_State.OriginY = y;
}

void GetOrigin(float& x, float& y) {
  x = g_State.OriginX;
  y = g_State.OriginY;
}

void SetScale(float scaleX, float scaleY) {
  g_State.ScaleX = scaleX;
  g_State.ScaleY = scaleY;
  UpdateMatrix();
}

void GetScale(float& scaleX, float& scaleY) {
  scaleX = g_State.ScaleX;
  scaleY = g_State.ScaleY;
}

void SetRotation(float degrees) {
  g_State.Rotation = degrees;
  UpdateMatrix();
}
float GetRotation() { return g_State.Rotation; }

void SetHandle(float x, float y) {
  g_State.HandleX = x;
  g_State.HandleY = y;
}

void GetHandle(float& x, float& y) {
  x = g_State.HandleX;
  y = g_State.HandleY;
}

void ResetDrawState() {
  g_State = TDrawState{};
  // Must follow the line above, which empties the viewport. The size is read once, so a later
  // change of window size does not alter the viewport.
  g_State.Viewport = WindowRect();
}

void Cls() {
  const TRectI area = g_State.Viewport.Intersect(WindowRect());
  if (!CurrentBackend() || area.Empty()) return;
  // Packed as 0xRRGGBB: 255, 128, 0 becomes 0xFF8000.
  CurrentBackend()->Clear(area, (uint32_t{g_State.ClsR} << 16) | (uint32_t{g_State.ClsG} << 8) | g_State.ClsB);
}

void DrawRect(float x, float y, float width, float height) {
  TPaint paint = CurrentPaint();
  if (!CurrentBackend() || !ShapePaint(paint)) return;
  const double px = g_State.OriginX + x, py = g_State.OriginY + y;
  // The handle is taken off in local units, before the matrix, so it is scaled and turned with the
  // shape.
  const double lx0 = -g_State.HandleX, ly0 = -g_State.HandleY;
  const double lx1 = lx0 + width, ly1 = ly0 + height;
  if (!Rotated()) {
    const TPoint a = Place(px, py, lx0, ly0), b = Place(px, py, lx1, ly1);
    // A negative scale or size or a half turn swaps the corners, so they are sorted. Neighbours
    // meet without gap or overlap: one ending at 2.5 stops after pixel 1, and one starting at 2.5
    // begins with pixel 2.
    const int x0 = FirstPixel(std::min(a.X, b.X)), x1 = FirstPixel(std::max(a.X, b.X));
    const int y0 = FirstPixel(std::min(a.Y, b.Y)), y1 = FirstPixel(std::max(a.Y, b.Y));
    const TRectI r = TRectI{x0, y0, x1 - x0, y1 - y0}.Intersect(paint.Clip);
    if (!r.Empty()) CurrentBackend()->FillRects(&r, 1, paint);
    return;
  }
  // The corners go round in order, since PolygonSpans joins each one to the next.
  const TPoint corners[4] = {Place(px, py, lx0, ly0), Place(px, py, lx1, ly0), Place(px, py, lx1, ly1),
                             Place(px, py, lx0, ly1)};
  std::vector<TRectI> spans;
  PolygonSpans(corners, 4, paint.Clip, spans);
  FillSpans(spans, paint);
}

void DrawOval(float x, float y, float width, float height) {
  TPaint paint = CurrentPaint();
  if (!CurrentBackend() || !ShapePaint(paint)) return;
  // The ellipse is the unit circle under (E1 E2) around its centre; a row meets it where
  // a quadratic in x is not positive.
  const TPoint c = Place(g_State.OriginX + x, g_State.OriginY + y, width / 2.0 - g_State.HandleX,
                         height / 2.0 - g_State.HandleY);
  // E1 and E2 are the half axes after scaling and turning. Upright, at scale 1, a 10 by 6 oval has
  // (5, 0) and (0, 3), so det is 15 and a is 9.
  const double e1x = g_State.Ix * width / 2.0, e1y = g_State.Jx * width / 2.0;
  const double e2x = g_State.Iy * height / 2.0, e2y = g_State.Jy * height / 2.0;
  const double det = e1x * e2y - e1y * e2x;
  const double a = e1y * e1y + e2y * e2y;
  // A zero here means that the oval is flat, and a is also the divisor of the roots below.
  if (det == 0 || a == 0) return;
  // The farthest the curve gets above or below its centre, which limits the rows to try.
  const double reach = std::sqrt(a);
  const int y0 = std::max(FirstPixel(c.Y - reach), paint.Clip.Y);
  const int y1 = std::min(FirstPixel(c.Y + reach), paint.Clip.Y + paint.Clip.H);
  std::vector<TRectI> spans;
  for (int row = y0; row < y1; ++row) {
    const double dy = row + 0.5 - c.Y;
    const double b = -2.0 * dy * (e2x * e2y + e1x * e1y);
    const double cc = (e1x * e1x + e2x * e2x) * dy * dy - det * det;
    // For that 10 by 6 oval, a row through the centre has b 0 and cc -225, so the discriminant is
    // 8100, its root 90, and the ends lie 90 / 18 = 5 to each side.
    const double disc = b * b - 4.0 * a * cc;
    if (disc < 0) continue;
    const double root = std::sqrt(disc);
    AddSpan(spans, FirstPixel(c.X + (-b - root) / (2.0 * a)), FirstPixel(c.X + (-b + root) / (2.0 * a)), row,
            paint.Clip);
  }
  FillSpans(spans, paint);
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
  TPaint paint = CurrentPaint();
  if (!CurrentBackend() || !ShapePaint(paint)) return;
  // Only the handle goes through the matrix, giving one offset for both ends, so scale and
  // rotation can shift a line but not change its length or direction.
  const TPoint h = Place(0, 0, -g_State.HandleX, -g_State.HandleY);
  double ax = g_State.OriginX + x1 + h.X, ay = g_State.OriginY + y1 + h.Y;
  double bx = g_State.OriginX + x2 + h.X, by = g_State.OriginY + y2 + h.Y;
  if (!ClipSegment(ax, ay, bx, by, paint.Clip)) return;
  std::vector<TRectI> runs;
  // Rounded down and not merely cast, since a cast would move -0.5 to pixel 0 instead of -1.
  LineRuns(static_cast<int>(std::floor(ax)), static_cast<int>(std::floor(ay)), static_cast<int>(std::floor(bx)),
           static_cast<int>(std::floor(by)), lastPixel, paint.Clip, runs);
  FillSpans(runs, paint);
}

void DrawImage(const TImage& image, float x, float y, int frame) {
  // ShapePaint is not used for images: their pixels have alpha of their own, so the mask test
  // cannot be settled here from the drawing alpha.
  const TPaint paint = CurrentPaint();
  if (!CurrentBackend() || paint.Clip.Empty()) return;
  DrawQuad(image, frame, g_State.OriginX + x, g_State.OriginY + y, -image.HandleX, -image.HandleY, paint);
}

void DrawText(std::string_view text, float x, float y) {
  const TPaint paint = CurrentPaint();
  if (!CurrentBackend() || paint.Clip.Empty()) return;
  const TImageFont& font = Font();
  if (!font.Glyphs()) return;
  const double px = g_State.OriginX + x, py = g_State.OriginY + y;
  // The pen moves in local units, so the whole text is scaled and turned as one body around its
  // handle.
  double pen = -g_State.HandleX;
  for (char ch : text) {
    const TImageFont::TGlyphPlace& place = font.Place(static_cast<unsigned char>(ch));
    if (place.Frame >= 0) DrawQuad(*font.Glyphs(), place.Frame, px, py, pen + place.X, place.Y - g_State.HandleY, paint);
    // Advances even where nothing was drawn, as for a blank glyph, and keeps fractions of a pixel.
    pen += place.Advance;
  }
}

int TextWidth(std::string_view text) { return Font().TextWidth(text); }
int TextHeight() { return Font().Height(); }

void SetImageFont(Ref<TImageFont> font) { g_State.Font = std::move(font); }
Ref<TImageFont> GetImageFont() { return g_State.Font; }

Ref<TPixmap> GrabPixmap(int x, int y, int width, int height) {
  if (!CurrentBackend() || width < 1 || height < 1) return nullptr;
  auto out = TPixmap::Create(width, height, PF_RGBA8888, OPAQUE_BLACK);
  if (!out) return nullptr;
  const TRectI inside = TRectI{x, y, width, height}.Intersect(WindowRect());
  if (inside.Empty()) return out;
  // The part goes in at its offset: a grab from x -10 puts window column 0 at column 10. If the
  // back-end gives none, the picture stays black.
  if (auto part = CurrentBackend()->Grab(inside)) out->Paste(*part, inside.X - x, inside.Y - y);
  return out;
}

Ref<TImage> GrabImage(int x, int y, int width, int height, int flags) {
  auto pixels = GrabPixmap(x, y, width, height);
  return pixels ? TImage::FromPixmap(*pixels, flags) : nullptr;
}

}  // namespace mx
