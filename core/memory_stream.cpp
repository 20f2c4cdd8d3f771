/*
 * Provides a stream over a memory buffer that writes never enlarge, a window onto part of another
 * stream, and CRC-32. A memory stream at position -1 is closed and ignores further use. The window
 * keeps its own position and moves the base stream there before reading, so the base may be moved
 * in between.
 */
#include "core/memory_stream.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

namespace mx {

int64_t TMemoryStream::Seek(int64_t p) {
  if (FPos < 0) return FPos;
  // The limit is the capacity, not the filled size. Past FSize, Read returns 0 and Write extends
  // FSize over the gap.
  FPos = static_cast<int32_t>(std::clamp<int64_t>(p, 0, Capacity()));
  return FPos;
}

void TMemoryStream::Close() {
  FSize = 0;
  FPos = -1;
  FBuffer.clear();
  FBuffer.shrink_to_fit();
}

int64_t TMemoryStream::Read(void* buf, int64_t n) {
  if (FPos < 0 || n <= 0) return 0;
  int64_t count = std::min<int64_t>(n, std::min<int64_t>(FSize, Capacity()) - FPos);
  if (count <= 0) return 0;
  std::memcpy(buf, FBuffer.data() + FPos, static_cast<size_t>(count));
  FPos += static_cast<int32_t>(count);
  return count;
}

int64_t TMemoryStream::Write(const void* buf, int64_t n) {
  if (FPos < 0 || n <= 0) return 0;
  // Cuts a write that does not fit: 10 bytes at position 95 of 100 store and return 5.
  int64_t count = std::min<int64_t>(n, Capacity() - FPos);
  if (count <= 0) return 0;
  std::memcpy(FBuffer.data() + FPos, buf, static_cast<size_t>(count));
  FPos += static_cast<int32_t>(count);
  FSize = std::max(FSize, FPos);
  return count;
}

void TMemoryStream::Clear() {
  if (FPos < 0) return;
  FSize = 0;
  FPos = 0;
}

void TMemoryStream::SetFilled(int32_t n) {
  if (FPos < 0) return;
  FSize = std::clamp(n, 0, Capacity());
}

Ref<TMemoryStream> CreateMemoryStream(int64_t n) {
  if (n <= 0 || n > INT32_MAX) return nullptr;
  return New<TMemoryStream>(static_cast<int32_t>(n));
}

bool TSubStream::Eof() {
  if (!fStream) return true;
  Reseek();
  return fPos >= fSize || fStream->Eof();
}

int64_t TSubStream::Seek(int64_t p) {
  fPos = std::clamp<int64_t>(p, 0, fSize);
  Reseek();
  return fPos;
}

void TSubStream::Close() {
  // Closes the base stream itself, also for others that hold it.
  if (fStream) fStream->Close();
  fStream = nullptr;
}

void TSubStream::Reseek() {
  if (fStream && fStream->Pos() != fOffset + fPos) fStream->Seek(fOffset + fPos);
}

int64_t TSubStream::Read(void* buf, int64_t n) {
  if (!fStream || n <= 0) return 0;
  Reseek();
  int64_t got = fStream->Read(buf, std::min(n, fSize - fPos));
  if (got > 0) fPos += got;
  return got;
}

Ref<TSubStream> CreateSubStream(const TStreamSource& source, int64_t offset, int64_t size) {
  Ref<TStream> base = ReadStream(source);
  if (!base) return nullptr;
  base->Seek(offset);
  return New<TSubStream>(base, offset, size);
}

// zlib's CRC-32 is the same polynomial, computed several bytes at a time; it keeps the
// complement inside, so the running value is complemented on the way in and out.
uint32_t UpdateCrc32(uint32_t crc, const void* data, int64_t n) {
  auto p = static_cast<const Bytef*>(data);
  uLong c = ~crc & 0xFFFFFFFFu;
  while (n > 0) {
    // crc32 takes a uInt length, so large blocks go in pieces of at most 1 GiB, with c carried
    // across.
    uInt chunk = static_cast<uInt>(std::min<int64_t>(n, 1 << 30));
    c = crc32(c, p, chunk);
    p += chunk;
    n -= chunk;
  }
  return ~static_cast<uint32_t>(c);
}

// For data in several blocks, do the same by hand: start at 0xFFFFFFFF, feed the blocks in order
// and complement the last result.
uint32_t Crc32(const void* data, int64_t n) { return ~UpdateCrc32(0xFFFFFFFFu, data, n); }

}  // namespace mx
