/*
 * Checks the file helpers in a temporary folder and the path helpers on plain strings, then the
 * system layer: clock, program arguments, end functions and message boxes. File names are Latin-1
 * inside the program and UTF-8 on disk, so a name is written in one form and looked up in the
 * other. The system tests work on process-wide state, and scopes or closing calls put back the
 * clock, the way End works, the arguments and the box handler.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/system.h"
#include "support/test_support.h"

namespace mx {
namespace {

using test::TTempDir;

TEST(Files, FolderHelpers) {
  TTempDir dir;
  EXPECT_TRUE(CreateDir(dir / "a/b/c"));
  test::WriteFileBytes(dir / "a/f\xC3\xBC.txt", "12345");  // UTF-8 on disk
  EXPECT_EQ(FileType(dir / "a/b"), FILETYPE_DIR);
  EXPECT_EQ(FileType(dir / "a/f\xFC.txt"), FILETYPE_FILE);  // Latin-1 inside
  EXPECT_EQ(FileType(dir / "nope"), FILETYPE_NONE);
  EXPECT_EQ(FileSize(dir / "a/f\xFC.txt"), 5);
  // A folder has no size of its own: the answer is -1, which no real file can give.
  EXPECT_EQ(FileSize(dir / "a/b"), -1);
  EXPECT_EQ(ReadDir(dir / "a"), (std::vector<std::string>{"b", "f\xFC.txt"}));
  EXPECT_TRUE(DeleteFile(dir / "a/f\xFC.txt"));
  // The folder, which still holds c, is refused.
  EXPECT_FALSE(DeleteFile(dir / "a/b"));
}

TEST(Files, PathParts) {
  EXPECT_EQ(StripDir("a/b/c.txt"), "c.txt");
  EXPECT_EQ(StripExt("a/b/c.txt"), "a/b/c");
  // The dot belongs to the folder name, so there is no extension to strip.
  EXPECT_EQ(StripExt("a.d/c"), "a.d/c");
  // Only the last extension goes, so .tar stays.
  EXPECT_EQ(StripAll("a/b/c.tar.gz"), "c.tar");
  EXPECT_EQ(ExtractDir("a/b/c.txt"), "a/b");
  EXPECT_EQ(ExtractDir("c.txt"), "");
  EXPECT_EQ(ExtractExt("a/b/c.txt"), "txt");
  EXPECT_EQ(AbsolutePath("/x/./y/../z"), "/x/z");
  EXPECT_TRUE(IsAbsolutePath(AbsolutePath("rel")));
  EXPECT_FALSE(IsAbsolutePath("Data"));
}

TEST(System, DateAndTimeAreEnglishAndPadded) {
  test::TClockScope scope;
  scope.Clock.Time.tm_mday = 5;
  // Months count from 0, so 8 is September, and years count from 1900.
  scope.Clock.Time.tm_mon = 8;
  scope.Clock.Time.tm_year = 2026 - 1900;
  scope.Clock.Time.tm_hour = 7;
  scope.Clock.Time.tm_min = 3;
  scope.Clock.Time.tm_sec = 9;
  EXPECT_EQ(CurrentDate(), "05 Sep 2026");
  EXPECT_EQ(CurrentTime(), "07:03:09");
  // The delay goes to the scope's clock, which records it and moves from 0 to 16.
  Delay(16);
  EXPECT_EQ(Millisecs(), 16u);
  EXPECT_EQ(scope.Clock.Delays, std::vector<int>{16});
}

TEST(System, ArgumentsArriveAsLatin1WithoutTheProgramName) {
  char program[] = "./marnovex";
  char userpath[] = "-userpath";
  char folder[] = "M\xC3\xBCll \xE2\x82\xAC";  // UTF-8 from the OS: a u-umlaut and a euro sign
  char* argv[] = {program, userpath, folder};
  SetAppArgs(3, argv);
  // The program name is reported apart from the arguments. In the folder name U+00FC becomes the
  // byte FC, and the euro sign, U+20AC, is cut to AC.
  EXPECT_EQ(AppFile(), "./marnovex");
  // A character above 255 keeps its low byte, as everywhere at the edge.
  EXPECT_EQ(AppArgs(), (std::vector<std::string>{"-userpath", "M\xFCll \xAC"}));
  SetAppArgs("", {});
}

TEST(System, EndRunsEndFunctionsNewestFirstThenTheHandler) {
  // Makes End throw ProgramEnd instead of leaving the process, so the order can be looked at
  // afterwards.
  test::TEndThrows ends;
  std::string order;
  AtEnd([&] { order += "a"; });
  AtEnd([&] { order += "b"; });
  try {
    End(3);
    FAIL();
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.Code, 3);
  }
  EXPECT_EQ(order, "ba");
}

TEST(System, BoxesGoToTheHandler) {
  std::string seen;
  // The second function answers 0 only for the text the first one stored, so the 0 below shows
  // that the question arrived unchanged.
  SetMessageBoxHandler(TMessageBoxHandler{[&](const std::string& t) { seen = t; },
                                          [&](const std::string& t) { return seen == t ? 0 : 1; }});
  ShowErrorBox("CRITICAL ERROR:");
  EXPECT_EQ(seen, "CRITICAL ERROR:");
  EXPECT_EQ(AskYesNoCancel("CRITICAL ERROR:"), 0);
  // With no handler set, a box becomes a line on the error stream: title, colon, text.
  SetMessageBoxHandler(std::nullopt);
  test::TCapture capture;
  SetAppTitle("T");
  ShowErrorBox("x");
  EXPECT_EQ(capture.Err, "T: x\n");
}

}  // namespace
}  // namespace mx
