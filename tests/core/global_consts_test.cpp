/*
 * Checks how the game constants are built from ini values: defaults, single keys, derived values,
 * lists, limits with their warnings, and the dump of all settings. Most tests hand a few section,
 * key and value triples to a parser, create the constants from it and compare fields. One table of
 * keys drives both the test of the defaults and the test that every key reaches its own field, so
 * a new key with a plain value is covered by adding a row. The test of the start-up path works on
 * the global path manager and program arguments and clears both when it is done.
 */
#include "core/global_consts.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/core_types.h"
#include "core/path_manager.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/type_id.h"
#include "support/test_support.h"

namespace mx {
namespace {

using test::ReadFileBytes;
using test::TCapture;
using test::TTempDir;
using test::WriteFileBytes;

// The overloads turn each kind of field into text, so that one table can hold them all. Floats are
// printed with nine significant digits, which is why 0.2 is expected as 0.200000003.
std::string Show(const std::string& v) { return v; }
std::string Show(int32_t v) { return IntToText(v); }
std::string Show(uint8_t v) { return IntToText(v); }
std::string Show(float v) { return FloatToText(v); }

using TGetter = std::function<std::string(const TGlobalConsts&)>;
// Expands to two initialisers, the field's name and a getter for it, and so fills two columns of a
// row.
#define FIELD(name) #name, [](const TGlobalConsts& c) { return Show(c.name); }

// One row per key: where it is, the field it sets, its default, a value given and the value read.
struct TKeyRow {
  const char* Section;
  const char* Key;
  const char* Field;
  TGetter Get;
  // Some defaults are computed from others: the message window's x is (320 - 208) / 2 = 56 and its
  // y is (240 - 64) / 2 = 88. Changing a size there changes these rows too.
  const char* Default;
  // Must differ from the default, or a key that is never read would go unnoticed.
  const char* Given;
  // Differs from the given text where reading converts it: maximum ammo keeps the low eight bits,
  // so 300 becomes 300 - 256 = 44, and "$123456" is hexadecimal for 1193046.
  const char* Read;
};

// Holds the keys that set one field directly. Keys that feed lists, and alphablend, whose number
// is not stored as given, have tests of their own further down.
const std::vector<TKeyRow>& KeyRows() {
  static const std::vector<TKeyRow> rows = {
      {"game", "title", FIELD(GAMETITLE), "untitled game", "Ice Caves", "Ice Caves"},
      {"game", "title_image", FIELD(TITLE_IMAGE), "title", "cover", "cover"},
      {"game", "play engine intro", FIELD(PLAYENGINEINTRO), "1", "0", "0"},
      {"editors", "preload pics", FIELD(EDIT_PRELOADPICS), "1", "0", "0"},
      {"editors", "optimize maps", FIELD(EDIT_OPTIMIZEMAPS), "1", "0", "0"},
      {"editors", "mapedit winheight", FIELD(EDIT_MAPEDIT_WINHEIGHT), "480", "600", "600"},
      {"editors", "mapedit winwidth", FIELD(EDIT_MAPEDIT_WINWIDTH), "640", "800", "800"},
      {"editors", "mouse wheel speed", FIELD(EDIT_MOUSEWHEELSPEED), "3", "5", "5"},
      {"language", "Default language", FIELD(DEF_LANGUAGE), "English", "Deutsch", "Deutsch"},
      {"graphics", "emulated width", FIELD(GR_WIDTH), "320.000000", "400", "400.000000"},
      {"graphics", "emulated height", FIELD(GR_HEIGHT), "240.000000", "300.5", "300.500000"},
      {"graphics", "default width", FIELD(DEF_GWIDTH), "640", "1280", "1280"},
      {"graphics", "default height", FIELD(DEF_GHEIGHT), "480", "960", "960"},
      {"graphics", "default color depth", FIELD(DEF_GBITS), "32", "16", "16"},
      {"graphics", "default refresh rate", FIELD(DEF_GHERTZ), "60", "75", "75"},
      {"graphics", "default framelimit", FIELD(DEF_MAXFPS), "60", "50", "50"},
      {"graphics", "default start windowed", FIELD(DEF_WINDOWED), "1", "0", "0"},
      {"graphics", "default integer scaling", FIELD(DEF_INTSCALE), "0", "1", "1"},
      {"graphics", "default keep aspect ratio", FIELD(DEF_KEEPRATIO), "0", "1", "1"},
      {"cheats", "debug key 0", FIELD(DEBUG_KEY_0), "68", "120", "120"},
      {"cheats", "debug key 1", FIELD(DEBUG_KEY_1), "66", "121", "121"},
      {"cheats", "debug key 2", FIELD(DEBUG_KEY_2), "71", "122", "122"},
      {"cheats", "debug keys", FIELD(DEBUG_KEYS), "1", "0", "0"},
      {"sound", "default music volume", FIELD(DEF_MUSICVOL), "0.200000003", "0.5", "0.500000000"},
      {"sound", "default sound volume", FIELD(DEF_SOUNDVOL), "1.00000000", "0.75", "0.750000000"},
      {"sound", "default music channels", FIELD(DEF_MUSICCHANNELS), "1", "2", "2"},
      {"sound", "default sound channels", FIELD(DEF_SOUNDCHANNELS), "3", "8", "8"},
      {"sound", "always restart music", FIELD(MUSIC_FORCE_RESTART), "0", "1", "1"},
      {"gamestate", "maximum ammo", FIELD(MAX_AMMO), "255", "300", "44"},
      {"gamestate", "maximum lives", FIELD(MAX_LIVES), "255", "99", "99"},
      {"gamestate", "default ammo", FIELD(DEF_AMMO), "5", "10", "10"},
      {"gamestate", "default lives", FIELD(DEF_LIVES), "3", "4", "4"},
      {"gamestate", "default next life score", FIELD(DEF_NEXT_LIFE_SCORE), "20000", "50000", "50000"},
      {"gamestate", "default next life drops", FIELD(DEF_NEXT_LIFE_DROPS), "100", "50", "50"},
      {"color table", "border", FIELD(BorderColor), "0", "$123456", "1193046"},
      {"menus", "background image", FIELD(MENU_BG_IMAGE), "menu", "wrist", "wrist"},
      {"menus", "window position x", FIELD(MENU_POSX), "75", "70", "70"},
      {"menus", "window position y", FIELD(MENU_POSY), "69", "60", "60"},
      {"menus", "window width", FIELD(MENU_WIDTH), "159", "180", "180"},
      {"menus", "window height", FIELD(MENU_HEIGHT), "101", "120", "120"},
      {"menus", "background color", FIELD(MENU_BACKCOLOR), "8", "1", "1"},
      {"menus", "text color", FIELD(MENU_TEXTCOLOR1), "2", "3", "3"},
      {"menus", "selected text color", FIELD(MENU_TEXTCOLOR2), "10", "11", "11"},
      {"menus", "show version", FIELD(MENU_SHOWVERSION), "0", "1", "1"},
      {"menus", "music", FIELD(MENU_MUSIC), "", "menu_theme", "menu_theme"},
      {"menus", "cheats allowed", FIELD(MINICHEATS), "0", "1", "1"},
      {"menus", "savegame slots", FIELD(MENU_MAXSAVES), "6", "9", "9"},
      {"collision info", "tile width", FIELD(TILE_WIDTH), "16", "32", "32"},
      {"collision info", "tile height", FIELD(TILE_HEIGHT), "16", "8", "8"},
      {"windows", "border style", FIELD(WIN_BORDERSTYLE), "0", "2", "2"},
      {"windows", "border color1", FIELD(WIN_COLOR1), "9", "1", "1"},
      {"windows", "border color2", FIELD(WIN_COLOR2), "3", "2", "2"},
      {"windows", "border color3", FIELD(WIN_COLOR3), "11", "4", "4"},
      {"windows", "title color", FIELD(WIN_TITLECOLOR), "15", "14", "14"},
      {"windows", "text shadow", FIELD(WIN_TEXTSHADOW), "0", "1", "1"},
      {"windows", "text color", FIELD(WIN_TEXTCOLOR), "0", "7", "7"},
      {"windows", "background color", FIELD(WIN_BACKCOLOR), "15", "6", "6"},
      {"windows", "window image", FIELD(WIN_IMAGE), "", "frame", "frame"},
      {"message windows", "width", FIELD(MW_WIDTH), "208", "200", "200"},
      {"message windows", "height", FIELD(MW_HEIGHT), "64", "48", "48"},
      {"message windows", "x", FIELD(MW_X), "56", "10", "10"},
      {"message windows", "y", FIELD(MW_Y), "88", "20", "20"},
      {"message windows", "image.x", FIELD(MW_IMAGEX), "0", "4", "4"},
      {"message windows", "image.y", FIELD(MW_IMAGEY), "0", "5", "5"},
      {"text view", "background color", FIELD(TXV_BACKCOLOR), "4", "1", "1"},
      {"text view", "background image", FIELD(TXV_BACKIMAGE), "help_background", "paper", "paper"},
      {"text view", "default text color", FIELD(TXV_TEXTCOLOR), "14", "15", "15"},
      {"text view", "default margin left", FIELD(TXV_MARGINLEFT), "2", "3", "3"},
      {"text view", "default margin right", FIELD(TXV_MARGINRIGHT), "2", "4", "4"},
      {"text view", "default margin top", FIELD(TXV_MARGINTOP), "2", "5", "5"},
      {"text view", "maximum lines", FIELD(TXV_MAXLINES), "25", "20", "20"},
      {"text view", "line height", FIELD(TXV_LINEHEIGHT), "10", "12", "12"},
      {"text view", "window position x", FIELD(TXV_WINX), "8", "9", "9"},
      {"text view", "window position y", FIELD(TXV_WINY), "8", "10", "10"},
      {"text view", "window width", FIELD(TXV_WINW), "304", "300", "300"},
      {"text view", "window height", FIELD(TXV_WINH), "208", "200", "200"},
      {"text view", "image padding", FIELD(TXV_IMAGEPADDING), "6", "7", "7"},
      {"text view", "page number position x", FIELD(TXV_PAGENUM_X), "294", "290", "290"},
      {"text view", "page number position y", FIELD(TXV_PAGENUM_Y), "226", "220", "220"},
      {"text view", "page number color", FIELD(TXV_PAGENUM_COLOR), "13", "12", "12"},
      {"text view", "page number format", FIELD(TXV_PAGENUM_FORMAT), "%p/%m", "Page %p of %m", "Page %p of %m"},
      {"help menu", "help_menu_items", FIELD(HELP_MENU_ITEMS), "6", "2", "2"},
      {"help menu", "music", FIELD(HELP_MENU_MUSIC), "", "help_tune", "help_tune"},
      {"game options", "hud enabled", FIELD(DEF_HUD_ENABLED), "1", "0", "0"},
      {"game options", "record demo", FIELD(DEF_RECORD_DEMO), "1", "0", "0"},
      {"intro", "text color", FIELD(INTRO_TEXTCOLOR), "16755200", "255", "255"},
      {"scroller", "fontfile", FIELD(SCROLLER_FONTFILE), "Fonts/font.ttf", "Fonts/big.ttf", "Fonts/big.ttf"},
      {"scroller", "fontsize", FIELD(SCROLLER_FONTSIZE), "20", "16", "16"},
      {"scroller", "text color", FIELD(SCROLLER_COLOR), "16777215", "65280", "65280"},
      {"scroller", "speed", FIELD(SCROLLER_SPEED), "60", "30", "30"},
      {"scroller", "background", FIELD(SCROLLER_BACKGROUND), "", "stars", "stars"},
      {"scroller", "music", FIELD(SCROLLER_MUSIC), "", "scroll", "scroll"},
      {"scroller", "hires", FIELD(SCROLLER_HIRES), "0", "1", "1"},
      {"highscores", "text color", FIELD(HS_TEXT_COLOR), "8", "9", "9"},
      {"highscores", "back color", FIELD(HS_BACK_COLOR), "-1", "0", "0"},
      {"highscores", "names x", FIELD(HS_NAMES_X), "24", "20", "20"},
      {"highscores", "names y", FIELD(HS_NAMES_Y), "67", "60", "60"},
      {"highscores", "names width", FIELD(HS_NAMES_WIDTH), "165", "150", "150"},
      {"highscores", "scores x", FIELD(HS_SCORES_X), "295", "290", "290"},
      {"highscores", "scores y", FIELD(HS_SCORES_Y), "67", "61", "61"},
      {"levels", "max level", FIELD(LVL_MAXLVL), "-1", "3", "3"},
      {"levels", "final level", FIELD(LVL_LASTLEVEL), "-1", "2", "2"},
      {"levels", "worldmap", FIELD(LVL_WORLDMAP), "", "World", "World"},
      {"levels", "worldmap title", FIELD(LVL_WORLDMAP_TITLE), "", "The Wide Plain", "The Wide Plain"},
      {"levels", "worldmap message", FIELD(LVL_WORLDMAP_MESSAGE), "", "Pick a level", "Pick a level"},
      {"actor physics", "max fall speed", FIELD(PH_MAX_FALL_SPEED), "5.00000000", "6", "6.00000000"},
      {"actor physics", "gravity", FIELD(PH_GRAVITY), "0.174999997", "0.2", "0.200000003"},
      {"actor physics", "cw", FIELD(PH_CW), "0.0625000000", "0.05", "0.0500000007"},
      {"actor physics", "visibility tolerance", FIELD(VISIBILITY_TOLERANCE), "32", "40", "40"},
      {"actor physics", "check movement", FIELD(CHECK_MOVEMENT), "1", "0", "0"},
      {"actor physics", "scroll ahead", FIELD(SCROLL_AHEAD), "0", "1", "1"},
      {"difficulties", "count", FIELD(NUM_DIFFICULTIES), "3", "4", "4"},
      {"status window", "tokens_title", FIELD(STAT_TOKENS_TITLE), "TOKENS", "GEMS", "GEMS"},
      {"sounds", "count", FIELD(SOUND_COUNT), "0", "2", "2"},
  };
  return rows;
}

// Within this unnamed namespace the name means an ini entry and hides the registry's argument
// value of the same name.
struct TValue {
  const char* Section;
  const char* Key;
  const char* Value;
};

// Returns the parser itself because the dump tests look into it again after the constants have
// been created from it.
Ref<TIniParser> Ini(std::initializer_list<TValue> values) {
  Ref<TIniParser> ini = New<TIniParser>();
  ini->Init();
  for (const auto& v : values) ini->SetString(v.Section, v.Key, v.Value);
  return ini;
}

// The parser is released when this returns, so the constants have to stand on their own. The false
// turns the dump off.
Ref<TGlobalConsts> Read(std::initializer_list<TValue> values) { return TGlobalConsts::Create(*Ini(values), false); }

// Defaults are checked on two objects, one created from an empty parser and one merely
// constructed. Both must agree, so a changed default has to change in both and in the table.
TEST(GlobalConsts, EveryKeyHasItsDefaultWithoutAFile) {
  TCapture capture;
  const Ref<TGlobalConsts> read = Read({});
  const TGlobalConsts constructed;
  for (const auto& row : KeyRows()) {
    EXPECT_EQ(row.Get(*read), row.Default) << row.Field;
    EXPECT_EQ(row.Get(constructed), row.Default) << row.Field;
  }
  // These fields have no row in the table; the half sizes come from the default tile size, 16 / 2
  // = 8.
  EXPECT_EQ(read->DEF_BLEND, 1);
  EXPECT_EQ(read->HALF_TILE_WIDTH, 8);
  EXPECT_EQ(read->HALF_TILE_HEIGHT, 8);
  EXPECT_EQ(read->DUMP_INI, 0);
  EXPECT_EQ(read->GetTitleImageName(), "Graphics/title.png");
  // Absent keys are normal and must not cause a warning.
  EXPECT_EQ(capture.Err, "");
}

// All keys given at once, with section and key names in other letter cases, so that a key read
// into the wrong field or from the wrong section shows.
TEST(GlobalConsts, EveryKeySetsItsOwnField) {
  Ref<TIniParser> ini = New<TIniParser>();
  ini->Init();
  for (const auto& row : KeyRows()) ini->SetString(Upper(row.Section), Lower(row.Key), row.Given);
  const Ref<TGlobalConsts> c = TGlobalConsts::Create(*ini, false);
  // With all keys present, given values must win over derived ones. The message window's x stays
  // 10 although (400 - 200) / 2 would give 100, the scroller speed stays 30 beside a frame limit
  // of 50, and the final level stays 2 below a max level of 3.
  for (const auto& row : KeyRows()) EXPECT_EQ(row.Get(*c), row.Read) << row.Section << " / " << row.Key;
  EXPECT_EQ(c->GetTitleImageName(), "Graphics/cover.png");
}

// Scripts and the type inspector see the constants through the registry, by these names.
TEST(GlobalConsts, TypeListsEveryFieldInDeclarationOrder) {
  RegisterPlatformTypes();
  RegisterCoreTypes();
  const TTypeId* type = TTypeId::ForName("TGlobalConsts");
  ASSERT_NE(type, nullptr);
  // The comparison covers order as well as names, so a new constant must be entered here at the
  // place where it is declared. Constants without a key of their own, such as HALF_TILE_WIDTH, are
  // listed too.
  const std::vector<std::string> expected = {
      "GAMETITLE", "TITLE_IMAGE", "PLAYENGINEINTRO", "DUMP_INI", "EDIT_PRELOADPICS", "EDIT_OPTIMIZEMAPS",
      "EDIT_MAPEDIT_WINWIDTH", "EDIT_MAPEDIT_WINHEIGHT", "EDIT_MOUSEWHEELSPEED", "DEF_LANGUAGE", "GR_WIDTH",
      "GR_HEIGHT", "DEF_GWIDTH", "DEF_GHEIGHT", "DEF_GBITS", "DEF_GHERTZ", "DEF_MAXFPS", "DEF_WINDOWED",
      "DEF_BLEND", "DEF_INTSCALE", "DEF_KEEPRATIO", "DEF_MUSICVOL", "DEF_SOUNDVOL", "DEF_MUSICCHANNELS",
      "DEF_SOUNDCHANNELS", "MUSIC_FORCE_RESTART", "MAX_AMMO", "MAX_LIVES", "DEF_AMMO", "DEF_LIVES",
      "DEF_NEXT_LIFE_SCORE", "DEF_NEXT_LIFE_DROPS", "ColorTable", "BorderColor", "MENU_BG_IMAGE",
      "MENU_POSX", "MENU_POSY", "MENU_WIDTH", "MENU_HEIGHT", "MENU_BACKCOLOR", "MENU_TEXTCOLOR1",
      "MENU_TEXTCOLOR2", "MENU_SHOWVERSION", "MENU_MUSIC", "MINICHEATS", "MENU_MAXSAVES", "TILE_WIDTH",
      "TILE_HEIGHT", "HALF_TILE_WIDTH", "HALF_TILE_HEIGHT", "WIN_BORDERSTYLE", "WIN_COLOR1", "WIN_COLOR2",
      "WIN_COLOR3", "WIN_TITLECOLOR", "WIN_BACKCOLOR", "WIN_TEXTCOLOR", "WIN_IMAGE", "WIN_TEXTSHADOW",
      "MW_WIDTH", "MW_HEIGHT", "MW_X", "MW_Y", "MW_IMAGEX", "MW_IMAGEY", "TXV_BACKCOLOR", "TXV_BACKIMAGE",
      "TXV_TEXTCOLOR", "TXV_MARGINLEFT", "TXV_MARGINRIGHT", "TXV_MARGINTOP", "TXV_MAXLINES",
      "TXV_LINEHEIGHT", "TXV_WINW", "TXV_WINH", "TXV_WINX", "TXV_WINY", "TXV_IMAGEPADDING", "TXV_PAGENUM_X",
      "TXV_PAGENUM_Y", "TXV_PAGENUM_COLOR", "TXV_PAGENUM_FORMAT", "INTRO_TEXTCOLOR", "SCROLLER_FONTFILE",
      "SCROLLER_FONTSIZE", "SCROLLER_COLOR", "SCROLLER_SPEED", "SCROLLER_BACKGROUND", "SCROLLER_MUSIC",
      "SCROLLER_HIRES", "HS_TEXT_COLOR", "HS_BACK_COLOR", "HS_NAMES_X", "HS_NAMES_Y", "HS_NAMES_WIDTH",
      "HS_SCORES_X", "HS_SCORES_Y", "HS_NAMES", "HS_SCORES", "HS_INFOS", "LVL_MAXLVL", "LVL_LASTLEVEL",
      "LVL_FILES", "LVL_NAMES", "LVL_MESSAGES", "LVL_WORLDMAP", "LVL_WORLDMAP_TITLE",
      "LVL_WORLDMAP_MESSAGE", "PH_MAX_FALL_SPEED", "PH_GRAVITY", "PH_CW", "VISIBILITY_TOLERANCE",
      "CHECK_MOVEMENT", "SCROLL_AHEAD", "HELP_MENU_ITEMS", "HELP_FILES", "HELP_FILES_LOCKED",
      "HELP_MENU_MUSIC", "DEF_HUD_ENABLED", "DEF_RECORD_DEMO", "DEBUG_KEY_0", "DEBUG_KEY_1", "DEBUG_KEY_2",
      "DEBUG_KEYS", "NUM_DIFFICULTIES", "DIFFICULTIES", "STAT_TOKENS_TITLE", "SOUND_COUNT", "SOUND_FILES",
      "SOUND_PRIORITIES",
  };
  std::vector<std::string> names;
  for (const TField* f : type->Fields()) names.push_back(f->Name());
  EXPECT_EQ(names, expected);

  // A list shows its element type followed by "[]", and a list of objects shows the class name.
  const std::pair<const char*, const char*> kinds[] = {
      {"GAMETITLE", "String"}, {"PLAYENGINEINTRO", "Byte"},     {"TILE_WIDTH", "Int"},
      {"GR_WIDTH", "Float"},   {"ColorTable", "Int[]"},         {"HELP_FILES_LOCKED", "Byte[]"},
      {"HS_NAMES", "String[]"}, {"DIFFICULTIES", "TDifficulty[]"}, {"DEF_BLEND", "Int"}};
  for (const auto& [name, kind] : kinds) EXPECT_EQ(type->FindField(name)->TypeName(), kind) << name;

  const Ref<TGlobalConsts> c = Read({{"collision info", "tile width", "24"}, {"game", "title_image", "cover"}});
  // The lower-case name is found because FindField ignores case unless told otherwise.
  EXPECT_EQ(type->FindField("tile_width")->GetLong(*c), 24);
  EXPECT_EQ(type->FindField("PH_GRAVITY")->GetText(*c), "0.174999997");
  // The result comes back as a generic value, with a string in its Text member.
  EXPECT_EQ(type->FindMethod("GetTitleImageName")->Invoke(*c, {}).Text, "Graphics/cover.png");
}

TEST(GlobalConsts, DerivedValues) {
  struct Case {
    const char* what;
    // Built while the array is initialised; the reference keeps the constants alive until the loop
    // reads them.
    Ref<TGlobalConsts> consts;
    std::function<int32_t(const TGlobalConsts&)> get;
    // Halves are cut to whole numbers: (101 - 50) / 2 = 25.5 gives 25, a tile width of 15 gives 7
    // and a height of 9 gives 4.
    int32_t expected;
  } cases[] = {
      {"message window x from the emulated width",
       Read({{"graphics", "emulated width", "400"}, {"message windows", "width", "200"}}),
       [](const TGlobalConsts& c) { return c.MW_X; }, 100},
      {"message window y from the emulated height",
       Read({{"graphics", "emulated height", "101"}, {"message windows", "height", "50"}}),
       [](const TGlobalConsts& c) { return c.MW_Y; }, 25},
      {"half of an odd tile width", Read({{"collision info", "tile width", "15"}}),
       [](const TGlobalConsts& c) { return c.HALF_TILE_WIDTH; }, 7},
      {"half of an odd tile height", Read({{"collision info", "tile height", "9"}}),
       [](const TGlobalConsts& c) { return c.HALF_TILE_HEIGHT; }, 4},
      {"alphablend 7", Read({{"graphics", "alphablend", "7"}}), [](const TGlobalConsts& c) { return c.DEF_BLEND; }, 3},
      {"alphablend -1", Read({{"graphics", "alphablend", "-1"}}), [](const TGlobalConsts& c) { return c.DEF_BLEND; }, 3},
      {"alphablend 0", Read({{"graphics", "alphablend", "0"}}), [](const TGlobalConsts& c) { return c.DEF_BLEND; }, 1},
      {"scroller speed follows the frame limit", Read({{"graphics", "default framelimit", "30"}}),
       [](const TGlobalConsts& c) { return c.SCROLLER_SPEED; }, 30},
      {"final level follows max level", Read({{"levels", "max level", "2"}}),
       [](const TGlobalConsts& c) { return c.LVL_LASTLEVEL; }, 2},
      {"final level below max level", Read({{"levels", "max level", "2"}, {"levels", "final level", "1"}}),
       [](const TGlobalConsts& c) { return c.LVL_LASTLEVEL; }, 1},
  };
  // For alphablend, 7 and -1 both give 3 while 0 gives 1, so the key works as a switch and its
  // size does not matter. The final level follows max level only while it has no key of its own.
  for (const auto& c : cases) EXPECT_EQ(c.get(*c.consts), c.expected) << c.what;
}

TEST(GlobalConsts, ColorTable) {
  // Colours are written as 0xRRGGBB, and the position in the list is the colour's index.
  const std::vector<int32_t> ega = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  EXPECT_EQ(Read({})->ColorTable, ega);

  std::vector<int32_t> twenty = ega;
  // Indexes past the sixteen built-in colours start as 0. Four more make twenty, and the second of
  // them is index 17.
  twenty.insert(twenty.end(), {0, 0x00FF00, 0, 0});
  twenty[3] = 0x102030;
  EXPECT_EQ(Read({{"color table", "colors", "20"}, {"color table", "color17", "$00FF00"}, {"color table", "color3", "$102030"}})
                ->ColorTable,
            twenty);
  // A smaller count keeps the first colours of the default table.
  EXPECT_EQ(Read({{"color table", "colors", "2"}})->ColorTable, (std::vector<int32_t>{0, 0xAA}));
  EXPECT_TRUE(Read({{"color table", "colors", "0"}})->ColorTable.empty());
  // A negative count gives an empty table, even when a colour within the usual range is set.
  EXPECT_TRUE(Read({{"color table", "colors", "-4"}, {"color table", "color0", "5"}})->ColorTable.empty());
}

TEST(GlobalConsts, HelpEntries) {
  const Ref<TGlobalConsts> none = Read({});
  EXPECT_EQ(none->HELP_FILES, (std::vector<std::string>{"menu", "game", "story", "order", "about_pelk", "help"}));
  EXPECT_EQ(none->HELP_FILES_LOCKED, std::vector<uint8_t>(6, 0));

  const Ref<TGlobalConsts> eight = Read({{"help menu", "help_menu_items", "8"},
                                         {"help menu", "help_file_1", "controls"},
                                         {"help menu", "help_file_7", "secrets"},
                                         {"help menu", "help_file_7_locked", "1"}});
  // Entry 1 is replaced by its key and the other built-in names stay. Entry 6 has neither a key
  // nor a default and is empty, while entry 7 comes from its key alone.
  EXPECT_EQ(eight->HELP_FILES,
            (std::vector<std::string>{"menu", "controls", "story", "order", "about_pelk", "help", "", "secrets"}));
  EXPECT_EQ(eight->HELP_FILES_LOCKED, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 1}));

