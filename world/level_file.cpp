/*
 * Moves levels between memory and a big-endian binary form: a version number, a header, the layers
 * chosen by a mask, the toggles, then a tail with hero tile, actors and editor view. LoadLevel and
 * SaveLevel handle whole files, while ReadLevelEx and WriteLevelEx put the same body on a caller's
 * stream without the tail. The readers set StructVersion before anything else, because ReadHeader,
 * ReadLevel and _ReadTail choose fields by it. Reading goes straight into the members, so a read
 * that fails midway leaves the level partly changed.
 */
#include <zlib.h>

#include <algorithm>

#include "core/log.h"
#include "core/path_manager.h"
#include "platform/system.h"
#include "world/level.h"
#include "world/tile_codes.h"

namespace mx {

namespace {

// Deflate turns one byte into at most four longest matches of 258 bytes.
constexpr int64_t MAX_INFLATE_RATIO = 1032;

bool KnownVersion(int32_t version) { return version >= 1 && version <= TLevel::FILE_VERSION; }

// Widens before multiplying: 65536 by 65536 gives 4294967296, which 32 bits cannot hold.
// ReadHeader needs the true product for its limit.
int64_t CellCount(int32_t width, int32_t height) { return static_cast<int64_t>(width) * height; }

// The cells of MapWidth by MapHeight in file order, 4 big-endian bytes each.
std::vector<uint8_t> LayerBytes(const TLayer& layer, int32_t width, int32_t height) {
  // The size follows the map, not the layer, because ReadLayer expects exactly MapWidth *
  // MapHeight * 4 bytes of an uncompressed layer.
  std::vector<uint8_t> raw(static_cast<size_t>(CellCount(width, height)) * 4);
  uint8_t* p = raw.data();
  // Columns are the outer loop, so a column is stored from top to bottom before the next begins.
  // With a height of 10, cell (2, 3) is number 23, counting from 0. FillLayer copies straight into
  // Cells and depends on this order.
  for (int32_t c = 0; c < width; ++c)
    for (int32_t r = 0; r < height; ++r) {
      // Unsigned, so that the shifts are well defined for negative cell values too.
      const auto v = static_cast<uint32_t>(layer.Get(c, r));
      *p++ = static_cast<uint8_t>(v >> 24);
      *p++ = static_cast<uint8_t>(v >> 16);
      *p++ = static_cast<uint8_t>(v >> 8);
      *p++ = static_cast<uint8_t>(v);
    }
  return raw;
}

// Fills the layer's cells from bytes in file order; cells the bytes do not reach keep 0.
void FillLayer(TLayer& layer, const std::vector<uint8_t>& raw) {
  const size_t cells = std::min(layer.Cells.size(), raw.size() / 4);
  for (size_t i = 0; i < cells; ++i) {
    const uint8_t* p = &raw[i * 4];
    // The bytes are widened to unsigned before shifting, since a byte of 128 or more moved up by
    // 24 would not fit a signed int. Bytes 0, 0, 1, 2 give 258.
    layer.Cells[i] = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                                          static_cast<uint32_t>(p[2]) << 8 | p[3]);
  }
}

bool ReadBytes(TStream& in, int64_t n, std::vector<uint8_t>& out) {
  // The length may come straight from the data, so it is held against what the stream still has
  // before memory is taken. A damaged length thus fails here instead of asking for gigabytes.
  if (n < 0 || n > in.BytesLeft()) return false;
  out.resize(static_cast<size_t>(n));
  return in.Read(out.data(), n) == n;
}

// Without direct, the path goes through PathManager, and a source that carries its own stream is
// refused. With direct, ReadStream opens either kind of source and the big-endian wrapper is added
// here.
Ref<TStream> OpenLevel(const TStreamSource& source, uint8_t direct) {
  if (!direct) return source.Stream ? nullptr : PathManager.ReadDataFile(source.Path);
  Ref<TStream> in = ReadStream(source);
  return in ? New<TBigEndianStream>(in) : nullptr;
}

// A stream that reads big-endian, on the caller's stream, which it leaves open when closed.
Ref<TStream> BigEndianView(const Ref<TStream>& stream) {
  if (!stream) return nullptr;
  return New<TBigEndianStream>(New<TStreamHandle>(stream));
}

void UnknownVersion(int32_t version) { LogLine("unknown level version: " + std::to_string(version)); }

}  // namespace

