// Pictures, shapes and text at the renderer's scale: placed at (x, y) times the scale from
// the origin and drawn with the platform scale, so their sizes grow with it.
#include <cmath>
#include <vector>

#include "media/renderer.h"
#include "media/truncate.h"
#include "platform/graphics/draw.h"

namespace mx {

namespace {

// Compared as unsigned, so bytes of 128 and up, which a signed char holds as negative, are not
// blanks. Tabs and other control characters are.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trimmed(const std::string& s) {
  // The end stops at the start, so a text of nothing but blanks gives an empty string.
  size_t first = 0, last = s.size();
  while (first < last && IsBlank(s[first])) ++first;
  while (last > first && IsBlank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// Up to and including the first blank, or the whole rest.
std::string NextWord(const std::string& rest) {
  // The blank stays with its word, so the pieces join up to the text they came from: "ab cd" gives
  // "ab " and then "cd". Widths are therefore measured with that blank, and Trimmed removes it
  // from finished lines.
  const size_t blank = rest.find(' ');
  return blank == std::string::npos ? rest : rest.substr(0, blank + 1);
}

bool Fits(const std::string& text, float w) { return static_cast<float>(TextWidth(text)) <= w; }

// Fills each line with as many words as fit. Every pass with text left takes at least one word,
// which is what ends the loop. An empty paragraph still runs one pass and adds one empty line, so
// blank lines in a text keep their height.
void WrapParagraph(std::string rest, float w, std::vector<std::string>& lines) {
  std::string line;
  do {
    std::string word = NextWord(rest);
    while (!rest.empty() && Fits(line + word, w)) {
      line += word;
      rest.erase(0, word.size());
      word = NextWord(rest);
    }
    // "Does not fit" rather than "wider": a box of NaN width must still take every word.
    if (!rest.empty() && !Fits(word, w)) {
      // A word too wide for any line gets a line to itself, so what was gathered before it must go
      // out first.
      if (!line.empty()) lines.push_back(Trimmed(line));
      line = word;
      rest.erase(0, word.size());
    }
    lines.push_back(Trimmed(line));
    line.clear();
  } while (!rest.empty());
}

}  // namespace

void TRenderer::TileImg(const Ref<TImage>& img, float x, float y, int32_t frame) {
  // An image without size would never cover the screen.
  if (!img || img->Width < 1 || img->Height < 1) return;
  const auto iw = static_cast<float>(img->Width), ih = static_cast<float>(img->Height);
  // Only the remainder of the offset matters, since the pattern repeats: x 70 with a picture 64
  // wide starts at 6. The extra row and column at -1 then fill the gap from 0 to 6.
  const int32_t ox = Int(std::fmod(x, iw)), oy = Int(std::fmod(y, ih));
  const int32_t rows = Int(Height / ih + 1), columns = Int(Width / iw + 1);
  for (int32_t i = -1; i <= rows; ++i)
    for (int32_t j = -1; j <= columns; ++j) DrawImg(img, ox + iw * j, oy + ih * i, frame);
}

void TRenderer::DrawImgUnscaled(const Ref<TImage>& img, float x, float y, int32_t frame) {
  if (!img) return;
  // Here x, y and the size are in window pixels, so the origin is taken off again and the platform
  // scale is 1 for this one call. Later drawing relies on the scale being put back.
  SetScale(1, 1);
  DrawImage(*img, x - OrgX, y - OrgY, frame);
  SetScale(ScaleX, ScaleY);
}

void TRenderer::DrawRec(float x, float y, float w, float h) { DrawRect(x * ScaleX, y * ScaleY, w, h); }
void TRenderer::DrawOvl(float x, float y, float w, float h) { DrawOval(x * ScaleX, y * ScaleY, w, h); }
void TRenderer::DrawDot(float x, float y) { DrawRec(x, y, 1, 1); }

// The border lies inside the rectangle: with y 10, h 20 and t 2 the lower edge covers 28 to 30.
void TRenderer::DrawHollowRect(float x, float y, float w, float h, int32_t t) {
  const auto f = static_cast<float>(t);
  DrawRec(x, y, w, f);
  DrawRec(x, y + h - f, w, f);
  DrawRec(x, y, f, h);
  DrawRec(x + w - f, y, f, h);
}

void TRenderer::DrawLin(float x1, float y1, float x2, float y2, int32_t lastPixel) {
  // Moves both ends by the scale less one: at scale 3, x 10 becomes 32, the last pixel of the
  // block that starts at 30. At scale 1 nothing moves.
  const float dx = 1 - ScaleX, dy = 1 - ScaleY;
  DrawLine(x1 * ScaleX - dx, y1 * ScaleY - dy, x2 * ScaleX - dx, y2 * ScaleY - dy, lastPixel != 0);
}

void TRenderer::DrawTxt(const std::string& text, float x, float y, uint8_t shadow) {
  if (shadow) {
    int r, g, b;
    // The shadow needs black, so the caller's colour is read first and put back for the text,
    // which goes on top.
    GetColor(r, g, b);
    SetColor(0, 0, 0);
    DrawText(text, (x + 1) * ScaleX, (y + 1) * ScaleY);
    SetColor(r, g, b);
  }
  DrawText(text, x * ScaleX, y * ScaleY);
}

// Four black copies, one unit to each side, make the outline. The text comes last so that it
// covers their middle.
void TRenderer::DrawTxtOut(const std::string& text, float x, float y) {
  int r, g, b;
  GetColor(r, g, b);
  SetColor(0, 0, 0);
  DrawTxt(text, x + 1, y, 0);
  DrawTxt(text, x - 1, y, 0);
  DrawTxt(text, x, y + 1, 0);
  DrawTxt(text, x, y - 1, 0);
  SetColor(r, g, b);
  DrawTxt(text, x, y, 0);
}

void TRenderer::DrawTxtCentered(const std::string& text, float y, uint8_t shadow) {
  DrawTxt(text, static_cast<float>(Int((Width - TextWidth(text)) / 2)), y, shadow);
}

void TRenderer::DrawTxtRight(const std::string& text, float x, float y, uint8_t shadow) {
  DrawTxt(text, x - TextWidth(text), y, shadow);
}

// Wraps the text to w and places the block of lines by the alignments: 1 centres, 2 sets to the
// right or bottom, other values keep left or top. Nothing is clipped, so lines beyond h run on
// below the box.
void TRenderer::DrawTxtRect(const std::string& text, float x, float y, float w, float h, uint8_t hAlign,
                            uint8_t vAlign, uint8_t shadow) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1)
    WrapParagraph(text.substr(start, feed - start), w, lines);
  // The rest after the last line feed, even if empty, so a text ending in a line feed gets one
  // more empty line.
  WrapParagraph(text.substr(start), w, lines);
  const int32_t lineH = TextHeight();
  const auto block = static_cast<float>(lines.size() * lineH);
  int32_t top = Int(y);
  if (vAlign == 1) top = Int(top + (h - block) / 2);
  if (vAlign == 2) top = Int(top + (h - block));
  // A block taller than the box would start above it: h 20 and a block of 32, centred, gives 6
  // above y. It starts at y instead, so the first lines stay in the box.
  if (top < y) top = Int(y);
  for (const std::string& line : lines) {
    int32_t left = Int(x);
    const auto width = static_cast<float>(TextWidth(line));
    if (hAlign == 1) left = Int(left + (w - width) / 2);
    if (hAlign == 2) left = Int(left + (w - width));
    DrawTxt(line, static_cast<float>(left), static_cast<float>(top), shadow);
    top += lineH;
  }
}

}  // namespace mx