  const Ref<TGlobalConsts> negative = Read({{"help menu", "help_menu_items", "-3"}});
  // The stored count is raised to 0 as well, so it agrees with the empty lists.
  EXPECT_EQ(negative->HELP_MENU_ITEMS, 0);
  EXPECT_TRUE(negative->HELP_FILES.empty());
  EXPECT_TRUE(negative->HELP_FILES_LOCKED.empty());
}

TEST(GlobalConsts, HighScoreDefaults) {
  const Ref<TGlobalConsts> none = Read({});
  EXPECT_EQ(none->HS_NAMES.size(), 8u);
  // The names themselves are left open here; they only have to be present.
  for (const auto& name : none->HS_NAMES) EXPECT_FALSE(name.empty());
  EXPECT_EQ(none->HS_SCORES, std::vector<int32_t>(8, 10000));
  EXPECT_EQ(none->HS_INFOS, std::vector<int32_t>(8, 0));

  // The table has eight places, 0 to 7, whatever the file holds, so name[8] is ignored and does
  // not extend it.
  const Ref<TGlobalConsts> c = Read({{"highscores", "name[3]", "Ilse"},
                                     {"highscores", "score[3]", "5000"},
                                     {"highscores", "info[7]", "2"},
                                     {"highscores", "name[8]", "Beyond"}});
  EXPECT_EQ(c->HS_NAMES[3], "Ilse");
  EXPECT_EQ(c->HS_NAMES[2], none->HS_NAMES[2]);
  EXPECT_EQ(c->HS_SCORES[3], 5000);
  EXPECT_EQ(c->HS_INFOS[7], 2);
  EXPECT_EQ(c->HS_NAMES.size(), 8u);
}

