// Hostile archives: the reader must refuse or serve them without reading or allocating beyond
// what the file holds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "core/memory_stream.h"
#include "core/zip_file.h"
#include "platform/system.h"

namespace {

// The reader takes a path, so each input is written to a file of this process, removed when
// the run ends.
const char* ArchivePath() {
  static char path[64];
  if (!path[0]) {
    std::snprintf(path, sizeof path, "/tmp/marnovex-fuzz-%d.zip", static_cast<int>(getpid()));
    std::atexit([] { unlink(path); });
  }
  return path;
}

void Drain(const mx::Ref<mx::TStream>& s) {
  char buf[4096];
  while (s && s->Read(buf, sizeof buf) > 0) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string out, err;
  mx::SetOutputCapture(&out, &err);
  out.clear();
  err.clear();
  std::FILE* f = std::fopen(ArchivePath(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  mx::Ref<mx::TZipFile> zip = mx::TZipFile::ReadZipFile(ArchivePath());
  if (!zip) return 0;
  for (const auto& [key, header] : zip->EntryMap) {
    Drain(zip->GetFile(key, true));
    Drain(zip->GetFile(key, false));
    auto memory = mx::New<mx::TMemoryStream>(1024);
    zip->ExtractFile(key, memory, true);
  }
  for (const auto& [dir, files] : zip->DirMap) zip->GetFilesInPath(dir + "/");
  return 0;
}
