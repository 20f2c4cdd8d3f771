/*
 * Reads ZIP archives front to back by their local headers and hands out members by name.
 * ReadZipFile steps from header to header, and AddEntry files each usable member in EntryMap and
 * DirMap under its ZipKey form. The archive is not kept open: each read opens ZipUrl again and
 * compares its size with ZipSize, because the remembered offsets hold only for the file that was
 * walked. Stored members come from GetFile as a window on the archive; deflated ones, and
 * everything ExtractFile writes, pass through memory in _ReadData, where the CRC can be checked.
 */
#include "core/zip_file.h"

#include <zlib.h>

#include <algorithm>
#include <new>

#include "core/memory_stream.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

// Deflate cannot expand a byte to more than 1032; a stated size beyond that is a lie.
constexpr uint64_t DEFLATE_MAX_RATIO = 1032;
// Added on top of the ratio so that very small members are not refused: 2 compressed bytes may
// state up to 2 * 1032 + 1024 = 3088.
constexpr uint64_t DEFLATE_SLACK = 1024;
// One mebibyte, the minimum load of the scan window where the file is long enough, and the upper
// limit of Inflate's input buffer.
constexpr int64_t IO_CHUNK = 1 << 20;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

void ExtractError(const std::string& name, const std::string& reason) {
  StdErr("ZIP ERROR: cannot extract file " + Quoted(name) + reason + "\n");
}

void SkipNote(const std::string& name, const std::string& reason) {
  StdOut("ZIP: skipping entry " + Quoted(name) + " (" + reason + ")\n");
}

// Looks at the upper half, the third and fourth bytes in the file: 0x04034B50 gives 0x0403.
// ReadZipFile's switch uses the same halves, so a position accepted here is one the walk can
// continue from.
bool IsHeaderSignature(uint32_t s) {
  const uint32_t high = s >> 16;
  return high == 0x0403 || high == 0x0201 || high == 0x0605;
}

// Random access over a file in large chunks, for the byte-wise descriptor search.
class TScanWindow {
public:
  // The stream is borrowed and its position moves with each load, so the user of the window has to
  // seek before reading on.
  TScanWindow(TStream& in, int64_t size) : _In(in), _Size(size) {}

  // Makes the bytes [from, to) available; false when they lie beyond the file.
  bool Have(int64_t from, int64_t to) {
    if (from < 0 || to > _Size) return false;
    if (from >= _Start && to <= _End) return true;
    // Loads a full chunk from the requested start even for a few bytes, so a forward search seldom
    // touches the file. The end of the file cuts the chunk short.
    const int64_t n = std::min(std::max(to - from, IO_CHUNK), _Size - from);
    _Buf.resize(static_cast<size_t>(n));
    _In.Seek(from);
    const int64_t got = _In.Read(_Buf.data(), n);
    _Start = from;
    // A failed read counts as zero bytes, which leaves the window empty and makes Have return
    // false.
    _End = from + std::max<int64_t>(got, 0);
    return to <= _End;
  }

  // Does no range check: Have must have succeeded for [at, at + 4) first. Little-endian, so the
  // bytes 50 4B 03 04 give 0x04034B50.
  uint32_t U32(int64_t at) const {
    const uint8_t* b = _Buf.data() + (at - _Start);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }

private:
  TStream& _In;
  int64_t _Size;
  std::vector<uint8_t> _Buf;
  int64_t _Start = 0;
  int64_t _End = 0;
};

// Raw deflate (no zlib header or checksum) of exactly comp bytes into exactly orig bytes.
bool Inflate(TStream& in, uint32_t comp, uint8_t* out, uint32_t orig) {
  z_stream zs{};
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
  // At least one byte even for comp 0, and at most a chunk; longer members refill the buffer in
  // the loop below.
  std::vector<uint8_t> input(static_cast<size_t>(std::min<int64_t>(std::max<uint32_t>(comp, 1), IO_CHUNK)));
  uint8_t spare = 0;  // zlib wants an output pointer even for an empty member
  zs.next_out = orig ? out : &spare;
  zs.avail_out = orig;
  int64_t remaining = comp;
  int rc = Z_OK;
  // Cannot spin on truncated data or a full output buffer: when zlib can make no more progress,
  // inflate returns Z_BUF_ERROR, which ends the loop.
  while (rc == Z_OK) {
    if (zs.avail_in == 0 && remaining > 0) {
      const int64_t n = in.Read(input.data(), std::min<int64_t>(remaining, static_cast<int64_t>(input.size())));
      if (n <= 0) break;
      remaining -= n;
      zs.next_in = input.data();
      zs.avail_in = static_cast<uInt>(n);
    }
    rc = inflate(&zs, Z_NO_FLUSH);
  }
  // Both conditions are needed: a stream that ends properly but yields fewer bytes than stated
  // would leave the rest of the output unfilled.
  const bool ok = rc == Z_STREAM_END && zs.total_out == orig;
  inflateEnd(&zs);
  return ok;
}

}  // namespace

