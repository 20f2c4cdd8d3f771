#include "media/file_dialog.h"

#include "support/test_support.h"
#include "widget_fixture.h"

namespace mx {
namespace {

using test::TTempDir;
using test::TWidgetFixture;
using test::WriteFileBytes;

// Folders "Sub" (holding "file.txt") and "empty", files "top.TXT", "b.til" and "c.png".
void MakeTree(const TTempDir& dir) {
  WriteFileBytes(dir / "Sub/file.txt", "x");
  CreateDir(dir / "empty");
  WriteFileBytes(dir / "top.TXT", "x");
  WriteFileBytes(dir / "b.til", "x");
  WriteFileBytes(dir / "c.png", "x");
}

TEST(FileListing, FoldersUpperCasedFirstThenFilteredFiles) {
  TTempDir dir;
  MakeTree(dir);
  using List = std::vector<std::string>;
  EXPECT_EQ(ListDirectory(dir.Path(), {}, false), (List{"..", "SUB", "EMPTY", "b.til", "c.png", "top.TXT"}));
  EXPECT_EQ(ListDirectory(dir.Path(), {"TIL", "txt"}, false), (List{"..", "SUB", "EMPTY", "b.til", "top.TXT"}));
  EXPECT_EQ(ListDirectory(dir.Path(), {"png"}, true), (List{"c.png"}));
  EXPECT_EQ(ListDirectory(dir / "missing", {}, false), List{});
}

TEST(FileListing, ExtensionsCompareWithoutCase) {
  EXPECT_TRUE(ExtensionMatches("anything", {}));
  EXPECT_TRUE(ExtensionMatches("Til", {"ini", "TIL"}));
  EXPECT_FALSE(ExtensionMatches("til", {"ini"}));
  EXPECT_FALSE(ExtensionMatches("", {"ini"}));
}

TEST(FileListing, RootOfAPathIsWhereClimbingStops) {
  EXPECT_EQ(GetRootDir("/tmp/a/b/../c"), "/");
  EXPECT_EQ(GetRootDir("relative/name"), "/");
}

class FileDialogTest : public TWidgetFixture {
protected:
  // Glyphs of the test font are 4 pixels wide.
  std::string Choose(const std::string& start, bool animate, const std::vector<int>& keys) {
    Clock.Delays.clear();
    Clock.At.clear();
    size_t at = animate ? 12 : 1;
    for (int key : keys) {
      Clock.Press(at, key);
      at += 2;
    }
    return OpenFileDialog(start, animate);
  }
};

TEST_F(FileDialogTest, ShorteningKeepsTheLastFoldersThatFit) {
  OpenScreen();
  EXPECT_EQ(ShortenText("abcdefghijklmnop", 48), "abcdefghij...");
  EXPECT_EQ(ShortenText("abc", 12), "abc");
  EXPECT_EQ(ShortenText("abcdef", 4), "...");
  EXPECT_EQ(ShortenPath("/aaaa/bbbb/cccc/dddd", 60), "/.../cccc/dddd");
  EXPECT_EQ(ShortenPath("/aaaa/bbbb/cccc/dddd", 80), "/aaaa/bbbb/cccc/dddd");
  // The last name alone is too wide: it is cut, and a width too small for anything ends too.
  EXPECT_EQ(ShortenPath("/aaaa/bbbbbbbbbbbbbbbb", 60), "/.../bbbbbbbb...");
  EXPECT_EQ(ShortenPath("/aaaa/bbbbbbbbbbbbbbbb", 2), "/.../...");
}

TEST_F(FileDialogTest, EnterChoosesAndClimbsAndEscapeCancels) {
  TTempDir dir;
  MakeTree(dir);
  OpenScreen();
  // A file path opens its folder, whose entries are "..", "file.txt".
  EXPECT_EQ(Choose(dir / "Sub/file.txt", false, {SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}), dir / "Sub/file.txt");
  // Up to the tree, then into the folder shown as "SUB" and back out to "top.TXT".
  const std::vector<int> keys = {SDL_SCANCODE_RETURN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN,
                                 SDL_SCANCODE_RETURN, SDL_SCANCODE_END,  SDL_SCANCODE_RETURN};
  EXPECT_EQ(Choose(dir / "Sub/missing/deeper", true, keys), dir / "top.TXT");
  EXPECT_EQ(Choose(dir.Path(), false, {SDL_SCANCODE_TAB, SDL_SCANCODE_DOWN, SDL_SCANCODE_ESCAPE}), "");
}

TEST_F(FileDialogTest, DrawsTitledWindowWithHeadingAndList) {
  TTempDir dir;
  MakeTree(dir);
  OpenScreen();
  Ref<TPixmap> frame;
  Clock.Delays.clear();
  Clock.Chain(2, [&] { frame = Frame(); });
  Clock.Press(3, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(OpenFileDialog(dir.Path(), false), "");
  ASSERT_TRUE(frame);
  // The dialog's corner is at (50, 40); the heading starts at (52, 42), the list at (55, 56).
  EXPECT_EQ(GlyphAt(*frame, 52, 42), 'I');
  EXPECT_EQ(GlyphAt(*frame, 56, 42), 'n');
  EXPECT_EQ(GlyphAt(*frame, 59, 58), '.');
  EXPECT_EQ(frame->ReadPixel(10, 10), test::SCREEN);
}

}  // namespace
}  // namespace mx
