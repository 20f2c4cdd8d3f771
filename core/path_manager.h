#pragma once
// The data paths (folders and ZIP archives, newest searched first) and the user folder.
// Every data file of a game is read through the global PathManager.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ini_parser.h"
#include "platform/object.h"
#include "platform/stream.h"

namespace mx {

class TZipFile;

class TPathEntry : public TObject {
public:
  std::string Path;
  Ref<TZipFile> Zip;  // none: the path is a folder
  Ref<TPathEntry> NextEntry;  // the next older path
  TPathEntry* PrevEntry = nullptr;  // the next newer path; a back-link, not an owner
};

class TPathManager : public TObject {
public:
  uint8_t LogMode = 1;  // 0 silent, 1 errors and warnings, 2 everything
  Ref<TPathEntry> First;
  TPathEntry* Last = nullptr;
  int32_t PathCount = 0;
  std::string UserDir;

  void AddPath(const std::string& path);
  void SetUserPath(const std::string& folder);
  std::string GetUserPath(const std::string& name) const;
  std::string GetDataPathForFile(const std::string& name);
  std::string GetDataPathForDir(const std::string& name);
  std::vector<std::string> ListDataFiles(const std::string& dir, const std::vector<std::string>& extensions);
  uint8_t DataFileExists(const std::string& name);
  // A stream that reads typed values big-endian, or none.
  Ref<TStream> ReadDataFile(const std::string& name);
  Ref<TStream> ReadUserFile(const std::string& name);
  Ref<TStream> WriteUserFile(const std::string& name);
  // Every path's copy merged, older paths first; never none.
  Ref<TIniParser> ReadMultiINI(const std::string& name);
  std::vector<std::string> GetPaths() const;
  void LogPaths() const;
  void ReadArguments(const std::vector<std::string>& args);
};

extern TPathManager PathManager;

// Without its first character when that is "-", "/", "\", "+" or "*".
std::string StripSwitchPrefix(const std::string& arg);

}  // namespace mx
