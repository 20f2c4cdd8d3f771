/*
 * Lays out and draws single pages. The command parsers read numbers and a picture name from a
 * line, add the picture to Contents and widen the margins of the text lines beside it; ParseLines
 * then breaks the text into words and places them between those margins. Pictures must therefore
 * be parsed before their page's text, which also draws the words on top of them. Positions are
 * summed in 64 bits and clamped, so huge numbers in a file do not overflow.
 */
#include <algorithm>
#include <limits>

#include "core/global_consts.h"
#include "core/path_manager.h"
#include "media/renderer.h"
#include "media/resource_manager.h"
#include "media/text_view.h"
#include "platform/graphics/draw.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

bool IsWordEnd(char c) { return c == ' ' || c == '-' || c == '\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int32_t ClampInt(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Picture names come from the text file: a ".." step would read pictures outside the help
// folder, so such a name counts as a missing picture.
std::string HelpImagePath(const std::string& name) {
  if (HasParentStep(name)) return {};
  return "Graphics/Help/help_image_" + name + ".png";
}

// Used for the fit test alone: a blank after the last word may run past the margin, while a hyphen
// is visible and counts.
std::string_view WithoutTrailingBlanks(std::string_view word) {
  while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.remove_suffix(1);
  return word;
}

}  // namespace

void TTextViewText::Draw() {
  const int32_t previous = Renderer->GetColorValue();
  Renderer->SetColor16(color);
  Renderer->DrawTxt(Text, static_cast<float>(x), static_cast<float>(y), 0);
  Renderer->SetColorValue(previous);
}

void TTextViewImage::Draw() { Renderer->DrawImg(Image, static_cast<float>(x), static_cast<float>(y), 0); }

void TTextViewAnimation::Draw() {
  const int32_t now = static_cast<int32_t>(Millisecs());
  // Moves on by one frame at most per draw, so late draws slow the animation and skip no frame.
  if (static_cast<int64_t>(now) - LastDraw >= AnimDelay) {
    LastDraw = now;
    if (++Frame >= Frames) Frame = 0;
  }
  Renderer->DrawImg(Image, static_cast<float>(x), static_cast<float>(y), Frame);
}

TTextViewPage::TTextViewPage() {
  // A negative setting would turn into a huge size when cast, so it counts as 0. The size is also
  // the page's line limit in ParseLines.
  const size_t lines = static_cast<size_t>(std::max(GlobalConsts->TXV_MAXLINES, 0));
  MarginLeft.assign(lines, GlobalConsts->TXV_MARGINLEFT);
  MarginRight.assign(lines, GlobalConsts->TXV_MARGINRIGHT);
}

void TTextViewPage::Draw() {
  for (const Ref<TTextViewObject>& object : Contents) object->Draw();
}

void TTextViewPage::SkipWhitespaces(std::string_view line, size_t& pos) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
}

// Steps past the number and its comma so that calls can follow one another: "12 , 40,rock" gives
// 12, then 40, and leaves pos at "rock".
int32_t TTextViewPage::ParseInt(std::string_view line, size_t& pos) {
  SkipWhitespaces(line, pos);
  int64_t value = 0;
  for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos)
    value = std::min<int64_t>(value * 10 + (line[pos] - '0'), std::numeric_limits<int32_t>::max());
  SkipWhitespaces(line, pos);
  if (pos < line.size() && line[pos] == ',') ++pos;
  SkipWhitespaces(line, pos);
  return static_cast<int32_t>(value);
}

bool TTextViewPage::ParseColor(std::string_view line, size_t& pos, int32_t& color) {
  if (pos + 3 > line.size() || line[pos] != '^' || UpperChar(line[pos + 1]) != 'C') return false;
  const int digit = HexDigit(line[pos + 2]);
  if (digit < 0) return false;
  color = digit;
  pos += 3;
  return true;
}

std::string TTextViewPage::ParseWord(std::string_view line, size_t& pos) {
  const size_t start = pos;
  while (pos < line.size() && !IsWordEnd(line[pos])) ++pos;
  if (pos < line.size()) ++pos;
  return std::string(line.substr(start, pos - start));
}

void TTextViewPage::AdjustMargins(int32_t px, int32_t py, int32_t w, int32_t h) {
  const TGlobalConsts& c = *GlobalConsts;
  // A game may set a line height of 0; lines are then one pixel high for placing pictures.
  const int64_t lh = std::max(c.TXV_LINEHEIGHT, 1);
  const int64_t first = (int64_t{py} - 10) / lh, last = (int64_t{py} - 10 + h) / lh;
  const int64_t lines = static_cast<int64_t>(MarginLeft.size());
  const bool left = px < c.TXV_WINW / 2;
  // The left margin reaches to the picture's right edge, the right one to its left edge, each plus
  // padding. With TXV_WINX 20 and padding 8, a picture at 30 that is 100 wide gives 118.
  const int32_t margin = left ? ClampInt(int64_t{px} + w + c.TXV_IMAGEPADDING - c.TXV_WINX)
                              : ClampInt(int64_t{c.TXV_WINW} + c.TXV_WINX + c.TXV_IMAGEPADDING - px);
  std::vector<int32_t>& margins = left ? MarginLeft : MarginRight;
  for (int64_t i = std::max<int64_t>(first, 0); i <= last && i < lines; ++i)
    margins[static_cast<size_t>(i)] = std::max(margins[static_cast<size_t>(i)], margin);
}