TEST(GlobalConsts, Levels) {
  // Max level is -1 by default, which makes -1 + 1 = 0 levels, so even a given level0 is not read.
  const Ref<TGlobalConsts> none = Read({{"levels", "level0", "Ignored"}});
  EXPECT_TRUE(none->LVL_FILES.empty());
  EXPECT_TRUE(none->LVL_NAMES.empty());
  EXPECT_TRUE(none->LVL_MESSAGES.empty());

  const Ref<TGlobalConsts> three = Read({{"levels", "max level", "2"}});
  // Max level is the highest index and not a count: 2 makes three levels. A level without a key
  // takes the file name "Level" and its index.
  EXPECT_EQ(three->LVL_FILES, (std::vector<std::string>{"Level0", "Level1", "Level2"}));
  EXPECT_EQ(three->LVL_NAMES, std::vector<std::string>(3, ""));
  EXPECT_EQ(three->LVL_MESSAGES, std::vector<std::string>(3, ""));

  const Ref<TGlobalConsts> named = Read({{"levels", "max level", "1"},
                                         {"levels", "level0", "Intro"},
                                         {"levels", "title1", "Cave"},
                                         {"levels", "message0", "Go!"},
                                         {"levels", "level2", "Beyond"}});
  // Each list falls back on its own: level 1 has a title but no file key, level 0 a file but no
  // title. Level 2 lies past max level 1 and is dropped.
  EXPECT_EQ(named->LVL_FILES, (std::vector<std::string>{"Intro", "Level1"}));
  EXPECT_EQ(named->LVL_NAMES, (std::vector<std::string>{"", "Cave"}));
  EXPECT_EQ(named->LVL_MESSAGES, (std::vector<std::string>{"Go!", ""}));
  EXPECT_TRUE(Read({{"levels", "max level", "-5"}})->LVL_FILES.empty());
}

