/*
 * Tests the global PathManager, which looks for data files in an ordered list of folders and ZIP
 * archives, newest first, with "Data" last. Start sets the program arguments and runs
 * InitPathManager inside a temporary folder; the lookups then run in that folder again, since the
 * paths are relative. Pictures, sounds and fonts go through replaceable DataLoaders, and the fakes
 * here record which path or stream reached them. Many tests compare the log text too, because its
 * lines show the order of the search.
 */
#include "core/path_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "core/data_loaders.h"
#include "core/log.h"
#include "core/zip_file.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_support.h"
#include "support/zip_builder.h"

namespace mx {
namespace {

using test::ReadFileBytes;
using test::TCapture;
using test::TEndThrows;
using test::TTempDir;
using test::TZipBuilder;
using test::TZipMember;
using test::WriteFileBytes;
using Names = std::vector<std::string>;

// What a fake loader was given and made.
class TFake : public TObject {
public:
  std::string From;  // the path, or "stream:" and the bytes
};

// A source is either a path or an open stream. The result tells them apart, so a test can see
// whether a loader was sent to a file or given bytes from an archive.
std::string Describe(const TStreamSource& source) {
  if (!source.Stream) return source.Path;
  std::string bytes;
  LoadBytes(source, bytes);
  return "stream:" + bytes;
}

Ref<TObject> MakeFake(const std::string& from) {
  auto f = New<TFake>();
  f->From = from;
  return f;
}

std::string FromOf(const Ref<TObject>& obj) {
  Ref<TFake> f = RefCast<TFake>(obj);
  return f ? f->From : "none";
}

// Runs a test inside a folder of its own, so that "Data" and relative paths resolve there.
class TWorkDir {
public:
  explicit TWorkDir(const std::string& path) : _Old(CurrentDir()) { EXPECT_EQ(chdir(path.c_str()), 0); }
  ~TWorkDir() { EXPECT_EQ(chdir(_Old.c_str()), 0); }

private:
  std::string _Old;
};

// The log file of a test; Body is what was logged between the header and the footer.
class TLogFile {
public:
  explicit TLogFile(std::string path) : _Path(std::move(path)) {
    SetLogFileName(_Path);
    OpenLog(false);
  }
  ~TLogFile() { CloseLog(); }
  std::string Body() {
    // The log is closed first so that the footer is in the file. The destructor closes it once
    // more, which adds no second footer.
    CloseLog();
    std::vector<std::string> lines;
    std::string line;
    for (char c : ReadFileBytes(_Path)) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else if (c != '\r') {
        line += c;
      }
    }
    std::string body;
    // The header takes five lines: title, underline, blank, date, blank. The footer takes two, a
    // blank one and the closing date. With eight lines in all, only index 5 is body.
    for (size_t i = 5; i + 2 < lines.size(); ++i) body += lines[i] + "\n";
    return body;
  }

private:
  std::string _Path;
};

class PathManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetPathManager();
    DataLoaders() = {};
  }
  void TearDown() override {
    ResetPathManager();
    // Fake loaders may hold references to locals of the finished test, so they must not outlive
    // it. The message box handler is cleared for the same reason.
    DataLoaders() = {};
    SetMessageBoxHandler(std::nullopt);
  }
  // Starts the unit in the temporary folder with these arguments.
  void Start(const std::vector<std::string>& args) {
    // The change of folder ends with this function, so a test that looks up relative paths
    // afterwards needs a TWorkDir of its own.
    TWorkDir work(Dir.Path());
    // InitPathManager reads the switches from the stored arguments, so these have to be set first.
    SetAppArgs("marnovex", args);
    InitPathManager();
  }
  TTempDir Dir;
};