void TTextViewPage::PutText(const std::string& word, int32_t px, int32_t py, int32_t color) {
  if (Trim(word).empty()) return;
  Ref<TTextViewText> text = New<TTextViewText>();
  text->Text = word;
  text->x = px;
  text->y = py;
  text->color = color;
  Contents.push_back(text);
}

void TTextViewPage::ParseGraphic(std::string_view args) {
  size_t pos = 0;
  const int32_t py = ParseInt(args, pos);
  const int32_t px = ParseInt(args, pos);
  const std::string path = HelpImagePath(Trim(args.substr(pos)));
  Ref<TImage> img = path.empty() || !ResMan ? nullptr : ResMan->GetImage(path);
  if (!img) return;
  AdjustMargins(px, py, img->Width, img->Height);
  Ref<TTextViewImage> image = New<TTextViewImage>();
  image->x = px;
  image->y = py;
  image->Image = img;
  Contents.push_back(image);
}

void TTextViewPage::ParseAnimation(std::string_view args) {
  size_t pos = 0;
  const int32_t py = ParseInt(args, pos);
  const int32_t px = ParseInt(args, pos);
  const int32_t cellW = ParseInt(args, pos);
  const int32_t cellH = ParseInt(args, pos);
  const int32_t frames = ParseInt(args, pos);
  const int32_t delay = ParseInt(args, pos);
  const std::string path = HelpImagePath(Trim(args.substr(pos)));
  Ref<TImage> strip = path.empty() || !ResMan ? nullptr : ResMan->GetAnimImage(path, cellW, cellH, 0, frames);
  if (!strip) return;
  // One cell's size, not the whole strip's, since a single frame shows at a time.
  AdjustMargins(px, py, cellW, cellH);
  Ref<TTextViewAnimation> anim = New<TTextViewAnimation>();
  anim->x = px;
  anim->y = py;
  anim->Image = strip;
  anim->Frames = frames;
  anim->AnimDelay = delay;
  anim->LastDraw = static_cast<int32_t>(Millisecs());
  Contents.push_back(anim);
}

// n must be below the size of the margins. Wide pictures on both sides can make the result
// negative; then no word fits.
int32_t TTextViewPage::_Avail(int32_t n) const {
  return ClampInt(int64_t{GlobalConsts->TXV_WINW} - MarginLeft[static_cast<size_t>(n)] -
                  MarginRight[static_cast<size_t>(n)]);
}

void TTextViewPage::ParseLines(const std::vector<std::string>& lines, int32_t& color) {
  const TGlobalConsts& c = *GlobalConsts;
  const int32_t maxLines = static_cast<int32_t>(MarginLeft.size());
  int32_t n = 0;
  for (const std::string& line : lines) {
    // Colour codes in the part left out are not read either, so they do not carry over to the next
    // page.
    if (n >= maxLines) return;  // the rest does not fit on the page
    size_t pos = 0;
    // Marks a word that was read but not yet placed; one that did not fit opens the next line in
    // the colour already read for it.
    bool pending = false;
    std::string word;
    do {
      int64_t x = 0;
      const int32_t lineY = ClampInt(int64_t{c.TXV_WINY} + c.TXV_MARGINTOP + int64_t{n} * c.TXV_LINEHEIGHT);
      auto put = [&] { PutText(word, ClampInt(c.TXV_WINX + x + MarginLeft[static_cast<size_t>(n)]), lineY, color); };
      if (!pending) {
        ParseColor(line, pos, color);
        word = ParseWord(line, pos);
        pending = true;
      }
      // With 100 free, a word 60 wide and then one of 50 do not share a line: 60 + 50 is over 100,
      // so the second wraps and starts at x 0.
      while (x + TextWidth(WithoutTrailingBlanks(word)) <= _Avail(n)) {
        put();
        x += TextWidth(word);
        // A tab moves on to the next multiple of 32 from the left margin: 40 | 31 is 63, so 40
        // becomes 64, and 64 becomes 96.
        if (!word.empty() && word.back() == '\t') x = (x | 31) + 1;
        if (pos >= line.size()) {
          pending = false;
          break;
        }
        ParseColor(line, pos, color);
        word = ParseWord(line, pos);
      }
      // A word wider than an empty line stands on a line of its own rather than nowhere.
      if (pending && x == 0) {
        put();
        pending = false;
      }
      // Also reached for an empty source line, which places nothing but uses up a line on the
      // page.
      ++n;
    } while ((pending || pos < line.size()) && n < maxLines);
  }
}

}  // namespace mx