TEST(GlobalConsts, DefaultDifficulties) {
  const Ref<TGlobalConsts> c = Read({});
  ASSERT_EQ(c->DIFFICULTIES.size(), 3u);
  const char* names[] = {"Easy", "Medium", "Hard"};
  const char* entries[] = {"BEGIN EASY GAME", "BEGIN MEDIUM GAME", "BEGIN HARD GAME"};
  for (int i = 0; i < 3; ++i) {
    const TDifficulty& d = *c->DIFFICULTIES[i];
    EXPECT_EQ(d.DifficultyNumber, i);
    // Each difficulty has a bit of its own: 1, 2 and 4.
    EXPECT_EQ(d.Skill, 1 << i);
    EXPECT_EQ(d.Name, names[i]);
    EXPECT_EQ(d.MenuEntry, entries[i]);
    EXPECT_EQ(d.Info, "");
    // Set even though nothing is locked, unlike in a bare TDifficulty, where this text is empty.
    EXPECT_EQ(d.LockedInfo, "* LOCKED *");
    EXPECT_EQ(d.Locked, 0);
    EXPECT_EQ(d.Speedrun, 0);
    EXPECT_EQ(d.NoLives, 0);
    EXPECT_EQ(d.IngameSavingAllowed, 1);
    EXPECT_EQ(d.WorldmapSavingAllowed, 1);
    EXPECT_EQ(d.CheatsAllowed, 1);
    EXPECT_EQ(d.QuicksaveAllowed, 1);
  }
}