TEST_F(PathManagerTest, StartingWithoutUsableDataEndsTheProgram) {
  WriteFileBytes(Dir / "notes.txt", "no archive");
  // The file begins like an archive but holds no directory of members, so the first bytes alone
  // must not be enough to accept it.
  WriteFileBytes(Dir / "broken.zip", "PK\x03\x04" + std::string(40, '\0') + "junkjunk");
  struct Case {
    std::vector<std::string> args;
    std::string warnings;
  } cases[] = {
      {{}, ""},
      {{"-addpath", "notes.txt"}, "PathManager WARNING: file \"notes.txt\" cannot be added as search path!\n"},
      {{"-addpath", "broken.zip"}, "PathManager WARNING: file \"broken.zip\" cannot be added as search path!\n"},
  };
  for (const Case& c : cases) {
    std::string box;
    SetMessageBoxHandler(TMessageBoxHandler{[&](const std::string& text) { box = text; }, nullptr});
    // The program's end arrives as a ProgramEnd exception, which lets the test go on and look at
    // the box and the messages.
    TEndThrows endThrows;
    TCapture capture;
    EXPECT_THROW(Start(c.args), ProgramEnd);
    EXPECT_EQ(box, "CRITICAL ERROR:\n\nNo valid data paths have been set!");
    // For the case without arguments the expected text is empty, which is found at position 0, so
    // the check holds there too.
    const size_t warning = capture.Err.find(c.warnings);
    EXPECT_TRUE(capture.Err.starts_with("PathManager WARNING: path \"Data\" doesn't exist!\n")) << capture.Err;
    EXPECT_NE(warning, std::string::npos) << capture.Err;
    EXPECT_TRUE(capture.Err.ends_with("PathManager ERROR: no valid data paths set!\n")) << capture.Err;
  }
}

TEST_F(PathManagerTest, LaterPathsAreSearchedFirst) {
  // Each file holds three zero bytes and the first letter of its folder. Read as a big-endian
  // integer, that is the letter itself.
  for (const char* p : {"Data", "A", "B"}) WriteFileBytes(Dir / (std::string(p) + "/same.bin"), std::string("\0\0\0", 3) + p[0]);
  WriteFileBytes(Dir / "Data/only.txt", "data");
  Start({"-addpath", "A", "-addpath", "B"});
  // The list runs from newest to oldest, so the first match in list order is the one that
  // overrides the others.
  EXPECT_EQ(PathManager.GetPaths(), (Names{"B", "A", "Data"}));
  EXPECT_EQ(PathManager.PathCount, 3);
  TWorkDir work(Dir.Path());
  Ref<TStream> same = PathManager.ReadDataFile("same.bin");
  ASSERT_TRUE(same);
  EXPECT_EQ(same->ReadInt(), 'B');  // typed reads are big-endian
  EXPECT_EQ(PathManager.GetDataPathForFile("only.txt"), "Data/only.txt");
  EXPECT_EQ(PathManager.DataFileExists("only.txt"), 1);
  EXPECT_EQ(PathManager.DataFileExists("none.txt"), 0);
  EXPECT_FALSE(PathManager.ReadDataFile("none.txt"));
}

TEST_F(PathManagerTest, ArchivePathsOverrideFilesAndMergeIniKeys) {
  WriteFileBytes(Dir / "Data/game.ini", "[Game]\nTitle = Data\nOnlyData = 1\n[Data]\nx = 1\n");
  WriteFileBytes(Dir / "Data/Graphics/title.png", "data picture");
  TZipBuilder zip;
  // Member names are matched in any case and with either separator: the lookup of
  // "graphics/title.png" below finds "Graphics\Title.png".
  zip.Add("GAME.INI", "[game]\ntitle = Archive\nOnlyArchive = 2\n").Add("Graphics\\Title.png", "archive picture", 0);
  zip.Save(Dir / "mod.zip");
  Start({"+AddPath", "mod.zip"});
  TWorkDir work(Dir.Path());
  EXPECT_EQ(PathManager.GetPaths(), (Names{"mod.zip", "Data"}));
  // INI files are merged key by key across the paths, whereas other files are replaced whole. The
  // title comes from the archive, yet keys and sections found only in Data remain.
  Ref<TIniParser> ini = PathManager.ReadMultiINI("game.ini");
  ASSERT_TRUE(ini);
  EXPECT_EQ(ini->GetString("game", "title", ""), "Archive");
  EXPECT_EQ(ini->GetInt("game", "onlydata", 0), 1);
  EXPECT_EQ(ini->GetInt("game", "onlyarchive", 0), 2);
  EXPECT_EQ(ini->GetInt("data", "x", 0), 1);
  std::string bytes;
  EXPECT_TRUE(LoadBytes(PathManager.ReadDataFile("graphics/title.png"), bytes));
  EXPECT_EQ(bytes, "archive picture");
  // A file found nowhere still gives a parser with an empty section list, so callers get defaults
  // and not a null reference.
  Ref<TIniParser> none = PathManager.ReadMultiINI("missing.ini");
  ASSERT_TRUE(none && none->Sections());
  EXPECT_TRUE(none->Sections()->empty());
}

