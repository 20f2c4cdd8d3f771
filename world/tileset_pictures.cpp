/*
 * Draws two sheets of marker cells in memory and registers them as built-in PNG files. Both sheets
 * start clear, and each code gets a window on its own cell, which the cell painters fill in
 * coordinates from 0 to 15. Collision cells take most of their shapes from CollisionBlocks, while
 * tile type cells get a background from TileTypeLook with either a text label or an arrow on top.
 * RegisterPicture then encodes a finished sheet and hands its bytes over under a fixed name.
 */
#include "world/tileset_pictures.h"

#include <string>

#include "core/memory_stream.h"
#include "platform/builtin_files.h"
#include "platform/fonts/builtin_font.h"
#include "platform/graphics/png.h"
#include "world/tile_codes.h"

namespace mx {

namespace {

constexpr int CELL = TILE_PICTURE_CELL;
constexpr uint32_t SOLID_COLOR = 0xC0E04040u;
constexpr uint32_t CRACK_COLOR = 0xC0A05010u;
constexpr uint32_t ONE_WAY_COLOR = 0xE040E040u;
constexpr uint32_t PASSABLE_COLOR = 0x804080FFu;
constexpr uint32_t STOP_COLOR = 0xE0FFE040u;
constexpr uint32_t LABEL_COLOR = 0xFFFFFFFFu;

// Only chooses a colour; the shape comes from CollisionBlocks. The slope test is a range, so the
// codes from COL_PLATFORM_SLOPE_2 to COL_PLATFORM_SLOPE_7 must stay in one run.
bool IsOneWay(uint8_t collision) {
  return collision == COL_PLATFORM_TOP || collision == COL_LINE_BOTTOM || collision == COL_PLATFORM_MIDDLE ||
         (collision >= COL_PLATFORM_SLOPE_2 && collision <= COL_PLATFORM_SLOPE_7);
}

// The picture is drawn from the collision rules themselves, so it cannot disagree with play.
void DrawCollisionCell(TPixmap& cell, uint8_t collision) {
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) {
      // Passable and stop get fixed marks, a dotted border and a diagonal cross, without asking
      // CollisionBlocks.
      if (collision == COL_PASSABLE) {
        const bool edge = x == 0 || y == 0 || x == CELL - 1 || y == CELL - 1;
        if (edge && (x + y) % 2 == 0) cell.WritePixel(x, y, PASSABLE_COLOR);
      } else if (collision == COL_PLATFORM_STOP) {
        if (x == y || x == CELL - 1 - y) cell.WritePixel(x, y, STOP_COLOR);
      } else if (CollisionBlocks(collision, x, y, PROBE_UP | PROBE_DOWN, CELL, CELL, CELL / 2)) {
        uint32_t color = IsOneWay(collision) ? ONE_WAY_COLOR : SOLID_COLOR;
        // Squares of 4 pixels alternate: (4, 0) sums to 1 and is a crack, (4, 4) sums to 2 and
        // stays solid.
        if (collision == COL_SHOOTABLE && (x / 4 + y / 4) % 2 == 1) color = CRACK_COLOR;
        cell.WritePixel(x, y, color);
      }
    }
}

void DrawLabel(TPixmap& cell, const std::string& text) {
  Ref<TFont> font = BuiltinFont();
  // Centres the text by its full advance width; the + 1 rounds an odd remainder up.
  int pen = (CELL - static_cast<int>(text.size()) * BUILTIN_FONT_ADVANCE + 1) / 2;
  for (char c : text) {
    Ref<TGlyph> glyph = font->LoadGlyph(font->CharToGlyph(static_cast<unsigned char>(c)));
    Ref<TPixmap> pixels = glyph ? glyph->Pixels() : nullptr;
    if (pixels)
      for (int y = 0; y < pixels->Height(); ++y)
        for (int x = 0; x < pixels->Width(); ++x)
          if ((pixels->ReadPixel(x, y) >> 24) >= 0x80) cell.WritePixel(pen + x, 3 + y, LABEL_COLOR);
    // Moves on for a missing glyph too, so the letters after it keep their places.
    pen += BUILTIN_FONT_ADVANCE;
  }
}

void DrawArrow(TPixmap& cell, int vx, int vy, uint32_t color) {
  const int c = CELL / 2;
  for (int k = -5; k <= 5; ++k) cell.WritePixel(c + k * vx, c + k * vy, color);
  // The two barbs point back from the tip, a quarter turn apart.
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  // Adding and subtracting the components turns the direction 45 degrees each way, and sign keeps
  // the step at one pixel for diagonals. For right (1, 0) the tip is (13, 8) and the barbs run
  // back to (10, 5) and (10, 11).
  const int ax = sign(vx - vy), ay = sign(vy + vx), bx = sign(vx + vy), by = sign(vy - vx);
  const int tipX = c + 5 * vx, tipY = c + 5 * vy;
  for (int k = 1; k <= 3; ++k) {
    cell.WritePixel(tipX - k * ax, tipY - k * ay, color);
    cell.WritePixel(tipX - k * bx, tipY - k * by, color);
  }
}

// Background colour and label of each tile type with a meaning; none for the others.
bool TileTypeLook(int code, uint32_t& background, std::string& label) {
  static const char* const specials[] = {"", "TP", "SW", "!!", "||", "BS", "MS", "TW", "PG", "SH"};
  // Indexed by distance from TILE_AMMO, so the entries must follow the order of the codes up to
  // TILE_TOKEN.
  static const char* const items[] = {"AM", "1U", "+1", "+2", "+5", "1K", "2K", "5K", "LD", "TK"};
  if (code >= 1 && code <= 9) {
    background = code == TILE_DEADLY ? 0xE0C02020u : 0xE03060A0u;
    label = specials[code];
  } else if (code >= TILE_GEM_SOCKET && code <= TILE_GEM_SOCKET + 6) {
    background = 0xE0705090u;
    label = "S" + std::to_string(code - TILE_GEM_SOCKET);
  } else if (code >= TILE_AMMO && code <= TILE_TOKEN) {
    background = 0xE0309040u;
    label = items[code - TILE_AMMO];
  } else if (code >= TILE_DIRECTION && code <= TILE_DIRECTION + 9) {
    background = 0xE0806020u;
    label = code == TILE_DIRECTION + 8 ? "<>" : code == TILE_DIRECTION + 9 ? "ST" : "";
  } else if (code >= TILE_KEY_GEM && code < TILE_TYPE_CELLS) {
    background = 0xE0A08020u;
    label = "K" + std::to_string(code - TILE_KEY_GEM);
  } else {
    return false;
  }
  return true;
}

void DrawTileTypeCell(TPixmap& cell, int code) {
  uint32_t background = 0;
  std::string label;
  if (!TileTypeLook(code, background, label)) return;
  // A rounded square keeps neighbouring cells apart in the pickers.
  for (int y = 1; y < CELL - 1; ++y)
    for (int x = 1; x < CELL - 1; ++x) {
      const bool corner = (x == 1 || x == CELL - 2) && (y == 1 || y == CELL - 2);
      if (!corner) cell.WritePixel(x, y, background);
    }
  // In the order of the codes from TILE_DIRECTION: left, right, up, down, then the four diagonals.
  static const int arrows[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  const int direction = code - TILE_DIRECTION;
  if (direction >= 0 && direction < 8)
    DrawArrow(cell, arrows[direction][0], arrows[direction][1], LABEL_COLOR);
  else
    DrawLabel(cell, label);
}

void RegisterPicture(const std::string& name, const TPixmap& picture) {
  // Asks for the raw pixel size plus 64 KiB: 432 by 16 gives 27648 + 65536 = 93184 bytes. If the
  // stream or the encoding fails, nothing is registered.
  Ref<TMemoryStream> out = CreateMemoryStream(static_cast<int64_t>(picture.Width()) * picture.Height() * 4 + 65536);
  if (!out || !SavePixmapPNG(picture, *out, 9)) return;
  RegisterBuiltinFile(name, std::string(reinterpret_cast<const char*>(out->Data()), static_cast<size_t>(out->Size())));
}

}  // namespace

Ref<TPixmap> DrawCollisionPictures() {
  Ref<TPixmap> picture = TPixmap::Create(CELL * COLLISION_TYPE_COUNT, CELL, PF_RGBA8888, 0);
  // The window shares the sheet's pixels, so drawing into the cell fills the sheet.
  for (int t = 0; t < COLLISION_TYPE_COUNT; ++t)
    if (Ref<TPixmap> cell = picture->Window(t * CELL, 0, CELL, CELL)) DrawCollisionCell(*cell, static_cast<uint8_t>(t));
  return picture;
}

Ref<TPixmap> DrawTileTypePictures() {
  constexpr int columns = 18, rows = 4;
  Ref<TPixmap> picture = TPixmap::Create(CELL * columns, CELL * rows, PF_RGBA8888, 0);
  // Code 19 lands in column 1 of row 1, at pixel (16, 16).
  for (int code = 0; code < columns * rows; ++code)
    if (Ref<TPixmap> cell = picture->Window(code % columns * CELL, code / columns * CELL, CELL, CELL))
      DrawTileTypeCell(*cell, code);
  return picture;
}

void RegisterTilesetPictures() {
  RegisterPicture("incbin/colpics.png", *DrawCollisionPictures());
  RegisterPicture("incbin/tiletypes.png", *DrawTileTypePictures());
}

}  // namespace mx