Ref<TZipDataDescriptor> TZipDataDescriptor::ReadFields(TStream& in) {
  auto d = New<TZipDataDescriptor>();
  d->CRC32 = static_cast<uint32_t>(in.ReadInt());
  d->CompSize = static_cast<uint32_t>(in.ReadInt());
  d->OrigSize = static_cast<uint32_t>(in.ReadInt());
  return d;
}

Ref<TZipDataDescriptor> TZipDataDescriptor::ReadDataDescriptor(TStream& in) {
  const int64_t at = in.Pos();
  // The signature is optional. When the four bytes are something else, the stream goes back and
  // they are read as the CRC.
  if (static_cast<uint32_t>(in.ReadInt()) != ZIP_DESCRIPTOR_SIGNATURE) in.Seek(at);
  return ReadFields(in);
}

Ref<TZipLocalFileHeader> TZipLocalFileHeader::ReadLocalFileHeader(TStream& in) {
  // The fixed part behind the signature: seven 2-byte fields and three 4-byte fields, 14 + 12 = 26
  // bytes.
  if (in.BytesLeft() < 26) return nullptr;
  auto h = New<TZipLocalFileHeader>();
  h->Version = in.ReadShort();
  h->BitFlag = in.ReadShort();
  h->Compression = in.ReadShort();
  h->ModTime = in.ReadShort();
  h->ModDate = in.ReadShort();
  h->CRC32 = static_cast<uint32_t>(in.ReadInt());
  h->CompSize = static_cast<uint32_t>(in.ReadInt());
  h->OrigSize = static_cast<uint32_t>(in.ReadInt());
  h->PathLength = in.ReadShort();
  h->ExtraLength = in.ReadShort();
  // The lengths come from the file, so they are compared with what is left before the two strings
  // are read.
  if (in.BytesLeft() < int64_t{h->PathLength} + h->ExtraLength) return nullptr;
  h->Path = in.ReadString(h->PathLength);
  h->Extra = in.ReadString(h->ExtraLength);
  h->DataOffset = in.Pos();
  return h;
}

uint32_t TZipLocalFileHeader::DataCRC() const {
  // Until _FindDescriptor has attached a descriptor, a flagged header still answers with its own
  // fields; the same holds for the two sizes below.
  return (BitFlag & ZIP_FLAG_DESCRIPTOR) && DataDescriptor ? DataDescriptor->CRC32 : CRC32;
}

uint32_t TZipLocalFileHeader::DataCompSize() const {
  return (BitFlag & ZIP_FLAG_DESCRIPTOR) && DataDescriptor ? DataDescriptor->CompSize : CompSize;
}

uint32_t TZipLocalFileHeader::DataOrigSize() const {
  return (BitFlag & ZIP_FLAG_DESCRIPTOR) && DataDescriptor ? DataDescriptor->OrigSize : OrigSize;
}

Ref<TZipEndOfCentralDirectory> TZipEndOfCentralDirectory::ReadEndRecord(TStream& in) {
  auto e = New<TZipEndOfCentralDirectory>();
  e->DiskNumber = in.ReadShort();
  e->StartDisk = in.ReadShort();
  e->EntriesHere = in.ReadShort();
  e->EntriesTotal = in.ReadShort();
  e->DirectorySize = static_cast<uint32_t>(in.ReadInt());
  e->DirectoryOff = static_cast<uint32_t>(in.ReadInt());
  e->CommentLength = in.ReadShort();
  e->Comment = in.ReadString(e->CommentLength);
  return e;
}

