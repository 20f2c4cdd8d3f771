/*
 * Lays the frames out in rows, in frame order, and then paints them onto pages. BuildAtlas first
 * settles one width for all pages and plans every position; the pages are created only afterwards,
 * when their heights are known. A slot gives the place of the frame's own pixels, inside the
 * border.
 */
#include "platform/graphics/atlas.h"

#include <algorithm>
#include <cmath>

namespace mx {

namespace {

constexpr int BORDER = 1;

// Copies the frame with its corner at (x, y) and repeats its outer rows and columns once
// around it.
void PlaceFrame(TPixmap& page, const TPixmap& frame, int x, int y) {
  page.Paste(frame, x, y);
  const int w = frame.Width(), h = frame.Height();
  // Rows -1 and h are clamped to the edge rows, so this loop fills the four corners too.
  for (int row = -1; row <= h; ++row) {
    const int sy = std::clamp(row, 0, h - 1);
    page.WritePixel(x - 1, y + row, frame.ReadPixel(0, sy));
    page.WritePixel(x + w, y + row, frame.ReadPixel(w - 1, sy));
  }
  for (int col = 0; col < w; ++col) {
    page.WritePixel(x + col, y - 1, frame.ReadPixel(col, 0));
    page.WritePixel(x + col, y + h, frame.ReadPixel(col, h - 1));
  }
}

int PageWidth(const TImage& image, int maxSide) {
  int64_t area = 0;
  int widest = 0;
  for (int i = 0; i < image.Frames(); ++i) {
    const TPixmap* f = image.Frame(i);
    if (!f) continue;
    area += int64_t{f->Width() + 2 * BORDER} * (f->Height() + 2 * BORDER);
    widest = std::max(widest, f->Width() + 2 * BORDER);
  }
  // A hundred frames of 32 by 32 take 34 * 34 * 100 = 115600 pixels with borders; 256 squared is
  // too small, so the side becomes 512.
  int side = 16;
  while (side < maxSide && ((side < PREFERRED_PAGE_SIDE && int64_t{side} * side < area) || side < widest)) side *= 2;
  return std::min(side, maxSide);
}

}  // namespace

TAtlas BuildAtlas(const TImage& image, int maxSide) {
  TAtlas atlas;
  atlas.Slots.resize(image.Frames());
  const int pageW = PageWidth(image, maxSide);
  struct TPending {
    int Frame, X, Y;
  };
  std::vector<std::vector<TPending>> pages(1);
  std::vector<int> pageHeights(1, 0);
  int x = 0, y = 0, shelf = 0;
  for (int i = 0; i < image.Frames(); ++i) {
    const TPixmap* f = image.Frame(i);
    if (!f) continue;
    const int w = f->Width() + 2 * BORDER, h = f->Height() + 2 * BORDER;
    if (w > maxSide || h > maxSide) continue;
    // The page is at least as wide as any frame that gets here, so a fresh row has room for it.
    if (x + w > pageW) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + h > maxSide) {
      pages.emplace_back();
      pageHeights.push_back(0);
      x = y = shelf = 0;
    }
    pages.back().push_back({i, x + BORDER, y + BORDER});
    atlas.Slots[i] = {static_cast<int>(pages.size()) - 1, x + BORDER, y + BORDER, f->Width(), f->Height()};
    pageHeights.back() = std::max(pageHeights.back(), y + h);
    x += w;
    shelf = std::max(shelf, h);
  }
  for (size_t p = 0; p < pages.size(); ++p) {
    // Only the first page can be empty, when no frame was placed, so skipping it shifts no page
    // number held in a slot.
    if (pages[p].empty()) continue;
    auto page = TPixmap::Create(pageW, pageHeights[p]);
    for (const auto& placed : pages[p]) PlaceFrame(*page, *image.Frame(placed.Frame), placed.X, placed.Y);
    atlas.Pages.push_back(page);
  }
  return atlas;
}

}  // namespace mx
