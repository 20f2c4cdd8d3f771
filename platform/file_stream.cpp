/*
 * Implements file streams over C stdio, and a file that takes its target name only once it is
 * complete. TFileStream keeps its own flags for the end of the data and for failed writes.
 * TAtomicFile writes to a temporary file beside the target; Commit then flushes, syncs, closes and
 * renames it, while Discard, which the destructor also calls, deletes it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/stream.h"
#include "platform/text.h"

namespace mx {

Ref<TFileStream> TFileStream::Open(const std::string& path, Mode mode) {
  if (path.empty()) return nullptr;
  std::string os = Latin1ToUtf8(path);
  struct stat st;
  // fopen can succeed on a folder when reading, so folders are turned away first. WRITE skips the
  // test because the file may not exist yet.
  if (mode != WRITE && (stat(os.c_str(), &st) != 0 || S_ISDIR(st.st_mode))) return nullptr;
  const char* m = mode == READ ? "rb" : mode == WRITE ? "wb" : "r+b";
  std::FILE* f = std::fopen(os.c_str(), m);
  if (!f) return nullptr;
  return Ref<TFileStream>(new TFileStream(f, path, mode));
}

TFileStream::~TFileStream() {
  if (_File) std::fclose(_File);
}

bool TFileStream::Eof() {
  if (!_File) return true;
  return _AtEnd || Pos() >= Size();
}

int64_t TFileStream::Pos() { return _File ? ftello(_File) : 0; }

int64_t TFileStream::Size() {
  if (!_File) return 0;
  // The size is looked up once for a stream that only reads; other modes ask each time, as writes
  // can change it.
  if (_Mode == READ && _ReadSize >= 0) return _ReadSize;
  struct stat st;
  // Bytes still in the stdio buffer would be missing from the size fstat reports.
  if (_Mode != READ) std::fflush(_File);
  int64_t size = fstat(fileno(_File), &st) == 0 ? st.st_size : 0;
  if (_Mode == READ) _ReadSize = size;
  return size;
}

int64_t TFileStream::Seek(int64_t p) {
  if (!_File) return 0;
  if (p < 0) p = 0;
  fseeko(_File, p, SEEK_SET);
  _AtEnd = false;
  return Pos();
}

void TFileStream::Flush() {
  if (_File && std::fflush(_File) != 0) _WriteFailed = true;
}

void TFileStream::Close() {
  if (!_File) return;
  if (std::fclose(_File) != 0) _WriteFailed = true;
  _File = nullptr;
}

int64_t TFileStream::Read(void* buf, int64_t n) {
  if (!_File || n <= 0) return 0;
  size_t got = std::fread(buf, 1, static_cast<size_t>(n), _File);
  if (got < static_cast<size_t>(n)) {
    // A short read marks the end until the next Seek. Clearing the stdio state lets a later Read
    // try the file again.
    _AtEnd = true;
    std::clearerr(_File);
  }
  return static_cast<int64_t>(got);
}

int64_t TFileStream::Write(const void* buf, int64_t n) {
  if (!_File || n <= 0) return 0;
  size_t put = std::fwrite(buf, 1, static_cast<size_t>(n), _File);
  if (put < static_cast<size_t>(n)) _WriteFailed = true;
  return static_cast<int64_t>(put);
}

Ref<TAtomicFile> TAtomicFile::Create(const std::string& path) {
  if (path.empty()) return nullptr;
  // The temporary file sits in the target's folder because rename cannot cross file systems.
  std::string tmp = Latin1ToUtf8(path) + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return nullptr;
  // mkstemp creates 0600; a saved file gets the usual permissions.
  mode_t mask = umask(0);
  // The mask can only be read by replacing it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::FILE* f = fdopen(fd, "wb");
  if (!f) {
    close(fd);
    unlink(tmp.c_str());
    return nullptr;
  }
  return Ref<TAtomicFile>(new TAtomicFile(f, Utf8ToLatin1(tmp), path));
}

TAtomicFile::~TAtomicFile() { Discard(); }

bool TAtomicFile::Commit() {
  if (_Done) return false;
  // Set before any work, so the destructor's Discard does nothing after a commit, failed or not.
  _Done = true;
  std::string tmp = Latin1ToUtf8(_Path);
  if (_File) {
    if (std::fflush(_File) != 0) _WriteFailed = true;
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (fsync(fileno(_File)) != 0) _WriteFailed = true;
    if (std::fclose(_File) != 0) _WriteFailed = true;
    _File = nullptr;
  }
  if (_WriteFailed || std::rename(tmp.c_str(), Latin1ToUtf8(_Target).c_str()) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  return true;
}

void TAtomicFile::Discard() {
  if (_Done) return;
  _Done = true;
  if (_File) std::fclose(_File);
  _File = nullptr;
  unlink(Latin1ToUtf8(_Path).c_str());
}

}  // namespace mx