Ref<TZipFile> TZipFile::ReadZipFile(const std::string& path) {
  // A file that is no archive gives none without a message; the errors below concern files that at
  // least begin like one.
  if (!IsZipFile(path)) return nullptr;
  Ref<TFileStream> in = TFileStream::Open(path, TFileStream::READ);
  if (!in) {
    StdErr("ZIP ERROR: could not open ZIP file for reading\n");
    return nullptr;
  }
  auto zip = New<TZipFile>();
  zip->ZipUrl = path;
  zip->ZipSize = in->Size();
  for (bool more = true; more;) {
    const int64_t at = in->Pos();
    const uint32_t s = static_cast<uint32_t>(in->ReadInt());
    switch (s >> 16) {
      case 0x0403: {
        Ref<TZipLocalFileHeader> h = TZipLocalFileHeader::ReadLocalFileHeader(*in);
        if (!h) {
          StdErr("ZIP ERROR: truncated header at offset 0x" + Hex8(static_cast<uint32_t>(at)) + "\n");
          // Stops the walk but keeps the members found so far. An unknown signature, in contrast,
          // discards the whole archive.
          more = false;
          break;
        }
        if (h->BitFlag & ZIP_FLAG_DESCRIPTOR) {
          // On success the stream already stands behind the descriptor, so this branch needs no
          // seek.
          if (!zip->_FindDescriptor(*in, *h)) {
            more = false;
            break;
          }
        } else if (!zip->_Fits(*h)) {
          StdErr("ZIP ERROR: entry " + Quoted(h->Path) + " runs past the end of the file\n");
          more = false;
          break;
        } else {
          in->Seek(h->DataOffset + h->CompSize);
        }
        // Runs after the stream has been moved on, so a member that AddEntry skips does not stop
        // the walk.
        zip->AddEntry(h);
        more = !in->Eof();
        break;
      }
      case 0x0201:
        // The central directory lies behind the members, so its first record ends the walk.
        more = false;
        break;
      case 0x0605:
        TZipEndOfCentralDirectory::ReadEndRecord(*in);
        more = false;
        break;
      default:
        StdErr("ZIP ERROR: unknown header signature: 0x" + Hex8(s) + " at offset 0x" +
               Hex8(static_cast<uint32_t>(at)) + "\n");
        return nullptr;
    }
  }
  in->Close();
  return zip;
}

bool TZipFile::_Fits(const TZipLocalFileHeader& h) const {
  // Added in 64 bits: a stated size near 4 GiB would wrap in 32 bits and seem to fit.
  return h.DataOffset + int64_t{h.DataCompSize()} <= ZipSize;
}

// Sizes that follow the data: find a descriptor whose size field matches the distance from
// the data start. A candidate counts only when a header or the end of the file follows it, so
// that bytes inside the data that happen to look like a descriptor do not end the member.
bool TZipFile::_FindDescriptor(TStream& in, TZipLocalFileHeader& h) {
  StdOut("ZIP Warning: file " + Quoted(h.Path) + " stores size of compressed data after compressed data!\n");
  StdOut("-> HACK: trying to find end of compressed data ... ");
  TScanWindow win(in, ZipSize);
  const int64_t start = h.DataOffset;
  auto follows = [&](int64_t at) { return at == ZipSize || (win.Have(at, at + 4) && IsHeaderSignature(win.U32(at))); };
  Ref<TZipDataDescriptor> found;
  int64_t end = 0;
  // p is the position just behind the word under test, k its distance from the data start. With
  // data from 100 to 150, a signed descriptor matches at p = 154, where the size at 158 is 50 = k
  // - 4. An unsigned one matches at p = 158, where the word itself is 50 = k - 8.
  for (int64_t p = start + 4; p <= ZipSize && !found; ++p) {
    // Covers every byte the body may look at, from an unsigned CRC at p - 8 to the signature
    // behind a signed descriptor at p + 12. Starting 8 bytes back keeps the checks below from
    // reloading the window backwards.
    if (!win.Have(std::max(start, p - 8), std::min(ZipSize, p + 16))) break;
    const uint32_t w = win.U32(p - 4);
    const int64_t k = p - start;
    if (w == ZIP_DESCRIPTOR_SIGNATURE) {
      // Have comes before U32 because a candidate near the end of the file may lack its remaining
      // fields.
      if (win.Have(p, p + 12) && int64_t{win.U32(p + 4)} == k - 4 && follows(p + 12)) {
        found = New<TZipDataDescriptor>();
        found->CRC32 = win.U32(p);
        found->CompSize = win.U32(p + 4);
        found->OrigSize = win.U32(p + 8);
        end = p + 12;
      }
    } else if (k >= 8 && int64_t{w} == k - 8) {
      // No signature here: the word is the compressed size, with the CRC before it and the
      // original size behind it. k is at least 8, so the CRC cannot begin before the data start.
      if (win.Have(p - 8, p + 4) && follows(p + 4)) {
        found = New<TZipDataDescriptor>();
        found->CRC32 = win.U32(p - 8);
        found->CompSize = w;
        found->OrigSize = win.U32(p);
        end = p + 4;
      }
    }
  }
  if (!found) {
    StdOut("ERROR!\nNo more entries can be read from the file!\n\n");
    return false;
  }
  StdOut("OK.\n");
  h.DataDescriptor = found;
  // The search has left the stream at some chunk's end; the next header is read from here.
  in.Seek(end);
  return true;
}

