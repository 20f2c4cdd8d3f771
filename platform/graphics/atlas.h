#pragma once
// Packs the frames of an image onto a few textures, so that a back-end draws many frames of
// one image (all the tiles of a layer) without switching textures.
#include <vector>

#include "platform/graphics/image.h"

namespace mx {

struct TAtlasSlot {
  int Page = -1;  // -1: the frame is empty or larger than a page
  int X = 0, Y = 0, W = 0, H = 0;
};

struct TAtlas {
  std::vector<Ref<TPixmap>> Pages;
  std::vector<TAtlasSlot> Slots;  // one per frame
};

// The largest page side asked of a device; pages grow beyond PREFERRED_PAGE_SIDE only for a
// frame that is wider.
constexpr int MAX_ATLAS_SIDE = 16384;
constexpr int PREFERRED_PAGE_SIDE = 4096;

// Pages are at most maxSide square. Every frame gets a border of copies of its own edge
// pixels, so smooth scaling near an edge never pulls in a neighbouring frame.
TAtlas BuildAtlas(const TImage& image, int maxSide);

}  // namespace mx
