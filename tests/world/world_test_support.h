#pragma once
// Helpers of the world tests: big-endian byte fixtures, a data folder, captured message boxes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/global_consts.h"
#include "core/log.h"
#include "core/path_manager.h"
#include "platform/graphics/png.h"
#include "platform/system.h"
#include "support/test_support.h"
#include "world/level_map.h"

namespace mx::test {

// Builds binary files by hand, big-endian as the engine's data files are.
struct TBytes {
  std::string Data;
  TBytes& Byte(uint32_t v) {
    Data += static_cast<char>(v & 0xFF);
    return *this;
  }
  TBytes& Short(uint32_t v) { return Byte(v >> 8).Byte(v); }
  TBytes& Int(int64_t v) {
    const auto u = static_cast<uint32_t>(v);
    return Short(u >> 16).Short(u);
  }
  TBytes& Text(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    Data += s;
    return *this;
  }
  TBytes& Raw(const std::string& s) {
    Data += s;
    return *this;
  }
};

// Collects the texts of the message boxes shown while it lives.
class TBoxes {
public:
  TBoxes() {
    SetMessageBoxHandler(TMessageBoxHandler{[this](const std::string& t) { Texts.push_back(t); },
                                            [](const std::string&) { return 0; }});
  }
  ~TBoxes() { SetMessageBoxHandler(std::nullopt); }
  std::vector<std::string> Texts;
};

// Sends the log to a file of its own while it lives; Lines gives what was logged so far.
class TLogCapture {
public:
  TLogCapture() {
    SetLogFileName(_Dir / "log.txt");
    OpenLog(false);
  }
  ~TLogCapture() {
    CloseLog();
    SetLogFileName("log.txt");
  }
  // Each logged line followed by "\n", without the log's header.
  std::string Lines() const {
    std::string text = ReadFileBytes(_Dir / "log.txt");
    text = text.substr(text.find("\r\n\r\n", text.find("Date: ")) + 4);
    std::string out;
    for (char c : text)
      if (c != '\r') out += c;
    return out;
  }

private:
  TTempDir _Dir;
};

// A temporary folder that is the only data path, with the default game constants.
class TDataFolder : public TTempDir {
public:
  TDataFolder() {
    ResetPathManager();
    PathManager.AddPath(Path());
    GlobalConsts = New<TGlobalConsts>();
  }
  ~TDataFolder() { ResetPathManager(); }

  void Write(const std::string& name, const std::string& bytes) const { WriteFileBytes(*this / name, bytes); }
  // A picture of the size whose pixels tell their own place.
  void WritePicture(const std::string& name, int width, int height) const {
    Ref<TPixmap> pixmap = TPixmap::Create(width, height, PF_RGBA8888, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixmap->WritePixel(x, y, 0xFF000000u | static_cast<uint32_t>(x << 8 | y));
    WriteFileBytes(*this / name, "");
    SavePixmapPNG(*pixmap, *this / name, 1);
  }
};

// One tile of a tileset built in code.
struct TTileDef {
  int32_t ID;
  uint8_t Collision = 0, TileType = 0, TileGroup = 0;
  int32_t ToggleTile = -1;
  uint16_t ToggleDelay = 0;
};

inline Ref<TTileSet> MakeTileset(int32_t maxTile, const std::vector<TTileDef>& defs) {
  Ref<TTileSet> set = New<TTileSet>();
  set->MaxTile = maxTile;
  set->Tiles.assign(static_cast<size_t>(maxTile + 1), nullptr);
  for (const TTileDef& d : defs) {
    Ref<TTile> t = New<TTile>();
    t->ID = d.ID;
    t->Collision = d.Collision;
    t->TileType = d.TileType;
    t->TileGroup = d.TileGroup;
    t->ToggleTile = d.ToggleTile;
    t->ToggleDelay = d.ToggleDelay;
    t->ImageIndex = {0};
    set->Tiles[static_cast<size_t>(d.ID)] = t;
  }
  return set;
}

// A map of the size with zero layers and the tileset.
inline Ref<TLevelMap> MakeMap(int32_t width, int32_t height, Ref<TTileSet> tileset) {
  Ref<TLevelMap> map = TLevelMap::Create();
  map->MapWidth = width;
  map->MapHeight = height;
  for (TLayer* layer : map->GetLayers()) *layer = TLayer::Zeros(width, height);
  map->FTileSet = std::move(tileset);
  return map;
}

}  // namespace mx::test