TEST(GlobalConsts, ConfiguredDifficulties) {
  const Ref<TGlobalConsts> c = Read({{"difficulties", "count", "5"},
                                     {"difficulties", "Name[1]", "Normal"},
                                     {"difficulties", "MenuEntry[2]", "BRING IT ON"},
                                     {"difficulties", "Name[2]", "Brutal"},
                                     {"difficulties", "Skill[4]", "3"},
                                     {"difficulties", "Info[0]", "For a first try"},
                                     {"difficulties", "LockedInfo[2]", "Finish Normal first"},
                                     {"difficulties", "Locked[2]", "1"},
                                     {"difficulties", "Speedrun[4]", "1"},
                                     {"difficulties", "NoLives[4]", "1"},
                                     {"difficulties", "IngameSavingAllowed[2]", "0"},
                                     {"difficulties", "WorldmapSavingAllowed[2]", "0"},
                                     {"difficulties", "CheatsAllowed[1]", "0"},
                                     {"difficulties", "QuicksaveAllowed[2]", "0"}});
  ASSERT_EQ(c->DIFFICULTIES.size(), 5u);
  const auto& d = c->DIFFICULTIES;
  EXPECT_EQ(d[1]->Name, "Normal");
  // Without a key the menu entry is made from the name in upper case. Difficulty 2 has both keys,
  // and there the given entry wins over the one its name "Brutal" would yield.
  EXPECT_EQ(d[1]->MenuEntry, "BEGIN NORMAL GAME");
  EXPECT_EQ(d[2]->MenuEntry, "BRING IT ON");
  // Only the first three difficulties have built-in names; later ones are called "Skill" and their
  // index.
  EXPECT_EQ(d[3]->Name, "Skill 3");
  EXPECT_EQ(d[3]->MenuEntry, "BEGIN SKILL 3 GAME");
  EXPECT_EQ(d[3]->Skill, 8);
  // A given skill replaces the bit, which would have been 1 << 4 = 16.
  EXPECT_EQ(d[4]->Skill, 3);
  EXPECT_EQ(d[0]->Info, "For a first try");
  EXPECT_EQ(d[2]->LockedInfo, "Finish Normal first");
  EXPECT_EQ(d[2]->Locked, 1);
  EXPECT_EQ(d[4]->Speedrun, 1);
  EXPECT_EQ(d[4]->NoLives, 1);
  EXPECT_EQ(d[2]->IngameSavingAllowed, 0);
  EXPECT_EQ(d[2]->WorldmapSavingAllowed, 0);
  // Quick saves follow the cheat permission; a key of their own is not read.
  EXPECT_EQ(d[1]->CheatsAllowed, 0);
  EXPECT_EQ(d[1]->QuicksaveAllowed, 0);
  // QuicksaveAllowed[2] was given as 0 above, yet the value stays 1 because cheats are allowed for
  // this difficulty.
  EXPECT_EQ(d[2]->QuicksaveAllowed, 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d[i]->DifficultyNumber, i);
}