TEST_F(PathManagerTest, ReadsItsSwitchesInAnyCaseAndAfterOnePrefix) {
  CreateDir(Dir / "Data");
  // One leading sign is removed, whichever of these it is, and a bare word works as well; after
  // "--" a dash is left and the switch is not recognised. Of repeated switches the last one wins.
  // An argument that follows -addpath or -userpath is still examined as a switch itself, which is
  // how "-log=all" takes effect there.
  struct Case {
    std::vector<std::string> args;
    int logMode;
    std::string userDir;
  } cases[] = {
      {{}, 1, ""},
      {{"/LOG=ALL"}, 2, ""},
      {{"log=none"}, 0, ""},
      {{"*log=none", "\\Log=Errors"}, 1, ""},
      {{"-userpath", "My Folder/Sub"}, 1, "My Folder/Sub"},
      {{"-USERPATH", "userpath", "Next"}, 1, "Next"},
      {{"-addpath", "-log=all"}, 2, ""},
      {{"--log=all"}, 1, ""},
  };
  for (const Case& c : cases) {
    TCapture capture;
    // Start runs once per case without a reset between them, so InitPathManager itself has to
    // return the log mode and user folder to their defaults.
    Start(c.args);
    EXPECT_EQ(PathManager.LogMode, c.logMode) << c.args.size();
    EXPECT_EQ(PathManager.UserDir, c.userDir);
    if (!c.userDir.empty()) {
      // The user folder is created at startup, parents included, and the log file moves into it.
      EXPECT_EQ(FileType(Dir / c.userDir), FILETYPE_DIR);
      EXPECT_EQ(LogFileName(), c.userDir + "/log.txt");
    }
  }
  EXPECT_EQ(StripSwitchPrefix("-x"), "x");
  EXPECT_EQ(StripSwitchPrefix("x-"), "x-");
  EXPECT_EQ(StripSwitchPrefix(""), "");
}

TEST_F(PathManagerTest, UserPathsJoinTheUserFolder) {
  // Without a user folder the name comes back unchanged and so stays relative to the current
  // folder.
  EXPECT_EQ(PathManager.GetUserPath("zolt.ini"), "zolt.ini");
  PathManager.SetUserPath(Dir / "User");
  EXPECT_EQ(PathManager.GetUserPath("zolt.ini"), Dir / "User/zolt.ini");
  EXPECT_EQ(PathManager.GetUserPath(""), Dir / "User");
  // The missing Saves folder is created by the write.
  Ref<TStream> out = PathManager.WriteUserFile("Saves/slot.sav");
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->WriteInt(0x01020304));
  // Close is what puts the new contents under the final name; until then a reader sees the old
  // file.
  out->Close();
  EXPECT_EQ(ReadFileBytes(Dir / "User/Saves/slot.sav"), "\x01\x02\x03\x04");
  // A write that is never closed leaves the old file.
  PathManager.WriteUserFile("Saves/slot.sav")->WriteInt(7);
  Ref<TStream> in = PathManager.ReadUserFile("Saves/slot.sav");
  ASSERT_TRUE(in);
  EXPECT_EQ(in->ReadInt(), 0x01020304);
  EXPECT_FALSE(PathManager.ReadUserFile("missing.dat"));
  // The abandoned write must leave no temporary file behind either.
  EXPECT_EQ(ReadDir(Dir / "User/Saves"), Names{"slot.sav"});
}

