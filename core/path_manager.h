#pragma once
// The data paths (folders and ZIP archives, newest searched first) and the user folder.
// Every data file of a game is read through the global PathManager.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ini_parser.h"
#include "core/name_resolver.h"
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
  // File names (not folders) over all paths, sorted and unique without regard to case.
  std::vector<std::string> ListDataFiles(const std::string& dir, const std::vector<std::string>& extensions);
  uint8_t DataFileExists(const std::string& name);
  // A stream that reads typed values big-endian, or none.
  Ref<TStream> ReadDataFile(const std::string& name);
  // Loaded through the registered loaders (core/data_loaders.h); none when nothing loads.
  Ref<TObject> LoadImageFontEx(const std::string& name, int32_t size, int32_t style);
  Ref<TObject> LoadImageEx(const std::string& name, int32_t flags);
  Ref<TObject> LoadAnimImageEx(const std::string& name, int32_t cellWidth, int32_t cellHeight, int32_t firstCell,
                               int32_t cellCount, int32_t flags);
  // name has no extension: ".wav", then ".ogg", in each path.
  Ref<TObject> LoadAudioSampleEx(const std::string& name);
  Ref<TObject> LoadSoundEx(const std::string& name, int32_t flags);
  Ref<TStream> ReadUserFile(const std::string& name);
  // Written to a temporary file that Close renames over the target: a stream dropped
  // without Close leaves the old file as it was.
  Ref<TStream> WriteUserFile(const std::string& name);
  // Every path's copy merged, older paths first; never none.
  Ref<TIniParser> ReadMultiINI(const std::string& name);
  std::vector<std::string> GetPaths() const;
  void LogPaths() const;
  void ReadArguments(const std::vector<std::string>& args);

private:
  void _Line(int level, const std::string& text) const;
  void _Text(int level, const std::string& text) const;
  void _NotFound(const std::string& name) const;
  std::string _InFolder(const TPathEntry& entry, const std::string& name, FileKind kind);
  // A font from an archive member: from its stream, else through a temporary file.
  Ref<TObject> _FontFromArchive(TPathEntry& entry, const std::string& name, int32_t size, int32_t style);
  using TLoad = std::function<Ref<TObject>(const TStreamSource&)>;
  // One path's try, logged after its "Searching" text: an archive hands the loader the
  // member's stream, a folder the file's path.
  Ref<TObject> _LoadFrom(TPathEntry& entry, const std::string& name, const std::string& loading, const TLoad& load);
  Ref<TObject> _LoadFromPaths(const std::string& name, const std::string& header, const std::string& loading,
                              const TLoad& load);
  TNameResolver _Names;
};

extern TPathManager PathManager;

// The unit's start-up: a fresh PathManager with "Data" and the program's path switches.
void InitPathManager();
// An empty PathManager, as before start-up (for tests).
void ResetPathManager();

// Without its first character when that is "-", "/", "\", "+" or "*".
std::string StripSwitchPrefix(const std::string& arg);
// True when a segment of the name, between "/" or "" separators, is "..": a name taken from
// game data with such a step could reach files outside the folder it is meant for.
bool HasParentStep(const std::string& name);

}  // namespace mx