void TZipFile::AddEntry(const Ref<TZipLocalFileHeader>& header) {
  const TZipLocalFileHeader& h = *header;
  if (h.Compression != ZIP_METHOD_STORE && h.Compression != ZIP_METHOD_DEFLATE) {
    SkipNote(h.Path, "uses unsupported compression " + ZipCompressionName(h.Compression));
    return;
  }
  // The low byte counts in tenths, so 20 stands for 2.0 and a member that asks for 45 is skipped.
  if ((h.Version & 0xFF) > ZIP_MAX_VERSION) {
    SkipNote(h.Path, "requires ZIP version " + IntToText(h.Version & 0xFF));
    return;
  }
  if (h.BitFlag & ZIP_FLAG_ENCRYPTED) {
    SkipNote(h.Path, "encrypted");
    return;
  }
  // 64 bits keep the product with the ratio from overflowing. The sizes are judged here, once,
  // because GetFile and ExtractFile later allocate by them, and GetFile narrows the original size
  // to int32_t.
  const uint64_t comp = h.DataCompSize(), orig = h.DataOrigSize();
  const bool impossible = !_Fits(h) || orig > INT32_MAX ||
                          (h.Compression == ZIP_METHOD_STORE ? comp != orig
                                                             : orig > comp * DEFLATE_MAX_RATIO + DEFLATE_SLACK);
  if (impossible) {
    SkipNote(h.Path, "impossible sizes");
    return;
  }
  const std::string key = ZipKey(h.Path);
  // Asked before the assignment, which itself creates the key.
  const bool known = EntryMap.count(key) > 0;
  EntryMap[key] = header;
  if (!key.empty() && key.back() == '/') {
    // The bare index creates an empty list or leaves an existing one alone, so "gfx/" makes "gfx"
    // known even without files.
    DirMap[key.substr(0, key.size() - 1)];
    return;
  }
  const size_t slash = key.rfind('/');
  // "Gfx\Tiles\A.png" has the key "gfx/tiles/a.png" and is listed as "a.png" under "gfx/tiles". No
  // entry is made for the parent "gfx".
  const std::string dir = slash == std::string::npos ? "" : key.substr(0, slash);
  std::vector<std::string>& files = DirMap[dir];
  // A member stored twice replaces the first one and is listed once.
  if (!known) files.push_back(slash == std::string::npos ? key : key.substr(slash + 1));
}

const TZipLocalFileHeader* TZipFile::_Find(const std::string& name) const {
  auto it = EntryMap.find(ZipKey(name));
  // The pointer is borrowed from EntryMap; adding a member with the same key may release the
  // header behind it.
  return it == EntryMap.end() ? nullptr : it->second.Get();
}

bool TZipFile::_ReadData(const std::string& name, const TZipLocalFileHeader& h, uint8_t* out, bool checkCrc) const {
  Ref<TFileStream> in = TFileStream::Open(ZipUrl, TFileStream::READ);
  if (!in) {
    ExtractError(name, " (could not open ZIP file)");
    return false;
  }
  // A quick check that the offsets still apply. A change that keeps the size shows up only in
  // Inflate or the CRC.
  if (in->Size() != ZipSize || in->Seek(h.DataOffset) != h.DataOffset) {
    ExtractError(name, " (ZIP file has been altered)");
    return false;
  }
  const uint32_t orig = h.DataOrigSize();
  if (h.Compression == ZIP_METHOD_STORE) {
    if (in->Read(out, orig) != orig) {
      ExtractError(name, " (ZIP file has been altered)");
      return false;
    }
  } else if (!Inflate(*in, h.DataCompSize(), out, orig)) {
    ExtractError(name, " (invalid compressed data)");
    return false;
  }
  in->Close();
  if (checkCrc) {
    // Taken over the uncompressed bytes, for stored and deflated members alike.
    const uint32_t crc = Crc32(out, orig);
    if (crc != h.DataCRC()) {
      ExtractError(name, " (CRC error: " + Hex8(crc) + " <> " + Hex8(h.DataCRC()) + ")");
      return false;
    }
  }
  return true;
}

