#include "media/text_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "media/resource_manager.h"
#include "platform/events.h"
#include "platform/graphics/png.h"
#include "renderer_fixture.h"
#include "support/pic_font_builder.h"

namespace mx {
namespace {

using TPlaced = std::tuple<std::string, int32_t, int32_t, int32_t>;  // word, x, y, colour

// Glyph i of the solid test font paints 0xFF0000ii; anything else is no glyph.
int GlyphAt(const TPixmap& frame, int x, int y) {
  const uint32_t p = frame.ReadPixel(x, y);
  return (p & 0xFFFFFF00u) == 0xFF000000u ? static_cast<int>(p & 255) : -1;
}

// A 320 by 240 screen with a font of 4-pixel glyphs, a 304-pixel window at (8, 8) with 2-pixel
// margins, 10-pixel lines and 4 pixels of picture padding; keys are pressed at chosen flips.
class TextViewTest : public test::TRendererFixture {
protected:
  void SetUp() override {
    test::TRendererFixture::SetUp();
    test::WriteFileBytes(Dir / "data/Fonts/font.fnt", test::PicFontBytes(test::SolidPicFont(4, 3)));
    TGlobalConsts& c = *GlobalConsts;
    c.TXV_WINX = 8;
    c.TXV_WINY = 8;
    c.TXV_WINW = 304;
    c.TXV_MARGINLEFT = 2;
    c.TXV_MARGINRIGHT = 2;
    c.TXV_MARGINTOP = 2;
    c.TXV_LINEHEIGHT = 10;
    c.TXV_MAXLINES = 25;
    c.TXV_IMAGEPADDING = 4;
    c.TXV_TEXTCOLOR = 14;
    Open(320, 240, 1, 0);
    TRessourceManager::Create();
    SetFlipHook([this] {
      ++Flips;
      for (auto [code, down] : Script[Flips]) Key(code, down);
      if (OnFlip) OnFlip();
    });
  }
  void TearDown() override {
    SetFlipHook(nullptr);
    ResMan = nullptr;
    test::TRendererFixture::TearDown();
  }
  static void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    DispatchEvent(e);
  }
  // The key goes down at that flip and up at the next.
  void Tap(int flip, SDL_Scancode code) {
    Script[flip].push_back({code, true});
    Script[flip + 1].push_back({code, false});
  }
  void Picture(const std::string& name, int w, int h) {
    auto pixmap = TPixmap::Create(w, h, PF_RGBA8888, 0xFF0000FFu);
    CreateDir(Dir / "data/Graphics/Help");
    ASSERT_TRUE(SavePixmapPNG(*pixmap, Dir / ("data/Graphics/Help/" + name + ".png"), 6));
  }
  bool Load(TTextView& view, const std::string& text) {
    test::WriteFileBytes(Dir / "text.txt", text);
    return view.LoadFile(Dir / "text.txt", Dir / "text.txt");
  }
  static std::vector<TPlaced> Words(const TTextViewPage& page) {
    std::vector<TPlaced> words;
    for (const auto& object : page.Contents)
      if (auto* t = dynamic_cast<const TTextViewText*>(object.Get())) words.emplace_back(t->Text, t->x, t->y, t->color);
    return words;
  }
  test::TClockScope Clock;
  int Flips = 0;
  std::map<int, std::vector<std::pair<SDL_Scancode, bool>>> Script;
  std::function<void()> OnFlip;
};

TEST_F(TextViewTest, WordsAreLaidOutWithTabsHyphensAndLongWords) {
  struct TCase {
    std::string Line;
    std::vector<TPlaced> Placed;
  };
  const std::string longWord(80, 'x');  // 320 pixels in a 300-pixel line
  const TCase cases[] = {
      {"a\tb", {{"a\t", 10, 10, 14}, {"b", 42, 10, 14}}},
      {"abcdefg\tb", {{"abcdefg\t", 10, 10, 14}, {"b", 74, 10, 14}}},
      {"well-known", {{"well-", 10, 10, 14}, {"known", 30, 10, 14}}},
      {longWord + " b c", {{longWord + " ", 10, 10, 14}, {"b ", 10, 20, 14}, {"c", 18, 20, 14}}},
      {"x ^cAy a^C5b", {{"x ", 10, 10, 14}, {"y ", 18, 10, 10}, {"a^C5b", 26, 10, 10}}},
      {"  two", {{"two", 18, 10, 14}}},
  };
  for (const TCase& c : cases) {
    TTextView view;
    ASSERT_TRUE(Load(view, "^P\r\n" + c.Line + "\r\n^E\r\n")) << c.Line;
    ASSERT_EQ(view.MaxPage, 0);
    EXPECT_EQ(Words(*view.Pages[0]), c.Placed) << c.Line;
  }
}

TEST_F(TextViewTest, ColourCodesLastAcrossLinesAndPagesAndLinesBeyondThePageAreDropped) {
  GlobalConsts->TXV_MAXLINES = 2;
  TTextView view;
  ASSERT_TRUE(Load(view, "^P\n^C4red\n\nlost\n^P\nstill red ^C\n^E\nnot read\n"));
  ASSERT_EQ(view.MaxPage, 1);
  // The empty line takes the second line of the page; "lost" has no line left.
  EXPECT_EQ(Words(*view.Pages[0]), (std::vector<TPlaced>{{"red", 10, 10, 4}}));
  EXPECT_EQ(Words(*view.Pages[1]), (std::vector<TPlaced>{{"still ", 10, 10, 4}, {"red ", 34, 10, 4}, {"^C", 50, 10, 4}}));
  // Every load starts again from the default colour.
  ASSERT_TRUE(Load(view, "^P\nplain\n^E\n"));
  EXPECT_EQ(Words(*view.Pages[0]), (std::vector<TPlaced>{{"plain", 10, 10, 14}}));
}

TEST_F(TextViewTest, PicturesNarrowTheLinesBesideThemWhereverTheyStand) {
  Picture("help_image_left", 100, 20);
  Picture("help_image_right", 50, 10);
  TTextView view;
  // The left picture covers lines 2 to 4, the right one lines 9 and 10.
  ASSERT_TRUE(Load(view, "^P\n1\n2\n3\n^G 30, 20, left \n4\n^G100,200,right\n^E\n"));
  const TTextViewPage& page = *view.Pages[0];
  EXPECT_EQ(page.MarginLeft[1], 2);
  EXPECT_EQ(page.MarginLeft[2], 116);
  EXPECT_EQ(page.MarginLeft[4], 116);
  EXPECT_EQ(page.MarginLeft[5], 2);
  EXPECT_EQ(page.MarginRight[8], 2);
  EXPECT_EQ(page.MarginRight[9], 116);
  EXPECT_EQ(page.MarginRight[10], 116);
  const std::vector<TPlaced> words = Words(page);
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[1], TPlaced("2", 10, 20, 14));
  EXPECT_EQ(words[2], TPlaced("3", 124, 30, 14));
  EXPECT_EQ(words[3], TPlaced("4", 124, 40, 14));
  auto* image = dynamic_cast<TTextViewImage*>(page.Contents[0].Get());
  ASSERT_TRUE(image);
  EXPECT_EQ(std::make_pair(image->x, image->y), std::make_pair(20, 30));
}

