#pragma once
// A level as stored: size, four layers, the names of its tileset, music, background and title,
// its actors, its pending automatic toggles and the map editor's view; the level file ("map",
// versions 1 to 6) and the short form that save games and demos keep.
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/stream.h"
#include "world/layer.h"

namespace mx {

// One actor of a level's actor list: a map item number at a tile.
class TActor2 : public TObject {
  MX_TYPE(TActor2, TObject)

public:
  int32_t PosX = 0;  // column
  int32_t PosY = 0;  // row
  int32_t ID = 0;    // map item number
};

// A pending automatic toggle of one cell.
class TAutoToggler : public TObject {
  MX_TYPE(TAutoToggler, TObject)

public:
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t tick = 0;  // ticks left
  int32_t tile = 0;   // the tile expected at the cell; another one cancels the toggle
};

// Bits of the layer mask: which layers a file stores.
enum LayerMask : uint8_t { LAYER_BACKGROUND = 1, LAYER_LEVEL = 2, LAYER_FOREGROUND = 4, LAYER_INFO = 8, ALL_LAYERS = 15 };

class TLevel : public TObject {
  MX_TYPE(TLevel, TObject)

public:
  static constexpr int32_t FILE_VERSION = 6;
  // Four layers of 4 million cells take 64 MB, far beyond any level; a file claiming more is
  // damaged, so a few bytes cannot make us allocate gigabytes.
  static constexpr int64_t MAX_MAP_CELLS = int64_t{1} << 22;

  int32_t MapWidth = 0;
  int32_t MapHeight = 0;
  int32_t ZoltX = 0;  // the hero's start tile as the editor stores it
  int32_t ZoltY = 0;
  int32_t StructVersion = 0;  // version of the file last read
  TLayer BackgroundMap;
  TLayer LevelMap;
  TLayer LevelOverMap;
  TLayer InfoLayer;
  std::string Tileset;  // without folder and extension
  std::string Music;
  std::string Background;
  std::string Title;
  uint8_t ScrollX = 0;  // background scroll modes, 4 bits each in the file
  uint8_t ScrollY = 0;
  std::vector<Ref<TActor2>> ActorList;
  std::list<Ref<TAutoToggler>> AutoTogglers;
  int32_t EditorCamX = 0;
  int32_t EditorCamY = 0;
  int32_t EditorMode = 0;
  int32_t EditorChipCamY = 0;
  int32_t EditorObjCamY = 0;

  static Ref<TLevel> Create();

  // Streams given to the methods below read and write big-endian (TBigEndianStream).
  // MapWidth by MapHeight cells of the layer, compressed or not.
  void WriteLayer(TStream& out, const TLayer& layer, uint8_t compress) const;
  // A layer of MapWidth by MapHeight; false when the file does not hold it.
  bool ReadLayer(TStream& in, uint8_t compress, TLayer& layer) const;
  // Background, level, foreground, info.
  std::array<TLayer*, 4> GetLayers();
  // The body after the version: header, the layers of the mask, the pending toggles.
  void WriteLevel(TStream& out, uint8_t mask, uint8_t compress) const;
  // Size, flags, names and scroll modes of a file whose version is in StructVersion; false
  // when the file is damaged.
  bool ReadHeader(TStream& in, uint8_t& mask, uint8_t& compress);
  // The body of a file whose version is in StructVersion; false when the file is damaged.
  bool ReadLevel(TStream& in);
  // The short form, on a stream the caller owns and keeps open.
  bool ReadLevelEx(const Ref<TStream>& in);
  void WriteLevelEx(const Ref<TStream>& out) const;
  // The title of a level in the data paths; "" when it cannot be read.
  std::string GetTitle(const std::string& path);
  // A whole file: from the data paths by name, or from the file system (or an open stream)
  // when direct. With extractActors the map items of the info layer move to ActorList.
  bool LoadLevel(const TStreamSource& source, uint8_t extractActors, uint8_t direct);
  // A version-6 file in the file system, written atomically; false when it could not be.
  bool SaveLevel(const std::string& path, uint8_t mask, uint8_t compress) const;

private:
  bool _ReadToggles(TStream& in);
  bool _ReadTail(TStream& in);
  void _ExtractActors();
};

}  // namespace mx
