/*
 * Keeps the search paths in a linked list and finds, lists and loads data files through it. New
 * paths go in at the head, so a walk from First meets the newest path first, while ReadMultiINI
 * walks back from Last to start with the oldest. Most loading runs through _LoadFromPaths, which
 * tries _LoadFrom on one path after another until a loader returns an object; the loaders
 * themselves come from DataLoaders and may be unset. User files bypass the list and live under
 * UserDir.
 */
#include "core/path_manager.h"

#include <stdlib.h>
#include <unistd.h>

#include <map>

#include "core/data_loaders.h"
#include "core/log.h"
#include "core/zip_file.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

TPathManager PathManager;

namespace {

std::string Q(const std::string& s) { return "\"" + s + "\""; }

// Acts as the loader for ReadDataFile: an archive member's stream passes straight through and a
// folder's file is opened, so raw streams use the same search as pictures and sounds.
Ref<TObject> OpenForReading(const TStreamSource& source) {
  if (source.Stream) return source.Stream;
  return TFileStream::Open(source.Path, TFileStream::READ);
}

// A fresh, unique file in the user folder; O_EXCL, so no existing file or link is reused.
std::string MakeTempFile(const TPathManager& pm) {
  // The 4 given to mkstemps is the length of ".tmp", the part after the six X that must stay as it
  // is; a different suffix needs a different number.
  std::string tmpl = Latin1ToUtf8(pm.GetUserPath("tempfile-XXXXXX.tmp"));
  const int fd = mkstemps(tmpl.data(), 4);
  if (fd < 0) return "";
  // Only the name is wanted. The empty file stays on disk to reserve it, so the caller has to
  // delete it.
  close(fd);
  return Utf8ToLatin1(tmpl);
}

}  // namespace

// A message appears when its level is at most LogMode: level 1 shows in modes 1 and 2, level 2 in
// mode 2 alone.
void TPathManager::_Line(int level, const std::string& text) const {
  if (LogMode >= level) LogLine(text);
}

void TPathManager::_Text(int level, const std::string& text) const {
  if (LogMode >= level) LogText(text);
}

void TPathManager::_NotFound(const std::string& name) const {
  _Line(1, "PathManager :: ERROR: File " + Q(name) + " not found!");
  _Line(1, "");
}

std::string TPathManager::_InFolder(const TPathEntry& entry, const std::string& name, FileKind kind) {
  return _Names.Find(entry.Path, name, kind);
}

// A refused path gets a warning and leaves the list as it was. Nothing filters duplicates, so
// adding a path twice makes two entries.
void TPathManager::AddPath(const std::string& path) {
  Ref<TZipFile> zip;
  switch (FileType(path)) {
    case FILETYPE_DIR:
      break;
    case FILETYPE_FILE:
      // An archive that cannot be read supplies nothing, so it is refused like any other file.
      zip = IsZipFile(path) ? TZipFile::ReadZipFile(path) : nullptr;
      if (!zip) {
        StdErr("PathManager WARNING: file " + Q(path) + " cannot be added as search path!\n");
        return;
      }
      break;
    default:
      StdErr("PathManager WARNING: path " + Q(path) + " doesn't exist!\n");
      return;
  }
  auto entry = New<TPathEntry>();
  entry->Path = path;
  entry->Zip = zip;
  // The new entry takes its reference to the old head before First is overwritten, otherwise the
  // whole chain would be released. After adding A and then B, First is B, B's NextEntry is A, A's
  // PrevEntry is B and Last is still A.
  entry->NextEntry = First;
  if (First) {
    First->PrevEntry = entry.Get();
  } else {
    Last = entry.Get();
  }
  First = entry;
  ++PathCount;
}

// The log file moves along with the user folder. A folder that cannot be created still becomes
// UserDir, after the warning.
void TPathManager::SetUserPath(const std::string& folder) {
  UserDir = folder;
  if (folder.empty()) {
    SetLogFileName("log.txt");
    return;
  }
  if (!CreateDir(folder)) StdErr("PathManager WARNING: cannot create user folder " + Q(folder) + "!\n");
  SetLogFileName(folder + "/log.txt");
}

// With UserDir "u", "a.dat" becomes "u/a.dat" and an empty name gives "u" itself; without a user
// folder the name is returned unchanged, relative to the working folder.
std::string TPathManager::GetUserPath(const std::string& name) const {
  if (UserDir.empty()) return name;
  if (name.empty()) return UserDir;
  return UserDir + "/" + name;
}

