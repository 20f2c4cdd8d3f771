/*
 * Builds typed values and text on the raw Read and Write of a stream. Whole numbers go through
 * ReadUnsigned and WriteUnsigned, which settle the byte order, and floating-point values travel as
 * the integer with the same bits. The free functions at the end choose what to open for a source
 * and move whole files between disk and memory.
 */
#include "platform/stream.h"

#include <cstring>

#include "platform/builtin_files.h"

namespace mx {

uint64_t TStream::ReadUnsigned(int bytes) {
  unsigned char b[8] = {};
  // A short read gives 0 rather than a partial value, but the bytes it did take stay consumed.
  if (Read(b, bytes) != bytes) return 0;
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    // Visits the most significant byte first: for the little-endian bytes 34 12, k is 1 and then
    // 0, so v becomes 0x12 and then 0x1234.
    int k = BigEndian() ? i : bytes - 1 - i;
    v = (v << 8) | b[k];
  }
  return v;
}

bool TStream::WriteUnsigned(uint64_t v, int bytes) {
  unsigned char b[8];
  for (int i = 0; i < bytes; ++i) {
    int k = BigEndian() ? bytes - 1 - i : i;
    b[k] = static_cast<unsigned char>(v >> (8 * i));
  }
  return Write(b, bytes) == bytes;
}

uint8_t TStream::ReadByte() { return static_cast<uint8_t>(ReadUnsigned(1)); }
uint16_t TStream::ReadShort() { return static_cast<uint16_t>(ReadUnsigned(2)); }
int32_t TStream::ReadInt() { return static_cast<int32_t>(static_cast<uint32_t>(ReadUnsigned(4))); }
int64_t TStream::ReadLong() { return static_cast<int64_t>(ReadUnsigned(8)); }

float TStream::ReadFloat() {
  uint32_t u = static_cast<uint32_t>(ReadUnsigned(4));
  float f;
  // Copies the bits; a numeric conversion would turn the stored 0x3F800000 into 1065353216.0
  // instead of 1.0.
  std::memcpy(&f, &u, 4);
  return f;
}

double TStream::ReadDouble() {
  uint64_t u = ReadUnsigned(8);
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

std::string TStream::ReadString(int64_t n) {
  std::string s;
  if (n <= 0) return s;
  // Never allocate more than the stream can give.
  int64_t size = Size();
  if (size >= 0) n = std::min(n, std::max<int64_t>(0, size - Pos()));
  s.resize(static_cast<size_t>(n));
  // Trims the string to the bytes that arrived; a negative count from Read becomes an empty
  // string.
  s.resize(static_cast<size_t>(std::max<int64_t>(0, Read(s.data(), n))));
  return s;
}

std::string TStream::ReadLine() {
  std::string s;
  char c;
  // A last line without LF is still returned, so an empty result can be a blank line or the end of
  // the stream.
  while (Read(&c, 1) == 1) {
    if (c == '\n') break;
    if (c != '\r') s += c;
  }
  return s;
}

bool TStream::ReadLenString(std::string& out, int64_t maxLen) {
  out.clear();
  // A length cut short by the end of the stream is a broken string, not an empty one.
  if (BytesLeft() < 4) return false;
  int32_t n = ReadInt();
  // The length is already consumed here, so a length of 10 with 9 bytes behind it fails before any
  // text is read.
  if (n < 0 || n > maxLen || n > BytesLeft()) return false;
  out = ReadString(n);
  return static_cast<int64_t>(out.size()) == n;
}

bool TStream::WriteByte(uint8_t v) { return WriteUnsigned(v, 1); }
bool TStream::WriteShort(uint16_t v) { return WriteUnsigned(v, 2); }
bool TStream::WriteInt(int32_t v) { return WriteUnsigned(static_cast<uint32_t>(v), 4); }
bool TStream::WriteLong(int64_t v) { return WriteUnsigned(static_cast<uint64_t>(v), 8); }

bool TStream::WriteFloat(float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  return WriteUnsigned(u, 4);
}

bool TStream::WriteDouble(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  return WriteUnsigned(u, 8);
}

bool TStream::WriteString(std::string_view s) {
  return Write(s.data(), static_cast<int64_t>(s.size())) == static_cast<int64_t>(s.size());
}

bool TStream::WriteLine(std::string_view s) { return WriteString(s) && WriteString("\r\n"); }

bool TStream::WriteLenString(std::string_view s) {
  return WriteInt(static_cast<int32_t>(s.size())) && WriteString(s);
}

Ref<TStream> ReadStream(const TStreamSource& source) {
  if (source.Stream) return New<TStreamHandle>(source.Stream);
  if (source.Path.starts_with(BUILTIN_FILE_PREFIX)) return OpenBuiltinFile(source.Path);
  return TFileStream::Open(source.Path, TFileStream::READ);
}

Ref<TStream> WriteStream(const std::string& path) { return TFileStream::Open(path, TFileStream::WRITE); }

bool LoadBytes(const TStreamSource& source, std::string& out) {
  out.clear();
  Ref<TStream> s = ReadStream(source);
  if (!s) return false;
  char buf[65536];
  for (int64_t n; (n = s->Read(buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  // For a stream source this drops only the handle; the caller's stream stays open, with its
  // position moved by the reading.
  s->Close();
  return true;
}

bool SaveBytes(const std::string& path, std::string_view bytes) {
  Ref<TAtomicFile> f = TAtomicFile::Create(path);
  if (!f) return false;
  f->WriteString(bytes);
  return f->Commit();
}

}  // namespace mx