Ref<TStream> TZipFile::GetFile(const std::string& name, bool checkCrc) {
  const TZipLocalFileHeader* h = _Find(name);
  // A missing member gives none without a message, whereas ExtractFile reports it.
  if (!h) return nullptr;
  const uint32_t orig = h->DataOrigSize();
  if (h->Compression == ZIP_METHOD_STORE) {
    // Stored members are read in place; the window is not verified.
    Ref<TFileStream> in = TFileStream::Open(ZipUrl, TFileStream::READ);
    if (!in) {
      ExtractError(name, " (could not open ZIP file)");
      return nullptr;
    }
    if (in->Size() != ZipSize) {
      ExtractError(name, " (ZIP file has been altered)");
      return nullptr;
    }
    in->Seek(h->DataOffset);
    // AddEntry has ensured that a stored member's two sizes agree, so orig is also its length in
    // the archive. The file is not closed here, since the window reads from it.
    return New<TSubStream>(in, h->DataOffset, orig);
  }
  Ref<TMemoryStream> data;
  try {
    // Made directly, not by CreateMemoryStream, which refuses capacity 0: an empty deflated
    // member reads as an empty file, as an empty stored one does, not as a missing one.
    data = New<TMemoryStream>(static_cast<int32_t>(orig));
  } catch (const std::bad_alloc&) {
    ExtractError(name, " (out of memory)");
    return nullptr;
  }
  if (!_ReadData(name, *h, data->Data(), checkCrc)) return nullptr;
  // _ReadData wrote straight into the buffer, past the stream's own Write, so the stream is told
  // afterwards how many bytes count.
  data->SetFilled(static_cast<int32_t>(orig));
  data->Seek(0);
  return data;
}

uint8_t TZipFile::ExtractFile(const std::string& name, const TStreamSource& destination, bool checkCrc) {
  const TZipLocalFileHeader* h = _Find(name);
  if (!h) {
    ExtractError(name, " (file not found)");
    return 0;
  }
  // The whole member is read and checked in memory first, so bad data is found before the
  // destination is touched.
  std::vector<uint8_t> data;
  try {
    data.resize(h->DataOrigSize());
  } catch (const std::bad_alloc&) {
    ExtractError(name, " (out of memory)");
    return 0;
  }
  if (!_ReadData(name, *h, data.data(), checkCrc)) return 0;
  const int64_t n = static_cast<int64_t>(data.size());
  // When both a stream and a path are given, the stream is used.
  if (destination.Stream) {
    if (n > 0 && destination.Stream->Write(data.data(), n) != n) {
      ExtractError(name, " (could not write destination)");
      return 0;
    }
    return 1;
  }
  Ref<TAtomicFile> out = TAtomicFile::Create(destination.Path);
  // An empty member skips Write but still goes through Commit. A failed create or write returns
  // without committing.
  if (!out || (n > 0 && out->Write(data.data(), n) != n) || !out->Commit()) {
    ExtractError(name, " (could not write destination)");
    return 0;
  }
  return 1;
}

// A directory stored as its own entry also counts when asked for with its trailing slash, since
// EntryMap holds it that way.
bool TZipFile::FileExists(const std::string& name) const { return _Find(name) != nullptr; }

std::vector<std::string> TZipFile::GetFilesInPath(const std::string& dir) const {
  std::string key = ZipKey(dir);
  // DirMap keys have no trailing slash, so "Gfx\Tiles\" and "gfx/tiles" find the same list.
  if (!key.empty() && key.back() == '/') key.pop_back();
  auto it = DirMap.find(key);
  // An unknown directory and an empty one both give an empty list.
  return it == DirMap.end() ? std::vector<std::string>{} : it->second;
}

bool IsZipFile(const std::string& path) {
  Ref<TFileStream> in = TFileStream::Open(path, TFileStream::READ);
  if (!in) return false;
  const uint32_t first = static_cast<uint32_t>(in->ReadInt());
  in->Close();
  // An archive without members begins with its end record, 0x0605 in this half, and so does not
  // count.
  return (first >> 16) == 0x0403;
}

std::string ZipCompressionName(int method) {
  switch (method) {
    case 0: return "Store";
    case 1: return "Shrink";
    case 2: return "Reduce 1";
    case 3: return "Reduce 2";
    case 4: return "Reduce 3";
    case 5: return "Reduce 4";
    case 6: return "Implode";
    case 8: return "Deflate";
    case 9: return "Deflate64";
    case 12: return "BZIP2";
    case 14: return "LZMA";
    case 18: return "TERSE";
    case 19: return "LZ77";
    case 97: return "WavPack";
    case 98: return "PPMd";
    default: return IntToText(method);
  }
}

// Storing and looking up both go through here, which makes names independent of case and slash
// direction. Members that differ only in case share a key, and the later one replaces the earlier.
std::string ZipKey(const std::string& name) { return Lower(Replace(name, "\\", "/")); }

}  // namespace mx