// For callers that need a real path on disk. Archives are passed over, so a file that exists only
// inside one is reported as not found.
std::string TPathManager::GetDataPathForFile(const std::string& name) {
  _Line(2, "PathManager :: Searching for file " + Q(name) + " ...");
  for (TPathEntry* e = First.Get(); e; e = e->NextEntry.Get()) {
    _Text(2, "Searching in " + Q(e->Path) + " ... ");
    if (e->Zip) {
      _Line(2, "cannot get path out of a ZIP file!");
      continue;
    }
    const std::string found = _InFolder(*e, name, FILETYPE_FILE);
    _Line(2, found.empty() ? "nope." : "SUCCESS!");
    if (!found.empty()) return found;
  }
  _NotFound(name);
  return "";
}

std::string TPathManager::GetDataPathForDir(const std::string& name) {
  _Line(2, "PathManager :: Searching for dir " + Q(name) + " ...");
  for (TPathEntry* e = First.Get(); e; e = e->NextEntry.Get()) {
    _Text(2, "Searching in " + Q(e->Path) + " ... ");
    if (e->Zip) {
      _Line(2, "cannot get path out of a ZIP file!");
      continue;
    }
    const std::string found = _InFolder(*e, name, FILETYPE_DIR);
    _Line(2, found.empty() ? "nope." : "SUCCESS!");
    if (!found.empty()) return found;
  }
  _Line(1, "PathManager :: ERROR: Dir " + Q(name) + " not found!");
  _Line(1, "");
  return "";
}

std::vector<std::string> TPathManager::ListDataFiles(const std::string& dir, const std::vector<std::string>& extensions) {
  _Line(2, "PathManager :: Listing all files in " + Q(dir) + " ...");
  // Extensions are lowered once here and compared with lowered names, so ".PNG" also accepts
  // "logo.png". They are plain suffixes, and an empty list accepts every name.
  std::vector<std::string> exts;
  for (const std::string& ext : extensions) exts.push_back(Lower(ext));
  auto wanted = [&](const std::string& lower) {
    if (exts.empty()) return true;
    for (const std::string& ext : exts)
      if (EndsWith(lower, ext)) return true;
    return false;
  };
  std::map<std::string, std::string> taken;  // lower case to the newest path's spelling
  for (TPathEntry* e = First.Get(); e; e = e->NextEntry.Get()) {
    _Text(2, "Searching in " + Q(e->Path) + " ... ");
    std::vector<std::string> names;
    if (e->Zip) {
      names = e->Zip->GetFilesInPath(dir);
    } else {
      // The resolver keeps a trailing separator as "/", which is cut off before names are joined
      // on below; a lone "/" is left alone. An empty result means this path lacks the folder.
      std::string folder = _InFolder(*e, dir, FILETYPE_DIR);
      while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
      if (!folder.empty())
        for (const std::string& n : ReadDir(folder))
          if (FileType(folder + "/" + n) == FILETYPE_FILE) names.push_back(n);
    }
    int count = 0;
    for (const std::string& n : names) {
      const std::string lower = Lower(n);
      if (!wanted(lower)) continue;
      ++count;
      // emplace does not replace an existing key, and newer paths come first: "Logo.png" from a
      // newer path stays when an older one offers "LOGO.PNG". The count includes both, so the
      // logged numbers can add up to more than the result holds.
      taken.emplace(lower, n);
    }
    _Line(2, "found " + IntToText(count) + " file(s).");
  }
  std::vector<std::string> result;
  result.reserve(taken.size());
  // The map's order makes the result sorted by lower-case name, whichever path a file came from.
  for (const auto& [lower, n] : taken) result.push_back(n);
  return result;
}

// Absence is an ordinary answer here, so it is logged at level 2 and not as an error through
// _NotFound.
uint8_t TPathManager::DataFileExists(const std::string& name) {
  _Line(2, "PathManager :: Checking if file " + Q(name) + " exists ...");
  for (TPathEntry* e = First.Get(); e; e = e->NextEntry.Get()) {
    _Text(2, "  Searching in " + Q(e->Path) + " ... ");
    const bool found = e->Zip ? e->Zip->FileExists(name) : !_InFolder(*e, name, FILETYPE_FILE).empty();
    _Line(2, found ? "SUCCESS!" : "nope.");
    if (found) return 1;
  }
  _Line(2, "PathManager :: File " + Q(name) + " does not exist.");
  _Line(2, "");
  return 0;
}

