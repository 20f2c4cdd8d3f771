#pragma once
// Byte streams: the raw operations every stream implements, typed reads and writes on top.
// Reads past the end transfer fewer bytes (typed reads give 0) and set Eof; nothing throws.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/object.h"

namespace mx {

class TStream : public TObject {
public:
  virtual bool Eof() = 0;
  virtual int64_t Pos() = 0;
  virtual int64_t Size() = 0;
  // Moves to p (clamped by the stream) and returns the new position.
  virtual int64_t Seek(int64_t p) = 0;
  virtual void Flush() {}
  virtual void Close() = 0;
  virtual int64_t Read(void* buf, int64_t n) = 0;
  virtual int64_t Write(const void* buf, int64_t n) = 0;
  virtual int64_t SkipBytes(int64_t n) { return Seek(Pos() + n); }
  // Multi-byte values are little-endian unless the stream says otherwise.
  virtual bool BigEndian() const { return false; }

  int64_t BytesLeft() {
    int64_t left = Size() - Pos();
    return left > 0 ? left : 0;
  }

  uint8_t ReadByte();
  uint16_t ReadShort();
  int32_t ReadInt();
  int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  std::string ReadString(int64_t n);
  // Latin-1 text up to LF; a CR is dropped.
  std::string ReadLine();
  // A 32-bit length, then that many bytes. False (and "" in out) when the length itself is cut
  // short, or is negative, above maxLen or beyond the bytes left in the stream.
  bool ReadLenString(std::string& out, int64_t maxLen = INT32_MAX);

  bool WriteByte(uint8_t v);
  bool WriteShort(uint16_t v);
  bool WriteInt(int32_t v);
  bool WriteLong(int64_t v);
  bool WriteFloat(float v);
  bool WriteDouble(double v);
  bool WriteString(std::string_view s);
  // The text followed by CR LF.
  bool WriteLine(std::string_view s);
  bool WriteLenString(std::string_view s);

private:
  uint64_t ReadUnsigned(int bytes);
  bool WriteUnsigned(uint64_t v, int bytes);
};

// A stream on a file of the operating system; the path is Latin-1.
class TFileStream : public TStream {
public:
  enum Mode { READ, WRITE, READWRITE };
  static Ref<TFileStream> Open(const std::string& path, Mode mode);
  ~TFileStream() override;

  bool Eof() override;
  int64_t Pos() override;
  int64_t Size() override;
  int64_t Seek(int64_t p) override;
  void Flush() override;
  void Close() override;
  int64_t Read(void* buf, int64_t n) override;
  int64_t Write(const void* buf, int64_t n) override;

  const std::string& Path() const { return _Path; }
  // True once a write transferred fewer bytes than asked (a full disk, say).
  bool WriteFailed() const { return _WriteFailed; }

protected:
  TFileStream(std::FILE* f, std::string path, Mode mode) : _File(f), _Path(std::move(path)), _Mode(mode) {}
  std::FILE* _File;
  std::string _Path;
  Mode _Mode;
  int64_t _ReadSize = -1;  // a file opened for reading keeps its size
  bool _WriteFailed = false;
  bool _AtEnd = false;
};

// Wraps another stream so that typed values are read and written big-endian.
class TBigEndianStream : public TStream {
public:
  explicit TBigEndianStream(Ref<TStream> base) : _Base(std::move(base)) {}
  bool Eof() override { return !_Base || _Base->Eof(); }
  int64_t Pos() override { return _Base ? _Base->Pos() : 0; }
  int64_t Size() override { return _Base ? _Base->Size() : 0; }
  int64_t Seek(int64_t p) override { return _Base ? _Base->Seek(p) : 0; }
  void Flush() override { if (_Base) _Base->Flush(); }
  void Close() override { if (_Base) _Base->Close(); _Base = nullptr; }
  int64_t Read(void* buf, int64_t n) override { return _Base ? _Base->Read(buf, n) : 0; }
  int64_t Write(const void* buf, int64_t n) override { return _Base ? _Base->Write(buf, n) : 0; }
  bool BigEndian() const override { return true; }

private:
  Ref<TStream> _Base;
};

// A second handle on an open stream: it shares the stream's position, and closing it
// leaves the stream open.
class TStreamHandle : public TStream {
public:
  explicit TStreamHandle(Ref<TStream> base) : _Base(std::move(base)) {}
  bool Eof() override { return !_Base || _Base->Eof(); }
  int64_t Pos() override { return _Base ? _Base->Pos() : 0; }
  int64_t Size() override { return _Base ? _Base->Size() : 0; }
  int64_t Seek(int64_t p) override { return _Base ? _Base->Seek(p) : 0; }
  void Flush() override { if (_Base) _Base->Flush(); }
  void Close() override { _Base = nullptr; }
  int64_t Read(void* buf, int64_t n) override { return _Base ? _Base->Read(buf, n) : 0; }
  int64_t Write(const void* buf, int64_t n) override { return _Base ? _Base->Write(buf, n) : 0; }
  bool BigEndian() const override { return _Base && _Base->BigEndian(); }

private:
  Ref<TStream> _Base;
};

// Where a stream can be opened from: a path, or a stream already open.
struct TStreamSource {
  TStreamSource(const char* p) : Path(p) {}
  TStreamSource(std::string p) : Path(std::move(p)) {}
  template <class T>
  TStreamSource(const Ref<T>& s) : Stream(s) {}
  std::string Path;
  Ref<TStream> Stream;
};

// Opens a source for reading; a stream source gives a second handle on it, a path
// "incbin::<name>" a built-in file (platform/builtin_files.h).
Ref<TStream> ReadStream(const TStreamSource& source);
// Creates or truncates a file for writing.
Ref<TStream> WriteStream(const std::string& path);

// Writes to a temporary file beside the target; Commit renames it over the target, so a
// crash or a full disk never destroys the old file. Dropped without Commit, it is discarded.
class TAtomicFile : public TFileStream {
public:
  static Ref<TAtomicFile> Create(const std::string& path);
  ~TAtomicFile() override;
  // Flushes, closes and renames; false (and the target untouched) when anything failed.
  bool Commit();
  void Close() override { Commit(); }
  void Discard();

private:
  TAtomicFile(std::FILE* f, std::string tmp, std::string target)
      : TFileStream(f, std::move(tmp), WRITE), _Target(std::move(target)) {}
  std::string _Target;
  bool _Done = false;
};

// Reads a whole file or stream into memory; false when it cannot be opened.
bool LoadBytes(const TStreamSource& source, std::string& out);
// Writes bytes atomically to path.
bool SaveBytes(const std::string& path, std::string_view bytes);

}  // namespace mx