TEST_F(PathManagerTest, SearchMessagesFollowTheLogLevel) {
  WriteFileBytes(Dir / "Data/here.txt", "here");
  TZipBuilder().Add("a.txt", "a").Save(Dir / "mod.zip");
  // This line appears at two levels: as part of the full log and as one of the two messages left
  // with log=errors.
  const std::string missing = "PathManager :: ERROR: File \"gone.txt\" not found!\n\n";
  // The five calls below are logged in order, so their sequence and these texts must change
  // together. With log=errors only failed reads and path lookups speak up; asking whether a file
  // exists is no error when the answer is no.
  struct Case {
    const char* level;
    std::string log;
  } cases[] = {
      {"log=all",
       "PathManager :: Searching for file \"gone.txt\" ...\n"
       "  Searching in \"mod.zip\" ... nope.\n"
       "  Searching in \"Data\" ... nope.\n" +
           missing +
           "PathManager :: Searching for file \"here.txt\" ...\n"
           "  Searching in \"mod.zip\" ... nope.\n"
           "  Searching in \"Data\" ... SUCCESS!\n"
           "  Reading file \"Data/here.txt\" ... SUCCESS!\n\n"
           "PathManager :: Checking if file \"gone.txt\" exists ...\n"
           "  Searching in \"mod.zip\" ... nope.\n"
           "  Searching in \"Data\" ... nope.\n"
           "PathManager :: File \"gone.txt\" does not exist.\n\n"
           "PathManager :: Searching for file \"here.txt\" ...\n"
           "Searching in \"mod.zip\" ... cannot get path out of a ZIP file!\n"
           "Searching in \"Data\" ... SUCCESS!\n"
           "PathManager :: Searching for dir \"Nowhere/\" ...\n"
           "Searching in \"mod.zip\" ... cannot get path out of a ZIP file!\n"
           "Searching in \"Data\" ... nope.\n"
           "PathManager :: ERROR: Dir \"Nowhere/\" not found!\n\n"},
      {"log=errors", missing + "PathManager :: ERROR: Dir \"Nowhere/\" not found!\n\n"},
      {"log=none", ""},
  };
  for (const Case& c : cases) {
    Start({"-addpath", "mod.zip", c.level});
    TWorkDir work(Dir.Path());
    TLogFile log(Dir / "log.txt");
    EXPECT_FALSE(PathManager.ReadDataFile("gone.txt"));
    EXPECT_TRUE(PathManager.ReadDataFile("here.txt"));
    EXPECT_EQ(PathManager.DataFileExists("gone.txt"), 0);
    // A member of an archive has no path on disk, so this lookup passes over mod.zip and goes on
    // to the folders.
    EXPECT_EQ(PathManager.GetDataPathForFile("here.txt"), "Data/here.txt");
    EXPECT_EQ(PathManager.GetDataPathForDir("Nowhere/"), "");
    EXPECT_EQ(log.Body(), c.log) << c.level;
  }
}

TEST_F(PathManagerTest, LogsItsPathsAndTheIniMerge) {
  WriteFileBytes(Dir / "Data/game.ini", "[a]\nb=1\n");
  TZipBuilder().Add("game.ini", "[a]\nb=2\n").Save(Dir / "mod.zip");
  Start({"-userpath", "User", "-addpath", "mod.zip", "-log=all"});
  TWorkDir work(Dir.Path());
  TLogFile log(Dir / "log.txt");
  PathManager.LogPaths();
  EXPECT_EQ(PathManager.ReadMultiINI("game.ini")->GetInt("a", "b", 0), 2);
  // The merge runs from oldest to newest, the reverse of a search, so that later files overwrite
  // earlier keys. That is why Data is listed before mod.zip here.
  EXPECT_EQ(log.Body(),
            "PathManager :: Listing current paths ...\n"
            "User Path: \"User\"\n"
            "Data Paths: 2\n"
            " 1. \"mod.zip\"\t(ARCHIVE)\n"
            " 2. \"Data\"\t(FOLDER)\n"
            "\n"
            "PathManager :: Reading multiple INI files for \"game.ini\" ...\n"
            "Searching in \"Data\" ... SUCCESS!\n"
            "Reading from INI file \"" + Dir.Path() + "/Data/game.ini\"\n"
            "Searching in \"mod.zip\" ... SUCCESS!\n");
}