// None means either that the path lacks the file or that the loader rejected it. The caller treats
// both alike and goes on, so an unreadable copy in a newer path gives way to a good one in an
// older path.
Ref<TObject> TPathManager::_LoadFrom(TPathEntry& entry, const std::string& name, const std::string& loading,
                                     const TLoad& load) {
  if (entry.Zip) {
    Ref<TStream> member = entry.Zip->GetFile(name, true);
    Ref<TObject> obj = member ? load(member) : nullptr;
    _Line(2, obj ? "SUCCESS!" : "nope.");
    if (obj) _Line(2, "");
    return obj;
  }
  const std::string full = _InFolder(entry, name, FILETYPE_FILE);
  if (full.empty()) {
    _Line(2, "nope.");
    return nullptr;
  }
  _Line(2, "SUCCESS!");
  _Text(2, loading + Q(full) + " ... ");
  Ref<TObject> obj = load(full);
  _Line(2, obj ? "SUCCESS!" : "ERROR!");
  if (obj) _Line(2, "");
  return obj;
}

// The first object loaded ends the search. The closing error is logged at level 1, so it shows in
// the default LogMode, unlike the progress lines.
Ref<TObject> TPathManager::_LoadFromPaths(const std::string& name, const std::string& header,
                                          const std::string& loading, const TLoad& load) {
  _Line(2, header);
  for (TPathEntry* e = First.Get(); e; e = e->NextEntry.Get()) {
    _Text(2, "  Searching in " + Q(e->Path) + " ... ");
    if (Ref<TObject> obj = _LoadFrom(*e, name, loading, load)) return obj;
  }
  _NotFound(name);
  return nullptr;
}

// An absolute name is tried on its own first, with an empty base so that the resolver does not put
// a folder before it. If that fails, the name still goes through the search paths.
Ref<TStream> TPathManager::ReadDataFile(const std::string& name) {
  if (IsAbsolutePath(name)) {
    _Line(1, "  WARNING: " + Q(name) + " is an absolute path! (How did THAT happen?)");
    const std::string path = _Names.Find("", name, FILETYPE_FILE);
    if (Ref<TStream> in = path.empty() ? nullptr : TFileStream::Open(path, TFileStream::READ))
      return New<TBigEndianStream>(in);
  }
  Ref<TObject> found =
      _LoadFromPaths(name, "PathManager :: Searching for file " + Q(name) + " ...", "  Reading file ", OpenForReading);
  if (!found) return nullptr;
  // The cast relies on OpenForReading, which returns nothing but streams or none.
  return New<TBigEndianStream>(RefCast<TStream>(found));
}

// Tries the member's stream first and falls back to a temporary file, because a loader may manage
// a font from a path that it cannot read from a stream. A null result lets LoadImageFontEx go on
// to the next path.
Ref<TObject> TPathManager::_FontFromArchive(TPathEntry& entry, const std::string& name, int32_t size, int32_t style) {
  const auto& loader = DataLoaders().Font;
  if (!entry.Zip->FileExists(name)) {
    _Line(2, "nope.");
    return nullptr;
  }
  _Line(2, "SUCCESS!");
  _Text(2, "  Loading font ... ");
  Ref<TStream> member = entry.Zip->GetFile(name, true);
  Ref<TObject> font = member && loader ? loader(member, size, style) : nullptr;
  if (font) {
    _Line(2, "SUCCESS!");
    _Line(2, "");
    return font;
  }
  _Line(2, "ERROR!");
  _Line(1, "  Could not load font " + Q(name) + " from " + Q(entry.Path));
  _Line(1, "\tNote: TrueType Fonts cannot be read from Archives!");
  const std::string temp = MakeTempFile(*this);
  _Text(2, "  Extracting to " + Q(temp) + " ... ");
  const bool extracted = !temp.empty() && entry.Zip->ExtractFile(name, temp, true);
  _Line(2, extracted ? "SUCCESS!" : "ERROR!");
  if (!extracted) {
    // MakeTempFile has already created the file, so it must be removed even when nothing was
    // extracted into it.
    if (!temp.empty()) DeleteFile(temp);
    return nullptr;
  }
  _Text(2, "  Loading font from " + Q(temp) + " ... ");
  font = loader ? loader(temp, size, style) : nullptr;
  // Deleted whether or not the font loaded, so a font loader must not count on opening the path
  // again later.
  DeleteFile(temp);
  _Line(2, font ? "SUCCESS!" : "ERROR!");
  if (font) _Line(2, "");
  return font;
}

