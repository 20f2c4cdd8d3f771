#pragma once
// A tileset: the tile definitions a level places, their picture strip and their animation; read
// from and written to tileset files ("til"), imported from tileset INI files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/object.h"
#include "platform/stream.h"
#include "world/tile.h"

namespace mx {

class TTileSet : public TObject {
  MX_TYPE(TTileSet, TObject)

public:
  // The newest file version; the reader takes 0 to 4, 0 as 1.
  static constexpr uint8_t FILE_VERSION = 4;
  // Highest tile number a tileset may have, so a damaged count cannot allocate gigabytes.
  static constexpr int32_t MAX_TILE_NUMBER = (1 << 20) - 1;

  std::vector<Ref<TTile>> Tiles;  // MaxTile + 1 entries by tile number; null where none is defined
  std::vector<Ref<TTile>> AnimatedTiles;  // in the order they were read
  int32_t EdgeTile = 0;
  Ref<TImage> TilePic;
  std::string ImageFile;  // without folder and ".png"
  int32_t TileCells = 0;
  int32_t MaxTile = 0;
  int32_t AnimTick = 0;  // 24 bits
  uint8_t IgnoreVisibility = 0;

  // Imports a tileset INI file; the result carries nothing.
  int32_t LoadTilesetIni(const std::string& path);
  // Reads a tileset file from the data paths, or from the file system when direct, then its
  // picture from "Tileset/" in the data paths. A file that cannot be used shows a box.
  bool LoadTileset(const std::string& path, uint8_t direct);
  // Writes a version-4 file straight to the file system; 1 when it was written, else 0.
  int32_t SaveTileset(const std::string& path) const;
  void Animate();
  // folder + ImageFile + ".png" cut into tile cells.
  bool LoadGraphics(const std::string& folder, uint8_t direct);

  // The queries by tile number give 0 for a number that no tile has.
  int32_t GetImageIndex(int32_t tile) const;
  uint8_t GetCollisionInfo(int32_t tile) const;
  uint8_t GetTileInfo(int32_t tile) const;
  uint8_t IsForeground(int32_t tile) const;
  uint8_t GetTileGroup(int32_t tile) const;
  int32_t GetToggledTile(int32_t tile) const;
  uint16_t GetAutoTogglerDelay(int32_t tile) const;

  // The tile of a number, null when none is defined.
  const TTile* Tile(int32_t tile) const;

private:
  // Fresh tile array and animation list for MaxTile.
  void _ResetTiles();
  // The records of a file whose header has been read; false when the file is damaged.
  bool _ReadRecords(TStream& in, uint8_t version);
};

// The display name of a tile type code, "UNDEFINED!" for a code without meaning.
std::string GetTileTypeName(int32_t tileType);

}  // namespace mx
