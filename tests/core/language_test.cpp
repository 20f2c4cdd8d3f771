/*
 * Pins down how TLanguage layers its texts: built-in defaults, partly taken from a TGlobalConsts,
 * then the game's default language file, then the chosen one. LoadLanguage merges a file over the
 * data paths of the global PathManager, and _ReadLanguage copies the merged keys into fields,
 * keeping most earlier values where a key is missing. The number passed along is the pass: 0
 * leaves file names bare and 1 adds folder and extension, so pass 0 has to come first. Tests reach
 * the object through real files, through a parser alone, or through the type registry that scripts
 * use.
 */
#include "core/language.h"

#include <gtest/gtest.h>

#include <set>

#include "core/core_types.h"
#include "core/joystick.h"
#include "core/key_names.h"
#include "core/path_manager.h"
#include "platform/files.h"
#include "platform/type_id.h"
#include "support/test_support.h"

namespace mx {
namespace {

// An INI text as a parser, the way a merged language file arrives.
Ref<TIniParser> Ini(const std::string& text) {
  // The folder goes away when this function returns, so the parser has to hold all values by then
  // and can't go back to the file.
  test::TTempDir dir;
  test::WriteFileBytes(dir / "l.ini", text);
  Ref<TIniParser> ini = New<TIniParser>();
  ini->LoadIniFile(dir / "l.ini", 1);
  return ini;
}

// PathManager is global, so it is reset on both sides of a test; a path left behind would feed one
// test's language files to the next.
class LanguageTest : public ::testing::Test {
protected:
  void SetUp() override { ResetPathManager(); }
  void TearDown() override { ResetPathManager(); }