TEST_F(TextViewTest, AnimationsStepOnTheClockAndWrap) {
  Picture("help_image_spin", 48, 16);
  Clock.Clock.Now = 1000;
  TTextView view;
  ASSERT_TRUE(Load(view, "^P\n^A\t5 ,\t200, 16,16, 3, 100,spin\n^E\n"));
  ASSERT_EQ(view.Pages[0]->Contents.size(), 1u);
  auto* anim = dynamic_cast<TTextViewAnimation*>(view.Pages[0]->Contents[0].Get());
  ASSERT_TRUE(anim);
  EXPECT_EQ(std::make_tuple(anim->x, anim->y, anim->Frames, anim->AnimDelay), std::make_tuple(200, 5, 3, 100));
  std::vector<int32_t> frames;
  for (uint32_t now : {1050u, 1100u, 1150u, 1200u, 1300u, 1400u}) {
    Clock.Clock.Now = now;
    anim->Draw();
    frames.push_back(anim->Frame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 0, 1}));
  EXPECT_EQ(view.Pages[0]->MarginRight[0], 116);
}

TEST_F(TextViewTest, MalformedCommandsAreSkippedWithoutHarm) {
  Picture("help_image_spin", 48, 16);
  CreateDir(Dir / "data/Graphics/secret");
  CreateDir(Dir / "data/Graphics/Help/help_image_x");
  Picture("../secret/x", 4, 4);
  TTextView view;
  ASSERT_TRUE(Load(view,
                   "^P\n^G\n^Gnothing\n^A\n^A 1,2,0,0,3,5,spin\n^A 1,2,16,16,99,5,spin\n"
                   "^G 99999999999999999999999, 99999999999999999999, spin\n^G 0,0,x/../../secret/x\n"
                   "^g 0 0 spin\n^/ ^G 0,0,spin\n^E"));
  const auto& contents = view.Pages[0]->Contents;
  // Empty cells and a strip too short for its frames count as missing pictures; the numbers
  // saturate; the lower-case command counts; the ".." name and the comment do not.
  ASSERT_EQ(contents.size(), 2u);
  EXPECT_EQ(contents[0]->x, INT32_MAX);
  EXPECT_EQ(contents[1]->x, 0);
  EXPECT_EQ(Words(*view.Pages[0]).size(), 0u);
}