TEST_F(PathManagerTest, ListsFilesOnceEachWithTheNewestSpelling) {
  WriteFileBytes(Dir / "Data/Levels/a.MAP", "old");
  WriteFileBytes(Dir / "Data/Levels/b.map", "b");
  WriteFileBytes(Dir / "Data/Levels/notes.txt", "t");
  // A folder whose name ends in .map must not be listed as a file, and neither must d.map, which
  // lies one level deeper in the archive.
  WriteFileBytes(Dir / "Data/Levels/Folder.map/inside.map", "folder");
  WriteFileBytes(Dir / "New/levels/A.map", "new");
  TZipBuilder().Add("LEVELS/C.Map", "c").Add("Levels/Deeper/d.map", "d").Save(Dir / "mod.zip");
  Start({"-addpath", "mod.zip", "-addpath", "New", "-log=all"});
  TWorkDir work(Dir.Path());
  TLogFile log(Dir / "log.txt");
  // "a.MAP" and "A.map" count as one name, and the newer path decides the spelling. Names out of
  // the archive come in lower case, so C.Map is listed as c.map.
  EXPECT_EQ(PathManager.ListDataFiles("Levels/", {".map"}), (Names{"A.map", "b.map", "c.map"}));
  EXPECT_EQ(PathManager.ListDataFiles("levels", {".TXT", ".map"}), (Names{"A.map", "b.map", "c.map", "notes.txt"}));
  EXPECT_EQ(PathManager.ListDataFiles("Levels/", {}), (Names{"A.map", "b.map", "c.map", "notes.txt"}));
  EXPECT_EQ(PathManager.ListDataFiles("Missing/", {}), Names{});
  const std::string body = log.Body();
  // The counts are taken per path before duplicates are removed: 1 + 1 + 2 = 4 files found, but
  // three names returned.
  EXPECT_TRUE(body.starts_with("PathManager :: Listing all files in \"Levels/\" ...\n"
                               "Searching in \"New\" ... found 1 file(s).\n"
                               "Searching in \"mod.zip\" ... found 1 file(s).\n"
                               "Searching in \"Data\" ... found 2 file(s).\n"))
      << body;
}