  // The two passes of a language choice over one data path: the game's default language,
  // then the chosen one.
  Ref<TLanguage> Choose(const std::string& defaultFile, const std::string& chosenFile,
                        const TGlobalConsts& consts = TGlobalConsts()) {
    // The temporary folder lives only for this call. The search path to it is therefore dropped
    // before returning, and the language keeps just the values it has read. An empty text still
    // creates its file, which stands for a file without keys.
    test::TTempDir dir;
    test::WriteFileBytes(dir / "Languages/English.ini", defaultFile);
    test::WriteFileBytes(dir / "Languages/Deutsch.ini", chosenFile);
    PathManager.AddPath(dir.Path());
    Ref<TLanguage> lang = New<TLanguage>(consts);
    lang->LoadLanguage("English", 0);
    lang->LoadLanguage("Deutsch", 1);
    ResetPathManager();
    return lang;
  }
};

// The sample game's sources, two folders above this test.
std::string SampleDir() { return ExtractDir(ExtractDir(ExtractDir(__FILE__))) + "/sample"; }

// Every key a load reads, each with the default it hands out.
Ref<TIniParser> KeysRead(const TGlobalConsts& consts = TGlobalConsts()) {
  // The parser starts with no keys, so what it holds afterwards was put there by the reads
  // themselves. _add has to be set before _ReadLanguage for the reads to leave that trace.
  Ref<TIniParser> ini = New<TIniParser>();
  ini->Init();
  ini->_add = 1;
  TLanguage lang(consts);
  lang._ReadLanguage(*ini, 1);
  return ini;
}

TEST_F(LanguageTest, BeforeAnyLoadFileNamesAreBare) {
  TLanguage lang;
  EXPECT_EQ(lang.HelpTexts[0], "menu");
  EXPECT_EQ(lang.TextBackgroundImage, "help_background");
  EXPECT_EQ(lang.EndText, "finale");
  EXPECT_EQ(lang.StatusTokensTitleX, 27);
}

TEST_F(LanguageTest, EveryBuiltInTextIsFilledIn) {
  // These keys alone may have an empty default. The comparison below works both ways, so a listed
  // key that gains a text fails just like an unlisted one that loses its own. The spelling is
  // upper case because it is compared exactly with the names the parser hands out.
  const std::set<std::string> empty = {"FILE INFO/LANGUAGE", "MESSAGES/MESSAGES.INI", "LEVELS/WORLDMAP_TITLE",
                                       "LEVELS/WORLDMAP_MESSAGE"};
  Ref<TIniParser> keys = KeysRead();
  for (const auto& [section, values] : *keys->Sections())
    for (const auto& [key, value] : values)
      EXPECT_EQ(value.empty(), empty.count(section + "/" + key) == 1) << section << "/" << key;
}

TEST_F(LanguageTest, EveryKeyIsReadWithItsBuiltInDefault) {
  // The expected table is the fixture file plus the key and button names, which are generated here
  // because they come from functions of their own.
  TIniParser expected;
  expected.LoadIniFile(std::string(MARNOVEX_FIXTURES) + "/language/defaults.ini", 1);
  const auto keyNames = BuildKeyNames();
  for (size_t code = 0; code < keyNames.size(); ++code)
    expected.SetString("keys", "keys[" + std::to_string(code) + "]", keyNames[code]);
  const auto thingNames = BuildThingNames();
  for (size_t thing = 0; thing < thingNames.size(); ++thing)
    expected.SetString("buttons", "buttons[" + std::to_string(thing) + "]", thingNames[thing]);

  TGlobalConsts consts;
  // The highest level number is 0, which gives exactly one numbered level and so one title key and
  // one message key to compare.
  consts.LVL_MAXLVL = 0;
  consts.LVL_NAMES = {"Cave"};
  consts.LVL_MESSAGES = {"Dark"};
  Ref<TIniParser> read = KeysRead(consts);
  // First direction: each expected key must have been read. The marker text makes an unread key
  // fail even where the expected value is empty.
  for (const auto& [section, values] : *expected.Sections())
    for (const auto& [key, value] : values)
      EXPECT_EQ(read->GetString(section, key, "(not read)"), value) << section << "/" << key;
  // Second direction: a key that is read but absent from the table fails, so a new language key
  // also needs a line in the fixture.
  for (const auto& [section, values] : *read->Sections())
    for (const auto& [key, value] : values)
      EXPECT_TRUE(expected.KeyExists(section, key)) << section << "/" << key << " is read but no language key";
}

TEST_F(LanguageTest, SampleGermanFileUsesOnlyKeysThatAreRead) {
  TIniParser game;
  game.LoadIniFile(SampleDir() + "/game.ini", 1);
  // The level keys depend on the game's constants, so the sample's own game.ini has to supply
  // them; with the defaults there would be no numbered level titles to match.
  Ref<TIniParser> keys = KeysRead(*TGlobalConsts::Create(game, false));
  TIniParser german;
  german.LoadIniFile(SampleDir() + "/Languages/Deutsch.ini", 1);
  // Without this check a file that was not found would let the loop below pass with nothing
  // compared.
  ASSERT_TRUE(german.Sections() && !german.Sections()->empty());
  for (const auto& [section, values] : *german.Sections())
    for (const auto& [key, value] : values) EXPECT_TRUE(keys->KeyExists(section, key)) << section << "/" << key;
  TLanguage lang;
  lang._ReadLanguage(german, 1);
  EXPECT_EQ(lang.MainMenuTitle, "Hauptmen\xFC");
  EXPECT_EQ(lang.YesKey, 74) << "its questions are answered with J";
}

// Names match in any case and the order of the items in the file doesn't matter. Items count from
// 1 in the file and from 0 in the list, so item10 would be index 9, past the nine entries, and is
// dropped instead of growing the list.
TEST_F(LanguageTest, ChosenFileOverridesDefaultFileOverridesBuiltIn) {
  Ref<TLanguage> lang = Choose("[main menu]\nitem2 = ZWEI\nitem1 = EINS\ntitle = Hauptmen\xFC\n",
                               "[Main Menu]\nITEM1 = one\nitem10 = ten\n");
  EXPECT_EQ(lang->MainMenuItems[0], "one");
  EXPECT_EQ(lang->MainMenuItems[1], "ZWEI");
  EXPECT_EQ(lang->MainMenuItems[2], "SAVE GAME");
  EXPECT_EQ(lang->MainMenuItems.size(), 9u);
  EXPECT_EQ(lang->MainMenuTitle, "Hauptmen\xFC");
}

// Two merges meet here. Within one language the path added last wins key by key, so Mod replaces
// only "saving" and Base still supplies "loading"; across languages the chosen file wins over the
// default one.
TEST_F(LanguageTest, EachFileIsMergedOverTheDataPathsNewestWinning) {
  test::TTempDir dir;
  test::WriteFileBytes(dir / "Base/Languages/English.ini", "[messages]\npaused = Base pause\n");
  test::WriteFileBytes(dir / "Base/Languages/Deutsch.ini",
                       "[messages]\nloading = Lade\nsaving = Sichere\n[main menu]\nitem3 = ALT\n");
  test::WriteFileBytes(dir / "Mod/Languages/deutsch.ini", "[Messages]\nSaving = Speichere\n");
  PathManager.AddPath(dir / "Base");
  PathManager.AddPath(dir / "Mod");
  TLanguage lang;
  lang.LoadLanguage("English", 0);
  lang.LoadLanguage("Deutsch", 1);
  EXPECT_EQ(lang.MsgPaused, "Base pause");
  EXPECT_EQ(lang.MsgLoading, "Lade");
  EXPECT_EQ(lang.MsgSaving, "Speichere");
  EXPECT_EQ(lang.MainMenuItems[2], "ALT");
  EXPECT_EQ(lang.MsgDemo, "DEMO");

  // Even when no file is found, pass 1 still runs over the built-in names and gives them their
  // folder and extension.
  TLanguage missing;
  missing.LoadLanguage("Klingon", 1);
  EXPECT_EQ(missing.MsgLoading, "Loading");
  EXPECT_EQ(missing.HelpTexts[0], "Text/menu.txt");
}

// A key without a value counts as missing for a number but as a real empty text for a string. The
// lists have fixed sizes, 256 keys and 41 buttons, so keys[256] and buttons[41] lie one past the
// end and must be ignored. Numbers may be hexadecimal: $1F is 1 * 16 + 15 = 31.
TEST_F(LanguageTest, PresentKeysOverrideMissingKeysKeep) {
  Ref<TLanguage> lang = Choose("[menus]\narrows_x = 7\narrows_t = Pfeile\n",
                               "[menus]\narrows_x =\narrows_t =\nenter_x = text\nenter_y = $1F\n"
                               "[keys]\nkeys[32] = Leer\nkeys[255] = Letzte\nkeys[256] = none\n"
                               "[buttons]\nbuttons[25] = Knopf 1\nbuttons[41] = none\n"
                               "[messages]\nrestart_at_checkpint = Neu\n");
  EXPECT_EQ(lang->MenuArrowsX, 7) << "an empty number keeps what the default file set";
  EXPECT_EQ(lang->MenuArrows, "") << "an empty text is a text";
  EXPECT_EQ(lang->MenuEnterX, 0);
  EXPECT_EQ(lang->MenuEnterY, 31);
  // The key in the file is restart_at_checkpint, and its spelling is part of the file format.
  EXPECT_EQ(lang->MsgRestartAtCheckpoint, "Neu");
  ASSERT_EQ(lang->KeyNames.size(), 256u);
  EXPECT_EQ(lang->KeyNames[32], "Leer");
  EXPECT_EQ(lang->KeyNames[255], "Letzte");
  EXPECT_EQ(lang->KeyNames[186], "\xDC") << "the built-in name stays where the file has none";
  ASSERT_EQ(lang->ButtonNames.size(), 41u);
  EXPECT_EQ(lang->ButtonNames[25], "Knopf 1");
  EXPECT_EQ(lang->ButtonNames[26], "Button 2");
}

// Codes 1 to 255 are accepted, and anything else, a word included, becomes 89, the code of Y. Each
// case gets a fresh object because an earlier value would carry over.
TEST_F(LanguageTest, YesKeyOutsideTheKeyCodesFallsBackToY) {
  struct Case {
    const char* value;
    int32_t key;
  } cases[] = {{"78", 78}, {"1", 1}, {"255", 255}, {"0", 89}, {"256", 89}, {"-1", 89}, {"Z", 89}, {"$7FFFFFFF", 89}};
  for (const auto& c : cases) {
    TLanguage lang;
    lang._ReadLanguage(*Ini(std::string("[keys]\nYesKey = ") + c.value + "\n"), 1);
    EXPECT_EQ(lang.YesKey, c.key) << c.value;
  }
  Ref<TLanguage> kept = Choose("[keys]\nyeskey = 74\n", "[keys]\nyeskey =\n");
  EXPECT_EQ(kept->YesKey, 74);
}

// This name gets its folder in either pass, so a value inherited from pass 0 would be wrapped a
// second time. Each pass starts again from the fixed default instead, which is why foo from the
// default file is lost.
TEST_F(LanguageTest, PressImageIsAlwaysUnderGraphicsAndNeverInherits) {
  EXPECT_EQ(Choose("[status window]\npress_image = foo\n", "")->StatusPressImage, "Graphics/status_presskey.png");
  EXPECT_EQ(Choose("", "[status window]\npress_image = foo\n")->StatusPressImage, "Graphics/foo.png");
  TLanguage once;
  once._ReadLanguage(*Ini("[status window]\npress_image = foo\n"), 0);
  EXPECT_EQ(once.StatusPressImage, "Graphics/foo.png") << "wrapped whatever the path flag";
}

// A missing key and an empty one differ: the first gives the fixed picture, the second none at
// all. The default file's names are not carried over in either case.
TEST_F(LanguageTest, HelpImagesComeFromTheChosenFileOrTheFixedDefault) {
  const std::string def = "[text files]\ntext_bottom_image = unten\ntext_background_image = hinten\n";
  Ref<TLanguage> lang = Choose(def, "");
  EXPECT_EQ(lang->TextBottomImage, "Graphics/Help/help_border_bottom.png");
  EXPECT_EQ(lang->TextBackgroundImage, "Graphics/Help/help_background.png");
  lang = Choose(def, "[text files]\ntext_bottom_image = bas\ntext_background_image =\n");
  EXPECT_EQ(lang->TextBottomImage, "Graphics/Help/bas.png");
  EXPECT_EQ(lang->TextBackgroundImage, "") << "an empty name means no background";
}

// Pass 1 wraps the value a field ends up with, whether it was just read or kept from pass 0. That
// is how the bare "hilfe" becomes "Text/hilfe.txt".
TEST_F(LanguageTest, FileNamesOfTheDefaultPassGetTheirPathOnceInTheChosenPass) {
  TLanguage lang;
  lang._ReadLanguage(*Ini("[text files]\nhelp_file_0 = hilfe\nvictory = ende\nhelp_menu_image = bild\n"), 0);
  EXPECT_EQ(lang.HelpTexts[0], "hilfe");
  EXPECT_EQ(lang.EndText, "ende");
  lang._ReadLanguage(*Ini("[text files]\nscroller = lauf\nhelp_file_1 =\n"), 1);
  EXPECT_EQ(lang.HelpTexts[0], "Text/hilfe.txt");
  EXPECT_EQ(lang.HelpTexts[1], "") << "an empty name stays empty";
  EXPECT_EQ(lang.EndText, "Text/ende.txt");
  EXPECT_EQ(lang.ScrollerText, "Text/lauf.txt");
  EXPECT_EQ(lang.HelpMenuImage, "Graphics/bild.png");
}

// The count decides the length of the list before the names matter: with 3, help_file_4 has no
// slot. With 8, index 6 has neither a built-in nor a read name and stays empty, so it is not
// wrapped. The count is a byte, so 258 becomes 258 - 256 = 2.
TEST_F(LanguageTest, HelpMenuItemsResizesTheHelpTexts) {
  Ref<TLanguage> three = Choose("", "[text files]\nhelp_menu_items = 3\nhelp_file_4 = ignored\n");
  EXPECT_EQ(three->HelpMenuItems, 3);
  EXPECT_EQ(three->HelpTexts,
            (std::vector<std::string>{"Text/menu.txt", "Text/game.txt", "Text/story.txt"}));

  Ref<TLanguage> eight = Choose("[text files]\nhelp_menu_items = 8\nhelp_file_7 = extra\n", "");
  ASSERT_EQ(eight->HelpTexts.size(), 8u);
  EXPECT_EQ(eight->HelpTexts[5], "Text/help.txt");
  EXPECT_EQ(eight->HelpTexts[6], "");
  EXPECT_EQ(eight->HelpTexts[7], "Text/extra.txt");

  EXPECT_EQ(Choose("", "[text files]\nhelp_menu_items = 258\n")->HelpTexts.size(), 2u) << "a byte keeps 8 bits";
}

TEST_F(LanguageTest, TokensTitleIsCentredFromTheValuesJustRead) {
  // The title is centred over the box: x + 1 + (cells * 8 - letters * 7) / 2. With the default x
  // of 15 and 8 cells, "AB" gives 15 + 1 + (64 - 14) / 2 = 41.
  EXPECT_EQ(Choose("", "[status window]\ntokens_title = AB\n")->StatusTokensTitleX, 41);
  // A title wider than its box moves left of it. Nine letters take 63 pixels against 16, and -47 /
  // 2 rounds toward zero to -23, so the result is 78.
  EXPECT_EQ(Choose("", "[status window]\ntokens_x = 100\ntokens_w = 2\ntokens_title = LONGTITLE\n")
                ->StatusTokensTitleX,
            100 + 1 + (16 - 63) / 2);
  // A position set only in the default language's file does not survive the chosen pass.
  EXPECT_EQ(Choose("[status window]\ntokens_title_x = 5\n", "")->StatusTokensTitleX, 27);
  EXPECT_EQ(Choose("", "[status window]\ntokens_title_x = 5\n")->StatusTokensTitleX, 5);

  // The constructor centres the title too, using the text from the constants.
  TGlobalConsts consts;
  consts.STAT_TOKENS_TITLE = "GEMS";
  TLanguage lang(consts);
  EXPECT_EQ(lang.StatusTokensTitle, "GEMS");
  EXPECT_EQ(lang.StatusTokensTitleX, 15 + 1 + (64 - 28) / 2);
}

TEST_F(LanguageTest, StatusBoxesReadEveryKey) {
  Ref<TLanguage> lang = Choose("", "[status window]\nskill1 = Leicht\nlocation_w = 300\nlocation_h = 30\n"
                                   "skill_title_y = 1\nscore_w = 300\nscore_title_x = 9\ndrops_title = TROPFEN\n"
                                   "press_image_x = 2\npress_image_y = 3\n");
  EXPECT_EQ(lang->SkillEasy, "Leicht");
  EXPECT_EQ(lang->SkillNormal, "Normal");
  EXPECT_EQ(lang->StatusLocationW, 300) << "a pixel width is a full integer";
  EXPECT_EQ(lang->StatusLocationH, 30);
  EXPECT_EQ(lang->StatusSkillTitleY, 1);
  EXPECT_EQ(lang->StatusScoreW, 44) << "a cell count is a byte";
  EXPECT_EQ(lang->StatusScoreTitleX, 9);
  EXPECT_EQ(lang->StatusDropsTitle, "TROPFEN");
  EXPECT_EQ(lang->StatusPressImageX, 2);
  EXPECT_EQ(lang->StatusPressImageY, 3);
}

// Only the title has this fallback. The numbered items of the two sections fill separate lists, so
// both sections can be in use at once.
TEST_F(LanguageTest, ControlsTitleFromTheNewSectionElseTheOldOne) {
  EXPECT_EQ(Choose("", "[controls menu]\ntitle = Alt\n")->ControlsMenuTitle, "Alt");
  Ref<TLanguage> both = Choose("", "[controls menu]\ntitle = Alt\nitem10 = Abbruch\nkeytitle = Tasten\n"
                                   "[new controls menu]\ntitle = Neu\nitem6 = TOTZONE:\n");
  EXPECT_EQ(both->ControlsMenuTitle, "Neu");
  EXPECT_EQ(both->ControlsItems[9], "Abbruch");
  EXPECT_EQ(both->ControlsMenuItems[5], "TOTZONE:");
  EXPECT_EQ(both->KeyboardControlsTitle, "Tasten");
  // The minigame names are not in the file.
  EXPECT_EQ(Choose("", "[minigames menu]\ntitle = Spiele\nitem1 = X\n")->MinigamesMenuItems[0], "RALLY DUEL");
}

// LVL_MAXLVL is the highest level number, not a count: 2 means levels 0, 1 and 2, and
// title_level_3 is ignored. Unlike menu items, levels count from 0 in the file.
TEST_F(LanguageTest, LevelTextsFollowTheGameConstants) {
  TGlobalConsts consts;
  consts.LVL_MAXLVL = 2;
  consts.LVL_NAMES = {"Cave", "Hill", "Sky"};
  consts.LVL_MESSAGES = {"", "Up we go", ""};
  consts.LVL_WORLDMAP_TITLE = "Land";
  Ref<TLanguage> lang =
      Choose("[levels]\ntitle_level_0 = H\xF6hle\n",
             "[levels]\ntitle_level_2 = Himmel\ntitle_level_3 = none\nworldmap_message = Hallo\n", consts);
  EXPECT_EQ(lang->LevelTitles, (std::vector<std::string>{"H\xF6hle", "Hill", "Himmel"}));
  EXPECT_EQ(lang->LevelMessages[1], "Up we go");
  EXPECT_EQ(lang->WorldmapTitle, "Land");
  EXPECT_EQ(lang->WorldmapMessage, "Hallo");
  EXPECT_TRUE(TLanguage().LevelTitles.empty()) << "no numbered levels by default";
}

// Only exactly 1 wraps a name; 2 acts like 0.
TEST_F(LanguageTest, MakePathWrapsOnlyNamesInTheSecondPass) {
  TLanguage lang;
  EXPECT_EQ(lang.MakePath("Text/", "a", ".txt", 1), "Text/a.txt");
  EXPECT_EQ(lang.MakePath("Text/", "a", ".txt", 0), "a");
  EXPECT_EQ(lang.MakePath("Text/", "", ".txt", 1), "");
  EXPECT_EQ(lang.MakePath("Text/", "a", ".txt", 2), "a");
}

// The suffix goes before the extension, and a dot counts only in the last part of the path, so
// "a.b/c" has no extension. An empty LangID still adds the underscore.
TEST_F(LanguageTest, LocalizedFileNameLeavesOutEmptyParts) {
  struct Case {
    const char* id;
    const char* path;
    const char* result;
  } cases[] = {
      {"de", "Graphics/title.png", "Graphics/title_de.png"},
      {"fr", "Text/help.txt", "Text/help_fr.txt"},
      {"", "Text/help.txt", "Text/help_.txt"},
      {"de", "title", "title_de"},
      {"de", "title.png", "title_de.png"},
      {"de", "Graphics/title", "Graphics/title_de"},
      {"de", "a.b/c", "a.b/c_de"},
      {"de", "/abs/x.ogg", "/abs/x_de.ogg"},
  };
  for (const auto& c : cases) {
    TLanguage lang;
    lang.LangID = c.id;
    EXPECT_EQ(lang.GetLocalizedFileName(c.path), c.result) << c.path;
  }
}

TEST_F(LanguageTest, ScriptsReachFieldsAndMethodsByName) {
  // The types have to be registered before ForName can find one. Type and method names are then
  // matched in any case.
  RegisterCoreTypes();
  const TTypeId* type = TTypeId::ForName("tlanguage");
  ASSERT_TRUE(type);
  Ref<TObject> lang = type->NewObject();
  ASSERT_TRUE(lang);
  EXPECT_EQ(type->FindField("MsgPaused")->GetText(*lang), "PAUSED");
  EXPECT_EQ(type->FindField("YesKey")->Kind(), FieldKind::Int);
  EXPECT_EQ(type->FindField("HelpMenuItems")->Kind(), FieldKind::Byte);
  EXPECT_EQ(type->FindField("StatusScoreW")->Kind(), FieldKind::Byte);
  EXPECT_EQ(type->FindField("StatusLocationW")->Kind(), FieldKind::Int);
  EXPECT_EQ(type->FindField("KeyNames")->ValueType().ArrayDepth, 1);

  // Fields follow the declaration order, group by group.
  const char* order[] = {"LangID", "KeyNames", "YesKey", "ButtonNames", "MenuEscQuit", "MsgIni", "MsgQuicksave",
                         "SkillHard", "StatusLocationX", "StatusTokensTitleY", "StatusPressImageY", "MainMenuTitle",
                         "MinigamesMenuItems", "RallyDuelWin", "ZuvovADezivLoseAll", "LevelTitles", "WorldmapMessage",
                         "HelpMenuImage", "HelpTexts", "ScrollerText", "ErrorFileNotReadable", "ErrorNoPlayer"};
  const auto& fields = type->Fields();
  auto at = [&](const std::string& name) {
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i]->Name() == name) return int(i);
    return -1;
  };
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
  // A name that isn't found has position -1. The loop above catches that for each entry but the
  // first, and this line closes the gap.
  EXPECT_GE(at("LangID"), 0);