void TLevel::WriteLayer(TStream& out, const TLayer& layer, uint8_t compress) const {
  const std::vector<uint8_t> raw = LayerBytes(layer, MapWidth, MapHeight);
  if (!compress) {
    out.Write(raw.data(), static_cast<int64_t>(raw.size()));
    return;
  }
  // compressBound gives the worst-case size, so the packed data fits even when it grows. compress2
  // then lowers packedSize to the length really used, and that length is what gets written.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  // After a failure a length of 0 is written with no data behind it. The stream stays in step for
  // the next layer, and ReadLayer turns the empty data into a layer of zeros.
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    packedSize = 0;
  out.WriteInt(static_cast<int32_t>(packedSize));
  out.Write(packed.data(), static_cast<int64_t>(packedSize));
}

bool TLevel::ReadLayer(TStream& in, uint8_t compress, TLayer& layer) const {
  const int64_t rawSize = CellCount(MapWidth, MapHeight) * 4;
  std::vector<uint8_t> raw;
  if (!compress) {
    if (!ReadBytes(in, rawSize, raw)) return false;
  } else {
    if (in.BytesLeft() < 4) return false;
    std::vector<uint8_t> packed;
    if (!ReadBytes(in, in.ReadInt(), packed)) return false;
    // Cells that the data cannot reach stay 0, so the buffer need not be larger than the data
    // can fill; a stream that ends early or is damaged leaves what it gave.
    const int64_t reach = static_cast<int64_t>(packed.size()) * MAX_INFLATE_RATIO + MAX_INFLATE_RATIO;
    // Takes the smaller of the two sizes. For a 100 by 100 map rawSize is 40000, but 10 packed
    // bytes reach at most 10 * 1032 + 1032 = 11352, so FillLayer gets 2838 cells and the rest stay
    // 0.
    raw.assign(static_cast<size_t>(std::min(rawSize, reach)), 0);
    uLongf rawLength = static_cast<uLongf>(raw.size());
    uncompress(raw.data(), &rawLength, packed.data(), static_cast<uLong>(packed.size()));
  }
  // The old layer is replaced after its bytes have been read, so a return of false above leaves it
  // as it was.
  layer = TLayer::Zeros(MapWidth, MapHeight);
  FillLayer(layer, raw);
  return true;
}

// Writes the newest layout whatever StructVersion says; the callers put FILE_VERSION in front.
// Field order must match ReadHeader, ReadLevel and _ReadToggles, as nothing in the data marks
// where a field starts.
void TLevel::WriteLevel(TStream& out, uint8_t mask, uint8_t compress) const {
  out.WriteInt(MapWidth);
  out.WriteInt(MapHeight);
  out.WriteByte(mask);
  out.WriteByte(compress ? 1 : 0);
  out.WriteLenString(Title);
  out.WriteLenString(Tileset);
  out.WriteLenString(Background);
  // Both scroll values share one byte, X in the low half and Y in the high half, so just their low
  // 4 bits survive. X 3 and Y 5 give 83, which ReadHeader splits back into 3 and 5.
  out.WriteByte(static_cast<uint8_t>((ScrollX & 15) | (ScrollY & 15) << 4));
  out.WriteLenString(Music);
  // The position in this array is the layer's bit in the mask and its place in the file. ReadLevel
  // walks GetLayers() the same way, so both orders have to agree.
  const std::array<const TLayer*, 4> layers = {&BackgroundMap, &LevelMap, &LevelOverMap, &InfoLayer};
  for (int i = 0; i < 4; ++i)
    if (mask & (1 << i)) WriteLayer(out, *layers[i], compress);
  // The toggler's tile is not stored; _ReadToggles takes it from the level layer again.
  out.WriteInt(static_cast<int32_t>(AutoTogglers.size()));
  for (const Ref<TAutoToggler>& t : AutoTogglers) {
    out.WriteShort(t->x);
    out.WriteShort(t->y);
    out.WriteShort(t->tick);
  }
}