// Runs its own loop instead of using _LoadFromPaths, since archives need the detour through
// _FontFromArchive while folders take the usual _LoadFrom.
Ref<TObject> TPathManager::LoadImageFontEx(const std::string& name, int32_t size, int32_t style) {
  const auto& loader = DataLoaders().Font;
  // An unregistered loader counts as a failed load, so the search runs through all paths and ends
  // in the not-found message.
  auto load = [&](const TStreamSource& source) { return loader ? loader(source, size, style) : nullptr; };
  if (IsAbsolutePath(name)) {
    _Line(1, "  WARNING: " + Q(name) + " is an absolute path! (How did THAT happen?)");
    _Text(2, "  Loading font from " + Q(name) + " ... ");
    const std::string path = _Names.Find("", name, FILETYPE_FILE);
    Ref<TObject> font = path.empty() ? nullptr : load(path);
    _Line(2, font ? "SUCCESS!" : "ERROR!");
    if (font) {
      _Line(2, "");
      return font;
    }
  }
  _Line(2, "PathManager :: Searching for font file " + Q(name) + " ...");
  for (TPathEntry* e = First.Get(); e; e = e->NextEntry.Get()) {
    _Text(2, "  Searching in " + Q(e->Path) + " ... ");
    Ref<TObject> font = e->Zip ? _FontFromArchive(*e, name, size, style) : _LoadFrom(*e, name, "  Loading font from file ", load);
    if (font) return font;
  }
  _NotFound(name);
  return nullptr;
}

Ref<TObject> TPathManager::LoadImageEx(const std::string& name, int32_t flags) {
  // A reference to the table's slot, not a copy; the lambda that uses it runs only during this
  // call, so capturing by reference holds.
  const auto& loader = DataLoaders().Image;
  return _LoadFromPaths(name, "PathManager :: Searching for image file " + Q(name) + " ...",
                        "  Loading image from file ",
                        [&](const TStreamSource& source) { return loader ? loader(source, flags) : nullptr; });
}

Ref<TObject> TPathManager::LoadAnimImageEx(const std::string& name, int32_t cellWidth, int32_t cellHeight,
                                           int32_t firstCell, int32_t cellCount, int32_t flags) {
  const auto& loader = DataLoaders().AnimImage;
  return _LoadFromPaths(name, "PathManager :: Searching for animated image file " + Q(name) + " ...",
                        "  Loading animated image from file ", [&](const TStreamSource& source) {
                          return loader ? loader(source, cellWidth, cellHeight, firstCell, cellCount, flags) : nullptr;
                        });
}

Ref<TObject> TPathManager::LoadAudioSampleEx(const std::string& name) {
  const auto& loader = DataLoaders().AudioSample;
  auto load = [&](const TStreamSource& source) { return loader ? loader(source) : nullptr; };
  _Line(2, "PathManager :: Searching for sound file " + Q(name) + " ...");
  for (TPathEntry* e = First.Get(); e; e = e->NextEntry.Get()) {
    // Both extensions are tried in one path before the next path is visited, so a newer path's
    // "jump.ogg" wins over an older path's "jump.wav".
    for (const char* ext : {".wav", ".ogg"}) {
      _Text(2, "  Searching for " + Q(ext) + " in " + Q(e->Path) + " ... ");
      if (Ref<TObject> sample = _LoadFrom(*e, name + ext, "  Loading sound from file ", load)) return sample;
    }
  }
  _NotFound(name);
  return nullptr;
}

// Works in two steps: the sample is found and loaded first, then the registered maker turns it
// into a sound with the flags. None results if either step has nothing to offer.
Ref<TObject> TPathManager::LoadSoundEx(const std::string& name, int32_t flags) {
  Ref<TObject> sample = LoadAudioSampleEx(name);
  const auto& maker = DataLoaders().Sound;
  return sample && maker ? maker(sample, flags) : nullptr;
}

// The name is joined to the user folder and opened directly, without the case-blind lookup that
// data files get from _Names.
Ref<TStream> TPathManager::ReadUserFile(const std::string& name) {
  const std::string path = GetUserPath(name);
  _Text(2, "PathManager :: Reading user file " + Q(path) + " ... ");
  Ref<TFileStream> in = TFileStream::Open(path, TFileStream::READ);
  _Line(2, in ? "SUCCESS!" : "ERROR!");
  return in ? New<TBigEndianStream>(in) : nullptr;
}

Ref<TStream> TPathManager::WriteUserFile(const std::string& name) {
  const std::string path = GetUserPath(name);
  const std::string dir = ExtractDir(path);
  // The folder part is created first so that a name may contain a subfolder: "saves/a.dat" under
  // "u" asks for "u/saves". The result is not examined, as Create decides whether writing is
  // possible.
  if (!dir.empty()) CreateDir(dir);
  Ref<TAtomicFile> out = TAtomicFile::Create(path);
  return out ? New<TBigEndianStream>(out) : nullptr;
}