  const char* methods[] = {"GetLocalizedFileName", "MakePath", "LoadLanguage"};
  ASSERT_EQ(type->Methods().size(), std::size(methods));
  for (size_t i = 0; i < std::size(methods); ++i) EXPECT_EQ(type->Methods()[i]->Name(), methods[i]);

  type->FindField("LangID")->SetText(*lang, "de");
  const TValue title[] = {TValue::OfText("title")};
  EXPECT_EQ(type->FindMethod("getlocalizedfilename")->Invoke(*lang, title).AsText(), "title_de");
  const TValue path[] = {TValue::OfText("Text/"), TValue::OfText("a"), TValue::OfText(".txt"), TValue::OfLong(1)};
  EXPECT_EQ(type->FindMethod("MakePath")->Invoke(*lang, path).AsText(), "Text/a.txt");

  test::TTempDir dir;
  test::WriteFileBytes(dir / "Languages/Deutsch.ini", "[messages]\npaused = PAUSE\n");
  PathManager.AddPath(dir.Path());
  const TValue load[] = {TValue::OfText("Deutsch"), TValue::OfLong(1)};
  type->FindMethod("LoadLanguage")->Invoke(*lang, load);
  EXPECT_EQ(type->FindField("MsgPaused")->GetText(*lang), "PAUSE");
  // The new object held the bare name from its constructor; the scripted call with pass 1 has
  // wrapped it.
  EXPECT_EQ(type->FindField("EndText")->GetText(*lang), "Text/finale.txt");
}

}  // namespace
}  // namespace mx
