#pragma once
// Streams for archive members: a fixed-capacity memory buffer and a window on a file.
#include <cstdint>
#include <vector>

#include "platform/stream.h"

namespace mx {

// A buffer of fixed capacity that never grows; once closed it transfers nothing.
class TMemoryStream : public TStream {
public:
  explicit TMemoryStream(int32_t capacity) : FBuffer(static_cast<size_t>(capacity), 0) {}
  bool Eof() override { return FPos < 0 || FPos >= FSize || FBuffer.empty(); }
  int64_t Pos() override { return FPos; }
  int64_t Size() override { return FSize; }
  int64_t Seek(int64_t p) override;
  void Close() override;
  int64_t Read(void* buf, int64_t n) override;
  int64_t Write(const void* buf, int64_t n) override;
  void Clear();
  int32_t Capacity() const { return static_cast<int32_t>(FBuffer.size()); }
  const uint8_t* Data() const { return FBuffer.data(); }
  uint8_t* Data() { return FBuffer.data(); }
  // Marks the first n bytes as written (after filling Data() directly).
  void SetFilled(int32_t n);

private:
  int32_t FSize = 0;
  int32_t FPos = 0;
  std::vector<uint8_t> FBuffer;
};

Ref<TMemoryStream> CreateMemoryStream(int64_t n);

// A read-only window (offset, size) on its own handle of a source.
class TSubStream : public TStream {
public:
  TSubStream(Ref<TStream> base, int64_t offset, int64_t size)
      : fStream(std::move(base)), fOffset(offset), fSize(size < 0 ? 0 : size) {}
  bool Eof() override;
  int64_t Pos() override { return fPos; }
  int64_t Size() override { return fSize; }
  int64_t Seek(int64_t p) override;
  void Flush() override { if (fStream) fStream->Flush(); }
  void Close() override;
  int64_t Read(void* buf, int64_t n) override;
  // Archive members are never written.
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t SkipBytes(int64_t n) override { return Seek(fPos + n); }
  void Reseek();

private:
  Ref<TStream> fStream;
  int64_t fOffset;
  int64_t fSize;
  int64_t fPos = 0;
};

Ref<TSubStream> CreateSubStream(const TStreamSource& source, int64_t offset, int64_t size);

// Continues a CRC-32 (start with 0xFFFFFFFF, complement the end value).
uint32_t UpdateCrc32(uint32_t crc, const void* data, int64_t n);
// The finished CRC-32 of a buffer.
uint32_t Crc32(const void* data, int64_t n);

}  // namespace mx