TEST(GlobalConsts, DifficultyCountIsAByteAndHighSkillBitsAreZero) {
  const Ref<TGlobalConsts> most = Read({{"difficulties", "count", "255"}});
  ASSERT_EQ(most->DIFFICULTIES.size(), 255u);
  // Skill is a byte: index 7 takes its highest bit, 1 << 7 = 128, and for index 8 the value 256 no
  // longer fits and leaves 0.
  EXPECT_EQ(most->DIFFICULTIES[7]->Skill, 128);
  EXPECT_EQ(most->DIFFICULTIES[8]->Skill, 0);
  EXPECT_EQ(most->DIFFICULTIES[254]->Skill, 0);
  EXPECT_EQ(most->DIFFICULTIES[254]->Name, "Skill 254");
  // The count wraps in its byte: 256 becomes 0, which leaves no difficulties.
  EXPECT_TRUE(Read({{"difficulties", "count", "256"}})->DIFFICULTIES.empty());
}

TEST(GlobalConsts, SoundTable) {
  const Ref<TGlobalConsts> c = Read({{"sounds", "count", "3"},
                                     {"sounds", "sounds[0].filename", "jump"},
                                     {"sounds", "sounds[2].filename", "fx/zap"},
                                     {"sounds", "sounds[2].priority", "5"},
                                     {"sounds", "sounds[3].filename", "beyond"}});
  // A given file name gets "Sounds/" in front, while a sound without one stays empty and does not
  // become a bare folder name. Entry 3 lies past the count and is ignored.
  EXPECT_EQ(c->SOUND_FILES, (std::vector<std::string>{"Sounds/jump", "", "Sounds/fx/zap"}));
  EXPECT_EQ(c->SOUND_PRIORITIES, (std::vector<int32_t>{0, 0, 5}));
  const Ref<TGlobalConsts> negative = Read({{"sounds", "count", "-2"}});
  EXPECT_EQ(negative->SOUND_COUNT, 0);
  EXPECT_TRUE(negative->SOUND_FILES.empty());
}

