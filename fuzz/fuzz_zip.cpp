// Hostile archives: the reader must refuse or serve them without reading or allocating beyond
// what the file holds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/memory_stream.h"
#include "core/zip_file.h"
#include "platform/system.h"

namespace {

const std::string& ArchivePath() {
  static const std::string path = "/tmp/marnovex-fuzz-" + std::to_string(getpid()) + ".zip";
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
  std::FILE* f = std::fopen(ArchivePath().c_str(), "wb");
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