bool TLevel::ReadHeader(TStream& in, uint8_t& mask, uint8_t& compress) {
  if (in.BytesLeft() < 8) return false;
  const int32_t width = in.ReadInt();
  const int32_t height = in.ReadInt();
  // The signs are tested first, since -100 by -100 would pass as 10000 cells. MapWidth and
  // MapHeight change once the size is accepted; a size of 0 is allowed.
  if (width < 0 || height < 0 || CellCount(width, height) > MAX_MAP_CELLS) return false;
  MapWidth = width;
  MapHeight = height;
  // Version 1 knows no info layer; compression came with version 5.
  mask = StructVersion >= 2 ? in.ReadByte() : LAYER_BACKGROUND | LAYER_LEVEL | LAYER_FOREGROUND;
  compress = StructVersion >= 5 ? in.ReadByte() : 0;
  if (!in.ReadLenString(Title) || !in.ReadLenString(Tileset) || !in.ReadLenString(Background)) return false;
  if (in.BytesLeft() < 1) return false;
  const uint8_t scroll = in.ReadByte();
  ScrollX = scroll & 15;
  ScrollY = scroll >> 4;
  return in.ReadLenString(Music);
}

bool TLevel::ReadLevel(TStream& in) {
  uint8_t mask = 0, compress = 0;
  if (!ReadHeader(in, mask, compress)) return false;
  const std::array<TLayer*, 4> layers = GetLayers();
  for (int i = 0; i < 4; ++i)
    if ((mask & (1 << i)) && !ReadLayer(in, compress, *layers[i])) return false;
  // A layer the file leaves out keeps what the level held, as long as it fits the new size.
  for (TLayer* layer : layers)
    if (layer->Empty() || layer->Width != MapWidth || layer->Height != MapHeight)
      *layer = TLayer::Zeros(MapWidth, MapHeight);
  // Old files hold links without a kind, so nonzero cells get the link kind that HandleToggle
  // looks for. This has to happen before _ReadTail, which puts actor IDs into the same layer; they
  // would otherwise turn into links.
  if (StructVersion <= 2)
    for (int32_t& v : InfoLayer.Cells)
      if (v != 0) v |= MakeInfo(INFO_TILE_LINK, 0);
  return StructVersion < 6 || _ReadToggles(in);
}

// Has to run after the layers are read, because each toggler takes its tile from LevelMap.
// UpdateAutoTogglers drops a toggler whose cell no longer shows that tile.
bool TLevel::_ReadToggles(TStream& in) {
  if (in.BytesLeft() < 4) return false;
  const int32_t count = in.ReadInt();
  // A record is three 16-bit values, 6 bytes, so 20 bytes left allow a count of at most 3.
  // Dividing avoids the overflow that count * 6 could cause.
  if (count < 0 || count > in.BytesLeft() / 6) return false;
  AutoTogglers.clear();
  for (int32_t i = 0; i < count; ++i) {
    Ref<TAutoToggler> t = New<TAutoToggler>();
    t->x = in.ReadShort();
    t->y = in.ReadShort();
    t->tick = in.ReadShort();
    // Outside the map this reads 0; the toggle then finds nothing to turn.
    t->tile = LevelMap.Get(t->x, t->y);
    AutoTogglers.push_back(t);
  }
  return true;
}

// Hero tile, actor records and, from version 5, the editor's view.
bool TLevel::_ReadTail(TStream& in) {
  if (in.BytesLeft() < 12) return false;
  ZoltX = in.ReadInt();
  ZoltY = in.ReadInt();
  const int32_t count = in.ReadInt();
  if (count < 0 || count > in.BytesLeft() / 12) return false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = in.ReadInt();
    const int32_t column = in.ReadInt();
    const int32_t row = in.ReadInt();
    // Actor records land in the info layer and replace what the cell held; of two records for one
    // cell the later wins. Records outside the map are read, to stay in step, and dropped.
    if (column >= 0 && column < MapWidth && row >= 0 && row < MapHeight) InfoLayer.Set(column, row, id);
  }
  if (StructVersion < 5) return true;
  if (in.BytesLeft() < 20) return false;
  EditorCamX = in.ReadInt();
  EditorCamY = in.ReadInt();
  EditorMode = in.ReadInt();
  EditorChipCamY = in.ReadInt();
  EditorObjCamY = in.ReadInt();
  return true;
}