Ref<TIniParser> TPathManager::ReadMultiINI(const std::string& name) {
  auto ini = New<TIniParser>();
  ini->Init();
  _Line(2, "PathManager :: Reading multiple INI files for " + Q(name) + " ...");
  // Starting at Last and following PrevEntry visits the oldest path first, so the newest path's
  // file is the last one loaded into the shared parser. Paths without the file are skipped, and
  // the parser is returned even if none had it.
  for (TPathEntry* e = Last; e; e = e->PrevEntry) {
    _Text(2, "Searching in " + Q(e->Path) + " ... ");
    if (e->Zip) {
      Ref<TStream> member = e->Zip->GetFile(name, true);
      _Line(2, member ? "SUCCESS!" : "nope.");
      if (member) ini->LoadIniFile(member, 0);
      continue;
    }
    const std::string full = _InFolder(*e, name, FILETYPE_FILE);
    if (full.empty()) {
      _Line(2, "nope.");
      continue;
    }
    const std::string absolute = AbsolutePath(full);
    _Line(2, "SUCCESS!");
    _Line(2, "Reading from INI file " + Q(absolute));
    ini->LoadIniFile(absolute, 0);
  }
  return ini;
}

std::vector<std::string> TPathManager::GetPaths() const {
  std::vector<std::string> paths;
  for (const TPathEntry* e = First.Get(); e; e = e->NextEntry.Get()) paths.push_back(e->Path);
  return paths;
}

// Writes straight to the log, so the list appears even when LogMode is 0.
void TPathManager::LogPaths() const {
  LogLine("PathManager :: Listing current paths ...");
  LogLine("User Path: " + Q(UserDir));
  LogLine("Data Paths: " + IntToText(PathCount));
  int number = 1;
  for (const TPathEntry* e = First.Get(); e; e = e->NextEntry.Get(), ++number) {
    LogText(" " + IntToText(number) + ". " + Q(e->Path));
    LogLine(e->Zip ? "\t(ARCHIVE)" : "\t(FOLDER)");
  }
  LogLine("");
}

// A switch and its value are two separate arguments, so each round acts on the switch remembered
// from the round before. For "-addpath" "Mods", the first round stores "addpath" and the second
// adds "Mods" in its original case.
void TPathManager::ReadArguments(const std::vector<std::string>& args) {
  std::string previous;
  for (const std::string& arg : args) {
    if (previous == "userpath") {
      SetUserPath(arg);
    } else if (previous == "addpath") {
      AddPath(arg);
    }
    // A value is examined as a switch too, as the settings do when they skip it.
    previous = StripSwitchPrefix(Lower(Trim(arg)));
    // The log switches carry their value in the same argument and take effect at once, so they
    // govern only the messages that follow.
    if (previous == "log=all" || previous == "log=errors" || previous == "log=none") {
      LogMode = previous == "log=all" ? 2 : previous == "log=errors" ? 1 : 0;
      previous.clear();
    }
  }
  // Checked after all arguments, because an "addpath" can make up for a missing "Data" folder.
  // Without a single path no data can be found, so the program ends here.
  if (PathCount == 0) {
    StdErr("PathManager ERROR: no valid data paths set!\n");
    ShowErrorBox("CRITICAL ERROR:\n\nNo valid data paths have been set!");
    End(1);
  }
}

// "Data" goes in before the arguments are read, which makes it the oldest path: folders and
// archives named on the command line are searched first and can override its files.
void InitPathManager() {
  ResetPathManager();
  PathManager.AddPath("Data");
  PathManager.ReadArguments(AppArgs());
}

void ResetPathManager() {
  // Assigning a fresh object drops the entries, the user folder, the log mode and the resolver's
  // kept listings together. The log file's name lives outside the object and has to be reset
  // separately.
  PathManager = TPathManager();
  SetLogFileName("log.txt");
}

// Removes one character at most: "-log=all" becomes "log=all", but "--log=all" becomes "-log=all".
std::string StripSwitchPrefix(const std::string& arg) {
  if (!arg.empty() && std::string_view("-/\\+*").find(arg[0]) != std::string_view::npos) return arg.substr(1);
  return arg;
}

// Compares whole segments, so "a/../b" and "a\.." are true while "a..b" and "..." are false. For
// "a/.." the first segment has length 1, the next starts at 2 and has length 2, which matches.
bool HasParentStep(const std::string& name) {
  size_t start = 0;
  for (;;) {
    const size_t end = name.find_first_of("/\\", start);
    const size_t len = (end == std::string::npos ? name.size() : end) - start;
    if (len == 2 && name.compare(start, 2, "..") == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

}  // namespace mx