TEST_F(TextViewTest, SyntaxErrorsFailTheLoadWithAMessage) {
  struct TCase {
    std::string Text, Reason;
  };
  const TCase cases[] = {
      {"hello\n^P\n", ": Text before start of first page"},
      {"^/ comment\n^G 0,0,x\n", ": Image before start of first page"},
      {"^A 0,0,1,1,1,1,x\n", ": Animation before start of first page"},
  };
  for (const TCase& c : cases) {
    // The message box waits for a key; SDL delivers it to the box's own wait.
    OnFlip = [] {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.scancode = SDL_SCANCODE_SPACE;
      SDL_PushEvent(&e);
    };
    TTextView view;
    ASSERT_TRUE(Load(view, "^P\n^E\n"));
    EXPECT_FALSE(Load(view, c.Text));
    EXPECT_EQ(view.MaxPage, -1);
    EXPECT_TRUE(view.Pages.empty());
    EXPECT_NE(Logged().find("Syntax error in \"" + Dir / "text.txt" + "\"" + c.Reason + "\r\n"), std::string::npos)
        << c.Reason;
  }
  TTextView view;
  EXPECT_FALSE(view.LoadFile(Dir / "missing.txt", "missing.txt"));
  // A file without ^E keeps its last page, and an empty file has no pages at all.
  ASSERT_TRUE(Load(view, "^P\none\n^P\ntwo"));
  EXPECT_EQ(view.MaxPage, 1);
  EXPECT_EQ(Words(*view.Pages[1]), (std::vector<TPlaced>{{"two", 10, 10, 14}}));
  EXPECT_NE(Logged().find("WARNING: Syntax error in \"" + Dir / "text.txt" + "\": No ^E to terminate file"),
            std::string::npos);
  ASSERT_TRUE(Load(view, ""));
  EXPECT_EQ(view.MaxPage, -1);
}