// Map items of the info layer become the actor list, top row first, each row from the left:
// the order in which the game creates them.
void TLevel::_ExtractActors() {
  for (int32_t r = 0; r < MapHeight; ++r)
    for (int32_t c = 0; c < MapWidth; ++c) {
      const int32_t v = InfoLayer.Get(c, r);
      // Values from 1 to 0xFFFFFF have an empty top byte and are plain item IDs. Others, such as
      // links tagged with a kind, stay in the layer.
      if (v < 1 || v > 0xFFFFFF) continue;
      Ref<TActor2> actor = New<TActor2>();
      actor->ID = v;
      actor->PosX = c;
      actor->PosY = r;
      ActorList.push_back(actor);
      // The item now lives in ActorList alone. SaveLevel writes it as an actor record, which
      // _ReadTail puts back into the layer on the next load.
      InfoLayer.Set(c, r, 0);
    }
}

bool TLevel::LoadLevel(const TStreamSource& source, uint8_t extractActors, uint8_t direct) {
  Ref<TStream> in = OpenLevel(source, direct);
  if (!in) return false;
  StructVersion = in->ReadInt();
  if (!KnownVersion(StructVersion)) {
    in->Close();
    UnknownVersion(StructVersion);
    ShowErrorBox("CRITICAL ERROR:\nLevel file has an unknown version number.\nFile: " + source.Path);
    return false;
  }
  const bool read = ReadLevel(*in) && _ReadTail(*in);
  // Closed before the result is looked at, so success and damage both release the stream.
  in->Close();
  if (!read) {
    ShowErrorBox("CRITICAL ERROR:\nLevel file is damaged.\nFile: " + source.Path);
    return false;
  }
  // Needs the finished tail, since _ReadTail is what places the stored actor records in the info
  // layer. Without extraction they remain there.
  if (extractActors) _ExtractActors();
  return true;
}

bool TLevel::SaveLevel(const std::string& path, uint8_t mask, uint8_t compress) const {
  Ref<TAtomicFile> file = TAtomicFile::Create(path);
  if (!file) return false;
  Ref<TStream> out = New<TBigEndianStream>(file);
  out->WriteInt(FILE_VERSION);
  WriteLevel(*out, mask, compress);
  out->WriteInt(ZoltX);
  out->WriteInt(ZoltY);
  out->WriteInt(static_cast<int32_t>(ActorList.size()));
  for (const Ref<TActor2>& actor : ActorList) {
    out->WriteInt(actor->ID);
    out->WriteInt(actor->PosX);
    out->WriteInt(actor->PosY);
  }
  // Same order as the five reads that end _ReadTail.
  for (int32_t v : {EditorCamX, EditorCamY, EditorMode, EditorChipCamY, EditorObjCamY}) out->WriteInt(v);
  return file->Commit();
}

bool TLevel::ReadLevelEx(const Ref<TStream>& stream) {
  Ref<TStream> in = BigEndianView(stream);
  if (!in) return false;
  StructVersion = in->ReadInt();
  return KnownVersion(StructVersion) && ReadLevel(*in);
}

void TLevel::WriteLevelEx(const Ref<TStream>& stream) const {
  Ref<TStream> out = BigEndianView(stream);
  if (!out) return;
  out->WriteInt(FILE_VERSION);
  WriteLevel(*out, ALL_LAYERS, 1);
}

// Stops after the header, so no layer is unpacked. The header is read into this object: its
// version, size, names and scroll values change, while its layers do not. An unopened file, an
// unknown version or a broken header gives an empty string.
std::string TLevel::GetTitle(const std::string& path) {
  Ref<TStream> in = PathManager.ReadDataFile(path);
  if (!in) return "";
  StructVersion = in->ReadInt();
  if (!KnownVersion(StructVersion)) {
    in->Close();
    UnknownVersion(StructVersion);
    return "";
  }
  uint8_t mask = 0, compress = 0;
  const bool read = ReadHeader(*in, mask, compress);
  in->Close();
  return read ? Title : "";
}

}  // namespace mx
