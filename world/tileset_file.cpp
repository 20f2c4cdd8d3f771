#include <algorithm>

#include "core/ini_parser.h"
#include "core/path_manager.h"
#include "platform/system.h"
#include "world/tile_codes.h"
#include "world/tileset.h"

namespace mx {

namespace {

// The bytes of a record before its cell numbers, by version.
int64_t RecordHead(uint8_t version) {
  int64_t size = 4 + 1 + 1 + 1 + 4 + 1;  // ID, Collision, AnimDelay, TileGroup, ToggleTile, frames
  if (version >= 2) size += 1;            // TileType
  if (version >= 3) size += 2;            // ToggleDelay
  if (version >= 4) size += 1;            // Flags
  return size;
}

Ref<TStream> OpenTilesetFile(const std::string& path, uint8_t direct) {
  if (!direct) return PathManager.ReadDataFile(path);
  Ref<TStream> file = ReadStream(path);
  return file ? New<TBigEndianStream>(file) : nullptr;
}

}  // namespace

bool TTileSet::_ReadRecords(TStream& in, uint8_t version) {
  if (!in.ReadLenString(ImageFile) || in.BytesLeft() < 12) return false;
  EdgeTile = in.ReadInt();
  const int32_t maxTile = in.ReadInt();
  const int32_t count = in.ReadInt();
  if (maxTile < -1 || maxTile > MAX_TILE_NUMBER) return false;
  // Every record has at least its head and one cell number, so the count is bounded by the file.
  const int64_t smallest = RecordHead(version) + 4;
  if (count < 0 || count > in.BytesLeft() / smallest) return false;
  MaxTile = maxTile;
  _ResetTiles();
  for (int32_t i = 0; i < count; ++i) {
    if (in.BytesLeft() < RecordHead(version)) return false;
    Ref<TTile> tile = New<TTile>();
    tile->ID = in.ReadInt();
    tile->Collision = in.ReadByte();
    tile->AnimDelay = in.ReadByte();
    tile->TileGroup = in.ReadByte();
    if (version >= 2) tile->TileType = in.ReadByte();
    if (version == 4) {
      tile->Flags = in.ReadByte();
    } else if (tile->TileType & 0x80) {
      // Before flags had a byte of their own, bit 7 of the type meant "drawn in front".
      tile->Flags = TILEFLAG_FOREGROUND;
      tile->TileType &= 0x7F;
    }
    tile->ToggleTile = in.ReadInt();
    if (version >= 3) tile->ToggleDelay = in.ReadShort();
    const int32_t frames = in.ReadByte() + 1;
    if (in.BytesLeft() < frames * 4) return false;
    tile->ImageIndex.resize(static_cast<size_t>(frames));
    for (int32_t& cell : tile->ImageIndex) cell = in.ReadInt();
    // A record for a number outside the array has no place; it is read past and dropped.
    if (tile->ID < 0 || tile->ID > MaxTile) continue;
    Tiles[static_cast<size_t>(tile->ID)] = tile;
    if (frames > 1 && tile->AnimDelay != 0) AnimatedTiles.push_back(tile);
  }
  return true;
}

bool TTileSet::LoadTileset(const std::string& path, uint8_t direct) {
  Ref<TStream> in = OpenTilesetFile(path, direct);
  if (!in) {
    ShowErrorBox("CRITICAL ERROR:\nTileSet could not be read.\nFile: " + path);
    return false;
  }
  const uint8_t version = in->ReadByte();
  if (version > FILE_VERSION) {
    in->Close();
    ShowErrorBox("CRITICAL ERROR:\nTileSet file has an unknown version number.\nFile: " + path);
    return false;
  }
  const bool read = _ReadRecords(*in, version == 0 ? 1 : version);
  in->Close();
  if (!read) {
    ShowErrorBox("CRITICAL ERROR:\nTileSet file is damaged.\nFile: " + path);
    return false;
  }
  return LoadGraphics("Tileset/", 0);
}

int32_t TTileSet::SaveTileset(const std::string& path) const {
  Ref<TAtomicFile> file = TAtomicFile::Create(path);
  if (!file) return 0;
  Ref<TStream> out = New<TBigEndianStream>(file);
  out->WriteByte(FILE_VERSION);
  out->WriteLenString(ImageFile);
  out->WriteInt(EdgeTile);
  out->WriteInt(MaxTile);
  int32_t count = 0;
  for (int32_t i = 0; i <= MaxTile; ++i) count += Tile(i) != nullptr;
  out->WriteInt(count);
  for (int32_t i = 0; i <= MaxTile; ++i) {
    const TTile* tile = Tile(i);
    if (!tile) continue;
    out->WriteInt(i);
    out->WriteByte(tile->Collision);
    out->WriteByte(tile->AnimDelay);
    out->WriteByte(tile->TileGroup);
    out->WriteByte(tile->TileType);
    out->WriteByte(tile->Flags);
    out->WriteInt(tile->ToggleTile);
    out->WriteShort(tile->ToggleDelay);
    // The count is one byte: a tile made in the editor without frames still shows cell 0, and
    // frames beyond the 256th cannot be stored.
    const int32_t frames = std::clamp(static_cast<int32_t>(tile->ImageIndex.size()), 1, TTile::MAX_FRAMES);
    out->WriteByte(static_cast<uint8_t>(frames - 1));
    for (int32_t f = 0; f < frames; ++f)
      out->WriteInt(static_cast<size_t>(f) < tile->ImageIndex.size() ? tile->ImageIndex[static_cast<size_t>(f)] : 0);
  }
  return file->Commit() ? 1 : 0;
}

int32_t TTileSet::LoadTilesetIni(const std::string& path) {
  TIniParser ini;
  ini.LoadIniFile(path, 1);
  // Cut like the tables of the game constants, so a typo cannot make us build millions of tiles.
  MaxTile = std::clamp(ini.GetInt("TileSet", "MaxTile", -1), -1, MAX_TILE_NUMBER);
  EdgeTile = ini.GetInt("TileSet", "EdgeTile", 0);
  ImageFile = ini.GetString("TileSet", "ImageFile", "");
  _ResetTiles();
  for (int32_t i = 0; i <= MaxTile; ++i) {
    const std::string section = "Tile" + std::to_string(i);
    auto byte = [&](const char* key) { return static_cast<uint8_t>(ini.GetInt(section, key, 0)); };
    Ref<TTile> tile = New<TTile>();
    tile->ID = i;
    tile->Collision = byte("Collision");
    tile->AnimDelay = byte("AnimDelay");
    tile->TileType = byte("TileInfo");
    tile->Flags = byte("Flags");
    tile->TileGroup = byte("TileGroup");
    tile->ToggleTile = ini.GetInt(section, "ToggleTile", -1);
    tile->ToggleDelay = static_cast<uint16_t>(ini.GetInt(section, "ToggleDelay", 0));
    const int32_t n = byte("Animate");
    for (int32_t j = 0; j <= n; ++j) tile->ImageIndex.push_back(ini.GetInt(section, "Image" + std::to_string(j), 0));
    Tiles[static_cast<size_t>(i)] = tile;
    if (n != 0) AnimatedTiles.push_back(tile);
  }
  LoadGraphics("Tileset/", 0);
  return 0;
}

}  // namespace mx