TEST_F(TextViewTest, APageShowsItsNumberInsideTheBorder) {
  GlobalConsts->TXV_BACKCOLOR = 1;  // green
  GlobalConsts->TXV_PAGENUM_COLOR = 0xFFFFFF;
  GlobalConsts->TXV_PAGENUM_X = 294;
  GlobalConsts->TXV_PAGENUM_Y = 226;
  Picture("help_border_top", 320, 4);
  TTextView view;
  view.Init(nullptr);
  ASSERT_TRUE(view.Img_Top);
  EXPECT_FALSE(view.Img_Left);
  ASSERT_TRUE(Load(view, "^P\n^P\n^P\n^E\n"));
  view.DrawPage(1);
  EXPECT_EQ(Flips, 1);
  auto f = Frame();
  EXPECT_EQ(GlyphAt(*f, 282, 226), '2');
  EXPECT_EQ(GlyphAt(*f, 286, 226), '/');
  EXPECT_EQ(GlyphAt(*f, 290, 226), '3');
  EXPECT_EQ(GlyphAt(*f, 294, 226), -1);
  EXPECT_EQ(f->ReadPixel(100, 2), 0xFF0000FFu);   // the top border
  EXPECT_EQ(f->ReadPixel(100, 100), 0xFF00FF00u);  // the background colour
  EXPECT_EQ(Renderer->GetColorValue(), 0xFFFFFF);
  // A page that does not exist draws the border only and does not refresh.
  view.DrawPage(3);
  EXPECT_EQ(Flips, 1);
}

TEST_F(TextViewTest, ThePageLoopTurnsPagesUntilEscape) {
  TTextView view;
  ASSERT_TRUE(Load(view, "^P\n^P\n^P\n^E\n"));
  std::vector<int32_t> shown;
  OnFlip = [&] { shown.push_back(view.CurrentPage); };
  Tap(1, SDL_SCANCODE_RIGHT);
  Tap(3, SDL_SCANCODE_PAGEDOWN);
  Tap(5, SDL_SCANCODE_DOWN);  // already on the last page
  Tap(7, SDL_SCANCODE_LEFT);
  Tap(9, SDL_SCANCODE_ESCAPE);
  view.CurrentPage = 2;
  view.ShowLoop(1);
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 1, 2, 2, 2, 2, 1, 1}));
  EXPECT_EQ(Renderer->GetClsColorValue(), 0x112233);
  // Not from the start, a page beyond a shorter file is brought back to its last page.
  ASSERT_TRUE(Load(view, "^P\n^E\n"));
  view.CurrentPage = 5;
  shown.clear();
  Flips = 0;
  Script.clear();
  Tap(1, SDL_SCANCODE_ESCAPE);
  view.ShowLoop(0);
  EXPECT_EQ(shown, std::vector<int32_t>{0});
  // No pages: nothing is drawn.
  ASSERT_FALSE(view.LoadFile(Dir / "missing.txt", "missing.txt"));
  view.ShowLoop(1);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(TextViewTest, F5ReloadsTheFileAndKeepsThePageInRange) {
  TAdvancedTextView view;
  ASSERT_TRUE(Load(view, "^P\n^P\n^P\n^E\n"));
  EXPECT_EQ(view.TextFileName, Dir / "text.txt");
  std::vector<int32_t> shown;
  Tap(1, SDL_SCANCODE_END);  // no page key
  Script[2].push_back({SDL_SCANCODE_F5, true});
  Script[3].push_back({SDL_SCANCODE_F5, false});
  Tap(4, SDL_SCANCODE_ESCAPE);
  view.CurrentPage = 2;
  OnFlip = [&] {
    shown.push_back(view.MaxPage * 10 + view.CurrentPage);
    if (Flips == 2) test::WriteFileBytes(Dir / "text.txt", "^P\n^P\n^E\n");
  };
  view.ShowLoop(0);
  EXPECT_EQ(shown, (std::vector<int32_t>{22, 22, 11, 11}));
  // A file gone on reload ends the loop without Escape.
  Flips = 0;
  Script.clear();
  Script[1].push_back({SDL_SCANCODE_F5, true});
  OnFlip = [&] { std::remove((Dir / "text.txt").c_str()); };
  view.ShowLoop(1);
  EXPECT_EQ(Flips, 1);
  EXPECT_EQ(view.MaxPage, -1);
}

}  // namespace
}  // namespace mx
