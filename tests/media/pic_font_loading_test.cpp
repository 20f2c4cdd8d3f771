// Picture fonts reach the program through the path manager, from folders and archives.
#include <gtest/gtest.h>

#include "core/path_manager.h"
#include "media/media_units.h"
#include "platform/files.h"
#include "platform/fonts/image_font.h"
#include "platform/fonts/pic_font.h"
#include "support/pic_font_builder.h"
#include "support/test_support.h"
#include "support/zip_builder.h"

namespace mx {
namespace {

TEST(PicFontLoading, ThePathManagerFindsPictureFontsInFoldersAndArchives) {
  test::TTempDir dir;
  InitMediaUnits();
  ResetPathManager();
  PathManager.SetUserPath(dir / "user");
  const std::string folderFont = test::PicFontBytes(test::SolidPicFont(4, 3));
  const std::string archiveFont = test::PicFontBytes(test::SolidPicFont(5, 6));
  test::WriteFileBytes(dir / "data/Fonts/font.fnt", folderFont);
  test::WriteFileBytes(dir / "data/Fonts/menufont.fnt", folderFont);
  // Stored and deflated members: a deflated one is read from a stream that cannot seek back.
  test::TZipBuilder().Add("Fonts/menufont.fnt", archiveFont, 0).Add("Fonts/menutitle.fnt", archiveFont, 8).Save(
      dir / "pack.zip", true);
  PathManager.AddPath(dir / "data");
  PathManager.AddPath(dir / "pack.zip");
  struct TCase {
    const char* Name;
    int Height;
  };
  for (const TCase& c : {TCase{"Fonts/font.fnt", 3}, TCase{"Fonts/menufont.fnt", 6}, TCase{"Fonts/menutitle.fnt", 6}}) {
    auto font = RefCast<TImageFont>(PathManager.LoadImageFontEx(c.Name, 10, 1));
    ASSERT_TRUE(font) << c.Name;
    EXPECT_TRUE(RefCast<TPicFont>(font->Font())) << c.Name;
    EXPECT_EQ(font->Height(), c.Height) << c.Name;
    EXPECT_EQ(font->TextWidth("ab"), 2 * (c.Height == 3 ? 4 : 5)) << c.Name;
  }
  ResetPathManager();
}

}  // namespace
}  // namespace mx