// Values that would divide by zero or loop without end later fall back to their defaults;
// counts that would allocate without bound are cut; each with a warning.
TEST(GlobalConsts, DangerousValuesAreBoundedWithAWarning) {
  struct Case {
    TValue given;
    TGetter get;
    // Values below the minimum take the default: "wide" reads as 0, and 256 drops would be 0 in a
    // byte. Nan and inf are refused as well. Counts are cut to 65536 instead, but max level to
    // 65535, because it is an index and its list has one entry more.
    const char* expected;
  } cases[] = {
      {{"collision info", "tile width", "0"}, [](const TGlobalConsts& c) { return Show(c.TILE_WIDTH); }, "16"},
      {{"collision info", "tile width", "0"}, [](const TGlobalConsts& c) { return Show(c.HALF_TILE_WIDTH); }, "8"},
      {{"collision info", "tile height", "-5"}, [](const TGlobalConsts& c) { return Show(c.TILE_HEIGHT); }, "16"},
      {{"graphics", "emulated width", "0"}, [](const TGlobalConsts& c) { return Show(c.GR_WIDTH); }, "320.000000"},
      {{"graphics", "emulated width", "0.5"}, [](const TGlobalConsts& c) { return Show(c.GR_WIDTH); }, "320.000000"},
      {{"graphics", "emulated height", "wide"}, [](const TGlobalConsts& c) { return Show(c.GR_HEIGHT); }, "240.000000"},
      {{"graphics", "emulated height", "nan"}, [](const TGlobalConsts& c) { return Show(c.GR_HEIGHT); }, "240.000000"},
      {{"graphics", "emulated height", "inf"}, [](const TGlobalConsts& c) { return Show(c.GR_HEIGHT); }, "240.000000"},
      {{"graphics", "default framelimit", "0"}, [](const TGlobalConsts& c) { return Show(c.DEF_MAXFPS); }, "60"},
      {{"graphics", "default framelimit", "0"}, [](const TGlobalConsts& c) { return Show(c.SCROLLER_SPEED); }, "60"},
      {{"gamestate", "default next life score", "0"},
       [](const TGlobalConsts& c) { return Show(c.DEF_NEXT_LIFE_SCORE); }, "20000"},
      {{"gamestate", "default next life drops", "256"},
       [](const TGlobalConsts& c) { return Show(c.DEF_NEXT_LIFE_DROPS); }, "100"},
      {{"color table", "colors", "2000000000"},
       [](const TGlobalConsts& c) { return Show(static_cast<int32_t>(c.ColorTable.size())); }, "65536"},
      {{"help menu", "help_menu_items", "99999999"},
       [](const TGlobalConsts& c) { return Show(c.HELP_MENU_ITEMS) + " " + Show(int32_t(c.HELP_FILES.size())); },
       "65536 65536"},
      {{"levels", "max level", "2147483647"},
       [](const TGlobalConsts& c) { return Show(c.LVL_MAXLVL) + " " + Show(int32_t(c.LVL_FILES.size())); },
       "65535 65536"},
      {{"sounds", "count", "70000"},
       [](const TGlobalConsts& c) { return Show(c.SOUND_COUNT) + " " + Show(int32_t(c.SOUND_FILES.size())); },
       "65536 65536"},
      {{"text view", "maximum lines", "1000000"}, [](const TGlobalConsts& c) { return Show(c.TXV_MAXLINES); }, "65536"},
      {{"menus", "savegame slots", "1000000000"}, [](const TGlobalConsts& c) { return Show(c.MENU_MAXSAVES); }, "65536"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so that a warning from an earlier one cannot satisfy the
    // check.
    TCapture capture;
    const Ref<TGlobalConsts> consts = Read({c.given});
    EXPECT_EQ(c.get(*consts), c.expected) << c.given.Key << " = " << c.given.Value;
    EXPECT_NE(capture.Err.find("GlobalConsts WARNING: \"" + std::string(c.given.Key) + "\""), std::string::npos)
        << capture.Err;
  }
  TCapture capture;
  Read({{"collision info", "tile width", "0"}});
  // The loop looks only for the key in the message; here the whole text is fixed. Equality also
  // shows that a bad tile width warns once, with no second warning for the half width derived from
  // it.
  EXPECT_EQ(capture.Err,
            "GlobalConsts WARNING: \"tile width\" = \"0\" in [collision info] must be at least 1, using 16 instead!\n");
}

TEST(GlobalConsts, SampleGameOverridesShow) {
  TCapture capture;
  TIniParser ini;
  // Reads the sample game's own settings, so editing sample/game.ini may call for changes to the
  // values below.
  ini.LoadIniFile(std::string(MARNOVEX_FIXTURES) + "/../../sample/game.ini", 1);
  const Ref<TGlobalConsts> c = TGlobalConsts::Create(ini, false);
  EXPECT_EQ(c->GAMETITLE, "The Clockwork Marsh");
  EXPECT_EQ(c->LVL_WORLDMAP, "marsh");
  EXPECT_EQ(c->LVL_MAXLVL, 3);
  EXPECT_EQ(c->LVL_LASTLEVEL, 3);
  // Max level 3 means four levels, 0 to 3.
  EXPECT_EQ(c->LVL_FILES, (std::vector<std::string>{"reedbank", "mill", "lanterns", "spire"}));
  EXPECT_EQ(c->LVL_NAMES[1], "The Sunken Mill");
  ASSERT_EQ(c->DIFFICULTIES.size(), 3u);
  EXPECT_EQ(c->DIFFICULTIES[0]->MenuEntry, "BEGIN STROLL GAME");
  EXPECT_EQ(c->DIFFICULTIES[2]->Locked, 1);
  EXPECT_EQ(c->DIFFICULTIES[2]->QuicksaveAllowed, 0);
  ASSERT_EQ(c->ColorTable.size(), 16u);
  EXPECT_EQ(c->ColorTable[14], 0xF0D670);
  EXPECT_EQ(c->BorderColor, 0x101418);
  // The sample has to stay within all limits, as a single corrected value would print a warning.
  EXPECT_EQ(capture.Err, "");
}

TEST(GlobalConsts, DumpHoldsTheFileAndEveryDefault) {
  TTempDir dir;
  TIniParser ini;
  ini.LoadIniFile(std::string(MARNOVEX_FIXTURES) + "/consts/game.ini", 1);
  // With the dump on, creating the constants also writes the defaults back into the parser, which
  // is why it is saved only afterwards.
  const Ref<TGlobalConsts> c = TGlobalConsts::Create(ini, true);
  EXPECT_EQ(c->DUMP_INI, 1);
  ASSERT_TRUE(ini.SaveIniFile(dir / "game.ini"));
  // Compared byte for byte, so key order, padding and line ends count too. A new key or a changed
  // default also needs a new consts/dump.ini.
  EXPECT_EQ(ReadFileBytes(dir / "game.ini"), ReadFileBytes(std::string(MARNOVEX_FIXTURES) + "/consts/dump.ini"));
}

TEST(GlobalConsts, DumpHoldsPlayEngineIntroOnlyWhenAFileHasIt) {
  Ref<TIniParser> without = Ini({});
  TGlobalConsts::Create(*without, true);
  // This key is the exception: its default is used but not written back. The title below shows
  // that ordinary defaults are.
  EXPECT_FALSE(without->KeyExists("game", "play engine intro"));
  EXPECT_TRUE(without->KeyExists("game", "title"));
  // Number defaults are written in the same nine-digit form that the table above uses.
  EXPECT_EQ(without->GetIniValue("graphics", "emulated width", ""), "320.000000");
  EXPECT_EQ(without->GetIniValue("difficulties", "name[0]", ""), "Easy");

  Ref<TIniParser> with = Ini({{"game", "play engine intro", "0"}});
  EXPECT_EQ(TGlobalConsts::Create(*with, true)->PLAYENGINEINTRO, 0);
  EXPECT_EQ(with->GetIniValue("game", "play engine intro", ""), "0");
}

// The start-up path: game.ini from every data path, newer ones overriding single keys, and the
// switch from the program arguments in any case and after one prefix character.
TEST(GlobalConsts, CreateMergesTheDataPathsAndDumpsOnTheSwitch) {
  TTempDir dir;
  // The two files share only the title, spelled in different case. The old file's width must
  // survive the merge, and so must the map item section, which no constant reads.
  WriteFileBytes(dir / "old/game.ini", "[graphics]\nemulated width = 400\n[game]\ntitle = Old\n[map item 3]\nclass = TLamp\n");
  WriteFileBytes(dir / "new/game.ini", "[GAME]\nTitle = New\n");
  struct Case {
    std::vector<std::string> args;
    // The switch counts at any position and with or without a prefix. Only one prefix character is
    // dropped, so "--dumpini" leaves "-dumpini" and does not match, and neither does a switch with
    // text after it.
    bool dumps;
  } cases[] = {{{}, false},           {{"-DumpIni"}, true},   {{"/dumpini"}, true},
               {{"x", "DUMPINI"}, true}, {{"--dumpini"}, false}, {{"dumpini=1"}, false}};
  for (const auto& c : cases) {
    // Paths are global and would pile up from case to case.
    ResetPathManager();
    PathManager.AddPath(dir / "old");
    PathManager.AddPath(dir / "new");
    PathManager.SetUserPath(dir / "user");
    // A dump left by the case before would make a run without the switch look as if it had written
    // one.
    DeleteFile(dir / "user/game.ini");
    SetAppArgs("marnovex", c.args);
    const Ref<TGlobalConsts> consts = TGlobalConsts::Create();
    const std::string what = c.args.empty() ? "no arguments" : c.args.back();
    EXPECT_EQ(consts->GAMETITLE, "New") << what;
    EXPECT_EQ(consts->GR_WIDTH, 400.0f) << what;
    EXPECT_EQ(consts->DUMP_INI, c.dumps ? 1 : 0) << what;
    // A file that was not written has to read as empty, since the next check tells the two cases
    // apart by that.
    const std::string dump = ReadFileBytes(dir / "user/game.ini");
    EXPECT_EQ(!dump.empty(), c.dumps) << what;
    if (!c.dumps) continue;
    // The dump writes section and key names in upper case and ends lines with CR LF.
    EXPECT_NE(dump.find("[MAP ITEM 3]\r\nCLASS = TLamp\r\n"), std::string::npos);
    EXPECT_NE(dump.find("\r\nEMULATED WIDTH            = 400\r\n"), std::string::npos);
    // Equal signs line up within a section one blank after its longest key: TITLE is padded to the
    // 11 characters of TITLE_IMAGE. The longer PLAY ENGINE INTRO would widen this column, but it
    // is absent because no file gave it.
    EXPECT_NE(dump.find("\r\nTITLE       = New\r\n"), std::string::npos);
    EXPECT_NE(dump.find("\r\nNAME[0]                  = Easy\r\n"), std::string::npos);
  }
  // Later tests in the same process must not see these paths or arguments.
  ResetPathManager();
  SetAppArgs("", {});
}

TEST(GlobalConsts, NoDumpLeavesTheParserAsRead) {
  Ref<TIniParser> ini = Ini({{"game", "title", "Only this"}});
  TGlobalConsts::Create(*ini, false);
  ASSERT_EQ(ini->Sections()->size(), 1u);
  // Reading a key that is absent must not create it: the parser still holds the one section and
  // the one key it was given.
  EXPECT_EQ(ini->Sections()->begin()->second.size(), 1u);
}

}  // namespace
}  // namespace mx