TEST_F(PathManagerTest, FindsFolderFilesWithoutRegardToCase) {
  WriteFileBytes(Dir / "Data/Levels/Level1.map", "level one");
  // Two names that differ only in case need a file system that keeps them apart. An exact match is
  // then preferred, and for a third spelling either file will do.
  WriteFileBytes(Dir / "Data/both.txt", "lower");
  WriteFileBytes(Dir / "Data/BOTH.txt", "upper");
  Start({});
  TWorkDir work(Dir.Path());
  std::string bytes;
  EXPECT_TRUE(LoadBytes(PathManager.ReadDataFile("LEVELS/LEVEL1.MAP"), bytes));
  EXPECT_EQ(bytes, "level one");
  EXPECT_EQ(PathManager.GetDataPathForFile("levels\\level1.map"), "Data/Levels/Level1.map");
  // The result has the spelling on disk, and the closing slash is there only if the request had
  // one.
  EXPECT_EQ(PathManager.GetDataPathForDir("LEVELS/"), "Data/Levels/");
  EXPECT_EQ(PathManager.GetDataPathForDir("levels"), "Data/Levels");
  // A folder is not accepted where a file is asked for.
  EXPECT_EQ(PathManager.GetDataPathForFile("Levels"), "");
  EXPECT_EQ(PathManager.GetDataPathForFile("BOTH.txt"), "Data/BOTH.txt");
  EXPECT_EQ(PathManager.GetDataPathForFile("both.txt"), "Data/both.txt");
  EXPECT_NE(PathManager.GetDataPathForFile("Both.TXT"), "");
  // Folders change while the program runs (the editors save into them), both folders whose
  // listing is known to be settled and folders changed a moment ago.
  std::filesystem::last_write_time(Dir / "Data/Levels", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(PathManager.DataFileExists("LEVELS/NEW.MAP"), 0);
  EXPECT_EQ(PathManager.DataFileExists("LEVELS/NEW.MAP"), 0);
  // Any listing kept from the two failed lookups is out of date now, and the folder's new change
  // time is the sign of it. The next lookup must see the file.
  WriteFileBytes(Dir / "Data/Levels/new.map", "new");
  EXPECT_EQ(PathManager.DataFileExists("LEVELS/NEW.MAP"), 1);
  DeleteFile(Dir / "Data/Levels/new.map");
  WriteFileBytes(Dir / "Data/Levels/New.Map", "renamed");
  // The file was replaced under another spelling just after a lookup, so an answer remembered from
  // before would name a file that no longer exists.
  EXPECT_EQ(PathManager.GetDataPathForFile("levels/NEW.MAP"), "Data/Levels/New.Map");
}

TEST_F(PathManagerTest, AbsoluteNamesAreOpenedDirectly) {
  CreateDir(Dir / "Data");
  WriteFileBytes(Dir / "Outside/Level.map", "outside");
  Start({});
  TWorkDir work(Dir.Path());
  TLogFile log(Dir / "log.txt");
  std::string bytes;
  EXPECT_TRUE(LoadBytes(PathManager.ReadDataFile(Dir / "Outside/Level.map"), bytes));
  EXPECT_EQ(bytes, "outside");
  // Saves keep level paths upper-cased.
  EXPECT_TRUE(LoadBytes(PathManager.ReadDataFile(Dir.Path() + "/OUTSIDE/LEVEL.MAP"), bytes));
  EXPECT_EQ(bytes, "outside");
  EXPECT_EQ(log.Body(), "  WARNING: \"" + Dir.Path() + "/Outside/Level.map\" is an absolute path! (How did THAT happen?)\n"
                        "  WARNING: \"" + Dir.Path() + "/OUTSIDE/LEVEL.MAP\" is an absolute path! (How did THAT happen?)\n");
}

// Sound names come without an extension. For each path, newest first, .wav is tried and then .ogg,
// so the order of the paths counts for more than the format: jump is the new ogg, while step,
// which has both in one folder, is the wav.
TEST_F(PathManagerTest, SoundsPreferNewerPathsThenWav) {
  WriteFileBytes(Dir / "Data/Sounds/jump.wav", "old wav");
  WriteFileBytes(Dir / "Data/Sounds/step.wav", "step wav");
  WriteFileBytes(Dir / "Data/Sounds/step.ogg", "step ogg");
  WriteFileBytes(Dir / "New/Sounds/jump.ogg", "new ogg");
  TZipBuilder().Add("sounds/coin.OGG", "zip ogg").Save(Dir / "mod.zip");
  Start({"-addpath", "mod.zip", "-addpath", "New"});
  TWorkDir work(Dir.Path());
  std::vector<int32_t> flags;
  DataLoaders().AudioSample = [](const TStreamSource& s) { return MakeFake(Describe(s)); };
  DataLoaders().Sound = [&](const Ref<TObject>& sample, int32_t f) {
    flags.push_back(f);
    return MakeFake("sound of " + FromOf(sample));
  };
  EXPECT_EQ(FromOf(PathManager.LoadAudioSampleEx("Sounds/jump")), "New/Sounds/jump.ogg");
  EXPECT_EQ(FromOf(PathManager.LoadAudioSampleEx("Sounds/step")), "Data/Sounds/step.wav");
  // From an archive the loader receives a stream, and the extension matches in any case.
  EXPECT_EQ(FromOf(PathManager.LoadAudioSampleEx("Sounds/coin")), "stream:zip ogg");
  EXPECT_EQ(FromOf(PathManager.LoadSoundEx("Sounds/jump", 3)), "sound of New/Sounds/jump.ogg");
  EXPECT_EQ(flags, std::vector<int32_t>{3});
  // When no sample is found, the Sound loader is not called at all, so the list of flags stays at
  // one entry.
  EXPECT_FALSE(PathManager.LoadSoundEx("Sounds/none", 3));
  EXPECT_EQ(flags.size(), 1u);
}

TEST_F(PathManagerTest, PicturesGoToTheirLoadersAndAFailureTriesOlderPaths) {
  WriteFileBytes(Dir / "Data/Graphics/hero.png", "good");
  WriteFileBytes(Dir / "New/Graphics/hero.png", "broken");
  Start({"-addpath", "New", "log=all"});
  TWorkDir work(Dir.Path());
  std::vector<std::string> calls;
  // The fake refuses the newer picture, as a real loader would a damaged one. The search must then
  // go on to the older path with the same flags instead of giving up.
  DataLoaders().Image = [&](const TStreamSource& s, int32_t flags) -> Ref<TObject> {
    calls.push_back(s.Path + " flags " + std::to_string(flags));
    return ReadFileBytes(s.Path) == "good" ? MakeFake(s.Path) : nullptr;
  };
  DataLoaders().AnimImage = [&](const TStreamSource& s, int32_t w, int32_t h, int32_t first, int32_t count,
                                int32_t flags) -> Ref<TObject> {
    return MakeFake(s.Path + " " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(first) + "+" +
                    std::to_string(count) + " " + std::to_string(flags));
  };
  TLogFile log(Dir / "log.txt");
  EXPECT_EQ(FromOf(PathManager.LoadImageEx("Graphics/hero.png", 5)), "Data/Graphics/hero.png");
  EXPECT_EQ(calls, (Names{"New/Graphics/hero.png flags 5", "Data/Graphics/hero.png flags 5"}));
  // This loader accepts the first file, so Data is not tried, and the frame values must arrive in
  // the given order.
  EXPECT_EQ(FromOf(PathManager.LoadAnimImageEx("Graphics/hero.png", 16, 8, 2, 4, 1)),
            "New/Graphics/hero.png 16x8 2+4 1");
  EXPECT_EQ(log.Body(),
            "PathManager :: Searching for image file \"Graphics/hero.png\" ...\n"
            "  Searching in \"New\" ... SUCCESS!\n"
            "  Loading image from file \"New/Graphics/hero.png\" ... ERROR!\n"
            "  Searching in \"Data\" ... SUCCESS!\n"
            "  Loading image from file \"Data/Graphics/hero.png\" ... SUCCESS!\n\n"
            "PathManager :: Searching for animated image file \"Graphics/hero.png\" ...\n"
            "  Searching in \"New\" ... SUCCESS!\n"
            "  Loading animated image from file \"New/Graphics/hero.png\" ... SUCCESS!\n\n");
}

// Picture fonts load from streams; TrueType fonts only from files.
Ref<TObject> FakeFontLoader(const TStreamSource& s, int32_t size, int32_t style) {
  const std::string from = Describe(s);
  if (s.Stream) return from.starts_with("stream:PIC") ? MakeFake(from) : nullptr;
  return ReadFileBytes(s.Path).starts_with("TTF") ? MakeFake("file " + ReadFileBytes(s.Path)) : nullptr;
}

TEST_F(PathManagerTest, TrueTypeFontsInArchivesLoadThroughATemporaryFile) {
  CreateDir(Dir / "Data");
  TZipMember broken;
  broken.Name = "Fonts/broken.ttf";
  broken.Data = "TTF broken";
  // A wrong checksum makes the extraction fail, so the font never reaches the loader as a file.
  broken.Crc = 1;
  TZipBuilder().Add("Fonts/menu.fnt", "PIC font").Add("Fonts/big.ttf", "TTF font").Add(broken).Save(Dir / "fonts.zip");
  Start({"-userpath", "User", "-addpath", "fonts.zip", "log=all"});
  TWorkDir work(Dir.Path());
  DataLoaders().Font = FakeFontLoader;
  // The user's own file has nearly the name of the temporary one. It must be neither overwritten
  // nor deleted.
  WriteFileBytes(Dir / "User/tempfile.tmp", "TTF the user's own file");
  TLogFile log(Dir / "log.txt");
  TCapture capture;
  EXPECT_EQ(FromOf(PathManager.LoadImageFontEx("fonts/MENU.fnt", 0, 0)), "stream:PIC font");
  // The loader refuses the stream first; the member is then written to the user folder and loaded
  // from there. The fake returns the file's contents because the temporary name can't be known
  // beforehand.
  EXPECT_EQ(FromOf(PathManager.LoadImageFontEx("Fonts/big.ttf", 12, 1)), "file TTF font");
  // After the failed extraction the search continues in Data and ends with nothing.
  EXPECT_FALSE(PathManager.LoadImageFontEx("Fonts/broken.ttf", 12, 1));
  // Extracted files are removed again, after the successful load and after the failed one.
  EXPECT_EQ(ReadDir(Dir / "User"), (Names{"tempfile.tmp"}));
  EXPECT_EQ(ReadFileBytes(Dir / "User/tempfile.tmp"), "TTF the user's own file");
  const std::string body = log.Body();
  // The log is checked in pieces, since the middle of the temporary name varies.
  EXPECT_TRUE(body.starts_with("PathManager :: Searching for font file \"fonts/MENU.fnt\" ...\n"
                               "  Searching in \"fonts.zip\" ... SUCCESS!\n"
                               "  Loading font ... SUCCESS!\n\n"
                               "PathManager :: Searching for font file \"Fonts/big.ttf\" ...\n"
                               "  Searching in \"fonts.zip\" ... SUCCESS!\n"
                               "  Loading font ... ERROR!\n"
                               "  Could not load font \"Fonts/big.ttf\" from \"fonts.zip\"\n"
                               "\tNote: TrueType Fonts cannot be read from Archives!\n"
                               "  Extracting to \"User/tempfile-"))
      << body;
  EXPECT_NE(body.find(".tmp\" ... SUCCESS!\n  Loading font from \"User/tempfile-"), std::string::npos);
  EXPECT_NE(body.find("  Searching in \"Data\" ... nope.\n"
                      "PathManager :: ERROR: File \"Fonts/broken.ttf\" not found!\n"),
            std::string::npos);
  EXPECT_NE(body.find(".tmp\" ... ERROR!\n  Searching in \"Data\""), std::string::npos) << body;
  EXPECT_NE(capture.Err.find("(CRC error:"), std::string::npos);
}

TEST_F(PathManagerTest, FontsInFoldersAndAtAbsolutePathsLoadFromTheirFiles) {
  WriteFileBytes(Dir / "Data/Fonts/a.ttf", "TTF folder");
  WriteFileBytes(Dir / "elsewhere.ttf", "TTF absolute");
  Start({});
  TWorkDir work(Dir.Path());
  DataLoaders().Font = FakeFontLoader;
  EXPECT_EQ(FromOf(PathManager.LoadImageFontEx("fonts/A.TTF", 10, 0)), "file TTF folder");
  // A name with an absolute path goes straight to the loader as a file and needs no search.
  EXPECT_EQ(FromOf(PathManager.LoadImageFontEx(Dir / "elsewhere.ttf", 10, 0)), "file TTF absolute");
  EXPECT_FALSE(PathManager.LoadImageFontEx("Fonts/none.ttf", 10, 0));
  DataLoaders() = {};
  // Without a font loader the result is null, even though the file exists.
  EXPECT_FALSE(PathManager.LoadImageFontEx("Fonts/a.ttf", 10, 0));
}

}  // namespace
}  // namespace mx

namespace mx {
namespace {

// Only a whole part of the path that is exactly two dots counts. Three dots, or dots joined to
// other letters, are ordinary names.
TEST(PathManagerNames, ParentStepsAreFoundBetweenEitherSeparator) {
  for (const char* name : {"..", "../x", "a/../b", "a\\..\\b", "a/.."}) EXPECT_TRUE(HasParentStep(name)) << name;
  for (const char* name : {"", "a", "a/b", "..a", "a..", "a/...", "./a"}) EXPECT_FALSE(HasParentStep(name)) << name;
}

}  // namespace
}  // namespace mx
