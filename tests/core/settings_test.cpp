/*
 * Checks how TSettings gathers its values from built-in defaults, the user's ini file and the
 * command line, and how it saves them again. Parse and Load set the program arguments, run one
 * TSettings method with the output captured, turn an end of the program into a result code, and
 * clear the arguments again. Arguments, GlobalConsts, PathManager and the list of display modes
 * are shared by the whole process, so whatever a test changes there must be put back. Most tests
 * run a table of cases, with a new TSettings for each row.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/core_types.h"
#include "core/global_consts.h"
#include "core/log.h"
#include "core/path_manager.h"
#include "platform/display_modes.h"
#include "platform/type_id.h"
#include "support/test_support.h"

namespace mx {
namespace {

using Args = std::vector<std::string>;

// Parse fills all three members. Load sets Code alone, so Out and Err stay empty there whatever
// was printed.
struct TRun {
  int Code = -1;  // -1: the program went on
  std::string Out, Err;
};

// ParseParameters takes no arguments itself and reads what SetAppArgs stored, so that call has to
// come first. While ends is in scope, a switch that ends the program arrives here as a ProgramEnd
// exception and the test process lives on.
TRun Parse(TSettings& s, const Args& args, const std::string& file = "/usr/games/marnovex") {
  SetAppArgs(file, args);
  TRun run;
  test::TCapture capture;
  test::TEndThrows ends;
  try {
    s.ParseParameters();
  } catch (const ProgramEnd& e) {
    run.Code = e.Code;
  }
  // Copied while capture is still in scope, since the run outlives it.
  run.Out = capture.Out;
  run.Err = capture.Err;
  SetAppArgs("", {});
  return run;
}

TEST(CommandLine, HelpIsTheFixedTextAndEndsWithSuccess) {
  // The unknown -bogus behind the help switch would end the run with an error, so code 0 and an
  // empty Err show that parsing stops at the help switch. The space and the extension in the
  // program path leave no trace in the text.
  for (const char* arg : {"-?", "/HELP", "?"}) {
    TSettings s;
    TRun run = Parse(s, {"-nolimit", arg, "-bogus"}, "/opt/Game Dir/Marnovex.bin");
    EXPECT_EQ(run.Code, 0) << arg;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out,
              "\n"
              "MARNOVEX - Kommandozeilenparameter:\n"
              "\n"
              "MARNOVEX [/W(IDTH) <x>] [/H(EIGHT) <x>] [/BPP <x>] [/HZ <x>] [/LM] [/NOLOG] [/?]\n"
              "\n"
              "  /W(IDTH)  <x> - Legt die horizontale Aufloesung auf <x> Pixel fest.\n"
              "                  (Standardwert: 640)\n"
              "  /H(EIGHT) <x> - Legt die vertikale Aufloesung auf <x> Pixel fest.\n"
              "                  (Standardwert: 480)\n"
              "\n"
              "  /BPP <x> - Legt die Farbtiefe auf <x> Bit fest. 0 erzwingt Fenstermodus\n"
              "             (Standardwert: 32)\n"
              "  /HZ  <x> - Legt Bildrate auf <x> Hz fest. Beeinflusst Spielgeschwindigkeit.\n"
              "             (Standardwert: 60)\n"
              "  /LANG <x>      - Setzt Sprache auf <x>\n"
              "  /TESTLEVEL <x> - Startet Level \"<x>.qzm\"\n"
              "  /NOLOG         - Programm erstellt keine Log-Datei\n"
              "  /NOLIMIT       - Frame-Limiter wird deaktiviert.\n"
              "  /LM            - Listet unterstuetzte Grafikmodi auf.\n"
              "  /MAPEDIT       - Startet den Level-Editor.\n"
              "  /TED           - Started den Tileset Editor\n"
              "  /?             - Zeigt diesen Hilfetext an.\n");
  }
}

TEST(CommandLine, ModeListEndsWithSuccess) {
  // Fixed modes make the expected list independent of the machine's display. The override is
  // process-wide and is taken back before the checks.
  SetGraphicsModesOverride(std::vector<TGraphicsMode>{{1024, 768, 32, 60}, {640, 480, 16, 75}});
  TSettings s;
  TRun run = Parse(s, {"LISTMODES"});
  SetGraphicsModesOverride(std::nullopt);
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, "Graphics modes available (WIDTH, HEIGHT, BPP, HZ):\n1024,768,32,60\n640,480,16,75\n");
}

TEST(CommandLine, UnknownSwitchNamesItOnStandardErrorAndFails) {
  // Shown is the argument after trimming, removal of one leading switch sign and lower-casing: "
  // -Foo " becomes "foo", while "--nolog" becomes "-nolog" and so misses the nolog switch. A lone
  // "/" leaves an empty name. The "-?" that follows in each run prints no help, because the first
  // unknown switch has already ended the program.
  struct Case {
    const char* Arg;
    const char* Shown;
  } cases[] = {{" -Foo ", "foo"}, {"--nolog", "-nolog"}, {"log=some", "log=some"}, {"/", ""}};
  for (const Case& c : cases) {
    TSettings s;
    TRun run = Parse(s, {"-xmas", c.Arg, "-?"});
    EXPECT_GT(run.Code, 0) << c.Arg;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, std::string("Unbekannter Parameter: \"") + c.Shown +
                           "\" Verwenden Sie \"/?\" um mehr zu erfahren.\n");
  }
}

TEST(CommandLine, SwitchesAndValues) {
  // Each line must be parsed to its end. A switch that takes a value swallows the next argument
  // even if that looks like a switch, so "\width -1" stores -1 and "-lang -xmas" leaves xmasmode
  // at 0. Numbers may be hexadecimal with a $ (" $10 " gives 16) or have letters behind them
  // ("75hz" gives 75). Of several mode switches the last one wins.
  struct Case {
    Args Line;
    std::function<void(const TSettings&)> Check;
  } cases[] = {
      {{"-W", "800", "/h", "600"}, [](auto& s) { EXPECT_EQ(s.Width, 800); EXPECT_EQ(s.Height, 600); }},
      {{"+bpp", " $10 ", "*HZ", "75hz", "\\width", "-1"},
       [](auto& s) { EXPECT_EQ(s.Bits, 16); EXPECT_EQ(s.Hz, 75); EXPECT_EQ(s.Width, -1); }},
      {{"mapedit"}, [](auto& s) { EXPECT_EQ(s.Mode, RUNMODE_MAPEDIT); }},
      {{"-mapedit", "-ted"}, [](auto& s) { EXPECT_EQ(s.Mode, RUNMODE_TILEEDIT); }},
      {{"-textview", "-lua"}, [](auto& s) { EXPECT_EQ(s.Mode, RUNMODE_LUA); }},
      {{"/TypeInfo"}, [](auto& s) { EXPECT_EQ(s.Mode, RUNMODE_TYPEINFO); }},
      {{"-lang"}, [](auto& s) { EXPECT_EQ(s.LanguageFile, "Before"); }},
      {{"-lang", "-xmas"}, [](auto& s) { EXPECT_EQ(s.LanguageFile, "-xmas"); EXPECT_EQ(s.xmasmode, 0); }},
      {{"-Language", "German"}, [](auto& s) { EXPECT_EQ(s.LanguageFile, "german"); }},
      {{"-nolimit", "-skipintro", "XMAS"},
       [](auto& s) { EXPECT_EQ(s.MaxFrames, -1); EXPECT_EQ(s.skipintro, 1); EXPECT_EQ(s.xmasmode, 1); }},
      {{"-testlevel", "Level01"}, [](auto& s) { EXPECT_EQ(s.levelname, "level01"); }},
      // a file name keeps its letters, since the file system tells cases apart
      {{"-f", " Texts/ReadMe.TXT "}, [](auto& s) { EXPECT_EQ(s.textfile, "Texts/ReadMe.TXT"); }},
      {{"/file", "-?"}, [](auto& s) { EXPECT_EQ(s.textfile, "-?"); }},
      // the path switches' values are skipped, whatever they look like
      {{"-userpath", "mapedit", "-addpath", "-?", "log=ALL", "/dumpini"},
       [](auto& s) { EXPECT_EQ(s.Mode, RUNMODE_GAME); }},
  };
  for (const Case& c : cases) {
    TSettings s;
    // A starting value that no switch sets, so the row with a bare "-lang" can show that a missing
    // value leaves the old name in place.
    s.LanguageFile = "Before";
    TRun run = Parse(s, c.Line);
    EXPECT_EQ(run.Code, -1) << c.Line[0];
    EXPECT_EQ(run.Err, "") << c.Line[0];
    c.Check(s);
  }
}

// The child exits with 0 if LogEnabled() is false after parsing, and the test passes on just that
// status.
TEST(CommandLine, NologTurnsTheLogOff) {
  // Disabling lasts for the whole program, so it happens in a child process of its own.
  EXPECT_EXIT(
      {
        TSettings s;
        Parse(s, {"/NoLog"});
        std::exit(LogEnabled() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Bindings, UniqueCountsPlainEquality) {
  TSettings s;
  EXPECT_EQ(s.KeyUnique(0), 0);  // sixteen empty bindings
  // The result is 1 for no holder as well as for one, and turns 0 from the second holder on. A
  // binding that already holds the asked key therefore still counts as unique.
  EXPECT_EQ(s.KeyUnique(38), 1);
  s.UpKey = 38;
  EXPECT_EQ(s.KeyUnique(38), 1);
  s.JumpKey2 = 38;
  EXPECT_EQ(s.KeyUnique(38), 0);
  // First and second bindings are compared together: 26 in AbortButton2 clashes with 26 in
  // PogoButton.
  s.AbortButton2 = 26;
  EXPECT_EQ(s.ButtonUnique(26), 1);
  s.PogoButton = 26;
  EXPECT_EQ(s.ButtonUnique(26), 0);
  EXPECT_EQ(s.ButtonUnique(25), 1);
}

// Settings read from and written to a user folder of their own, with the built-in game constants.
class SettingsFileTest : public ::testing::Test {
protected:
  // Runs before each test. The user path is set after the reset so that zolt.ini is looked for in
  // the temporary folder, and new constants undo what an earlier test wrote into the shared ones.
  void SetUp() override {
    ResetPathManager();
    PathManager.SetUserPath(dir.Path());
    GlobalConsts = New<TGlobalConsts>();
  }
  // Runs before the fixture's members are destroyed, so the path manager has let go of the folder
  // by the time dir goes away.
  void TearDown() override {
    ResetPathManager();
    GlobalConsts = New<TGlobalConsts>();
  }
  // Runs LoadSettings, which applies the given switches on top of the ini file. The capture just
  // keeps messages off the console, as nothing is copied from it.
  TRun Load(TSettings& s, const Args& args = {}) {
    SetAppArgs("marnovex", args);
    TRun run;
    test::TCapture capture;
    test::TEndThrows ends;
    try {
      s.LoadSettings();
    } catch (const ProgramEnd& e) {
      run.Code = e.Code;
    }
    SetAppArgs("", {});
    return run;
  }
  // Has to be called before Load, which reads the file from the user folder.
  void WriteIni(const std::string& text) { test::WriteFileBytes(dir / "zolt.ini", text); }
  test::TTempDir dir;
};

// No zolt.ini is written here, so each value comes from the defaults.
TEST_F(SettingsFileTest, FirstStartTakesTheDefaults) {
  TSettings s;
  Load(s);
  EXPECT_EQ(s.DriverName, "D3D7");
  EXPECT_EQ(std::vector<int>({s.Width, s.Height, s.Bits, s.Hz, s.Windowed, s.MaxFrames, s.IntScale, s.KeepRatio}),
            std::vector<int>({640, 480, 32, 60, 1, 60, 0, 0}));
  EXPECT_FLOAT_EQ(s.MusicVol, 0.2f);
  EXPECT_FLOAT_EQ(s.SoundVol, 1.0f);
  EXPECT_EQ(s.SoundChannels, 3);
  EXPECT_EQ(s.MusicChannels, 1);
  std::vector<int> keys, buttons;
  // The fields are pointers to members and are read in array order, so the lists below fix the
  // order of the arrays as well as the values: eight first keys, then eight second ones. Buttons
  // 25 and 26 each occur twice by default, 25 for jump and select, 26 for pogo and abort.
  for (auto f : TSettings::KEY_FIELDS) keys.push_back(s.*f);
  for (auto f : TSettings::BUTTON_FIELDS) buttons.push_back(s.*f);
  EXPECT_EQ(keys, std::vector<int>({38, 40, 37, 39, 162, 164, 32, 13, 0, 0, 0, 0, 163, 165, 0, 0}));
  EXPECT_EQ(buttons, std::vector<int>({4, 3, 2, 1, 25, 26, 27, 0, 25, 26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.JoyEnabled, 1);
  EXPECT_FLOAT_EQ(s.JoyDeadzone, 0.125f);
  EXPECT_EQ(s.JoyDriver, "");
  EXPECT_EQ(s.HudEnabled, 1);
  EXPECT_EQ(s.RecordDemo, 1);
  EXPECT_EQ(s.LanguageFile, "English");
  EXPECT_EQ(s.KeyUnique(38), 1);

  // a game's own defaults take the place of the built-in ones
  GlobalConsts->DEF_GWIDTH = 800;
  GlobalConsts->DEF_LANGUAGE = "Deutsch";
  TSettings game;
  Load(game);
  EXPECT_EQ(game.Width, 800);
  EXPECT_EQ(game.LanguageFile, "Deutsch");
}

// Width 800 from the command line is saved over the 1024 in the file. The [Mine] section is gone
// afterwards, since saving writes the known settings anew instead of merging.
TEST_F(SettingsFileTest, SavedFileIsSortedPaddedAndHasNoFrameLimit) {
  WriteIni("[graphics]\nwidth=1024\nmax_fps=30\n[Mine]\nkept=no\n");
  TSettings s;
  Load(s, {"-W", "800", "/h", "600", "-nolimit", "-mapedit"});
  EXPECT_EQ(s.MaxFrames, -1);
  s.JoyDriver = "Pad";
  // Key names are padded to the longest one of their section, so WIDTH gets 12 extra blanks to
  // match the 17 characters of KEEP ASPECT RATIO. Floats are written with nine significant digits,
  // enough to read the same 32-bit value back: 0.2f appears as 0.200000003.
  ASSERT_TRUE(s.SaveSettings());
  EXPECT_EQ(test::ReadFileBytes(dir / "zolt.ini"),
            "[CONTROLS]\r\n"
            "DOWN    = 40\r\nDOWN2   = 0\r\nFIRE    = 32\r\nFIRE2   = 0\r\nJUMP    = 162\r\nJUMP2   = 163\r\n"
            "LEFT    = 37\r\nLEFT2   = 0\r\nPOGO    = 164\r\nPOGO2   = 165\r\nRIGHT   = 39\r\nRIGHT2  = 0\r\n"
            "STATUS  = 13\r\nSTATUS2 = 0\r\nUP      = 38\r\nUP2     = 0\r\n\r\n"
            "[GRAPHICS]\r\n"
            "BPP               = 32\r\nDRIVER            = D3D7\r\nHEIGHT            = 600\r\n"
            "HZ                = 60\r\nINTEGER SCALING   = 0\r\nKEEP ASPECT RATIO = 0\r\n"
            "WIDTH             = 800\r\nWINDOWED          = 1\r\n\r\n"
            "[INTERFACE]\r\nHUD ENABLED = 1\r\n\r\n"
            "[JOYSTICK]\r\n"
            "ABORT    = 26\r\nABORT2   = 0\r\nAXIS     = 0\r\nBUTTONS  = 0\r\nDEADZONE = 0.125000000\r\n"
            "DOWN     = 3\r\nDOWN2    = 0\r\nENABLED  = 1\r\nFIRE     = 27\r\nFIRE2    = 0\r\n"
            "JUMP     = 25\r\nJUMP2    = 0\r\nLEFT     = 2\r\nLEFT2    = 0\r\nNAME     = Pad\r\n"
            "POGO     = 26\r\nPOGO2    = 0\r\nRIGHT    = 1\r\nRIGHT2   = 0\r\nSELECT   = 25\r\n"
            "SELECT2  = 0\r\nSTATUS   = 0\r\nSTATUS2  = 0\r\nUP       = 4\r\nUP2      = 0\r\n\r\n"
            "[LANGUAGE]\r\nNAME = English\r\n\r\n"
            "[MISC]\r\nRECORD DEMO = 1\r\n\r\n"
            "[SOUND]\r\n"
            "MUSIC_CHANNELS = 1\r\nMUSIC_VOLUME   = 0.200000003\r\nSOUND_CHANNELS = 3\r\n"
            "SOUND_VOLUME   = 1.00000000\r\n\r\n");
  TSettings again;
  Load(again);
  EXPECT_EQ(again.Width, 800);
  // Neither the 30 from the old file nor the -1 from -nolimit was saved, so the default is back.
  // The -mapedit switch was valid for its own run in the same way.
  EXPECT_EQ(again.MaxFrames, 60);
  EXPECT_EQ(again.Mode, RUNMODE_GAME);
  EXPECT_EQ(again.JoyDriver, "Pad");
}

TEST_F(SettingsFileTest, ValuesThatWouldBreakLaterCodeFallBack) {
  // Ranges at their edges: keys go from 0 to 255, so 255 stays and 256 falls back to that key's
  // own default, 163 for jump2. Buttons go up to 40. A frame limit must be positive or exactly -1.
  // Zero sound channels become 1, not the default 3. Flags keep the low byte alone, so 256 reads
  // as 0 and 257 as 1. A string that is present but empty stays empty and does not take the
  // default.
  struct Case {
    const char* Ini;
    std::function<void(const TSettings&)> Check;
  } cases[] = {
      {"[graphics]\nmax_fps = abc", [](auto& s) { EXPECT_EQ(s.MaxFrames, 60); }},
      {"[graphics]\nmax_fps = 0", [](auto& s) { EXPECT_EQ(s.MaxFrames, 60); }},
      {"[graphics]\nmax_fps = -7", [](auto& s) { EXPECT_EQ(s.MaxFrames, 60); }},
      {"[graphics]\nmax_fps = -1", [](auto& s) { EXPECT_EQ(s.MaxFrames, -1); }},
      {"[graphics]\nmax_fps = 144", [](auto& s) { EXPECT_EQ(s.MaxFrames, 144); }},
      {"[graphics]\nwidth = 0\nheight = -480", [](auto& s) { EXPECT_EQ(s.Width, 640); EXPECT_EQ(s.Height, 480); }},
      {"[controls]\nup = 999\njump2 = 256\nfire = -3\ndown = 255\nleft = 0",
       [](auto& s) {
         EXPECT_EQ(s.UpKey, 38);
         EXPECT_EQ(s.JumpKey2, 163);
         EXPECT_EQ(s.FireKey, 32);
         EXPECT_EQ(s.DownKey, 255);
         EXPECT_EQ(s.LeftKey, 0);
       }},
      {"[joystick]\nfire = 41\nabort2 = -1\nselect = 40",
       [](auto& s) { EXPECT_EQ(s.FireButton, 27); EXPECT_EQ(s.AbortButton2, 0); EXPECT_EQ(s.SelectButton, 40); }},
      {"[sound]\nsound_channels = 0\nmusic_channels = x\nmusic_volume = 3.5",
       [](auto& s) { EXPECT_EQ(s.SoundChannels, 1); EXPECT_EQ(s.MusicChannels, 1); EXPECT_FLOAT_EQ(s.MusicVol, 3.5f); }},
      {"[interface]\nhud enabled = 256\n[misc]\nrecord demo = 257\n[joystick]\nenabled = 0",
       [](auto& s) { EXPECT_EQ(s.HudEnabled, 0); EXPECT_EQ(s.RecordDemo, 1); EXPECT_EQ(s.JoyEnabled, 0); }},
      {"[graphics]\ndriver =\n[language]\nname =", [](auto& s) { EXPECT_EQ(s.DriverName, ""); EXPECT_EQ(s.LanguageFile, ""); }},
  };
  for (const Case& c : cases) {
    WriteIni(c.Ini);
    TSettings s;
    Load(s);
    SCOPED_TRACE(c.Ini);
    c.Check(s);
  }
}

// Switches replace just the values they name: hz keeps the 75 from the file.
TEST_F(SettingsFileTest, CommandLineOverridesTheFile) {
  WriteIni("[graphics]\nwidth=1024\nhz=75\n[language]\nname=English\n");
  TSettings s;
  Load(s, {"-w", "800", "-lang", "Deutsch"});
  EXPECT_EQ(s.Width, 800);
  EXPECT_EQ(s.Hz, 75);
  EXPECT_EQ(s.LanguageFile, "deutsch");
}

TEST_F(SettingsFileTest, SaveThatCannotWriteSaysSoAndKeepsWhatIsThere) {
  // Writing a file below zolt.ini makes zolt.ini itself a folder, which can be neither read as
  // settings nor replaced by a file.
  test::WriteFileBytes(dir / "zolt.ini/keep", "x");
  TSettings s;
  Load(s);
  EXPECT_FALSE(s.SaveSettings());
  EXPECT_EQ(test::ReadFileBytes(dir / "zolt.ini/keep"), "x");
}

TEST_F(SettingsFileTest, LanguageIsTheChosenOneOverTheGameDefault) {
  // The German file has no screenshot text on purpose. The English default must fill that gap
  // message by message.
  test::WriteFileBytes(dir / "Data/Languages/English.ini", "[messages]\npaused=Pause (en)\nscreenshot=Shot (en)\n");
  test::WriteFileBytes(dir / "Data/Languages/German.ini", "[messages]\npaused=Pause\n");
  PathManager.AddPath(dir / "Data");
  TSettings s;
  Load(s, {"-lang", "German"});
  ASSERT_TRUE(s.Language);
  EXPECT_EQ(s.LanguageFile, "german");
  // the lower-cased name still finds its file
  EXPECT_EQ(s.Language->MsgPaused, "Pause");
  EXPECT_EQ(s.Language->MsgScreenshot, "Shot (en)");
  // Loading another language directly swaps the texts but leaves the configured name alone.
  s.LoadLanguage("English");
  EXPECT_EQ(s.Language->MsgPaused, "Pause (en)");
  EXPECT_EQ(s.LanguageFile, "german");
}

TEST_F(SettingsFileTest, ScriptsReachTheSettingsByName) {
  // Registration has to come before the lookup by name, which ignores case.
  RegisterCoreTypes();
  const TTypeId* type = TTypeId::ForName("tsettings");
  ASSERT_NE(type, nullptr);
  Ref<TObject> obj = type->NewObject();
  ASSERT_TRUE(obj);
  // SetText converts the text to the type of the field. With 38 in two bindings, the KeyUnique
  // call made through the type information has to return 0.
  ASSERT_TRUE(type->FindField("JumpKey2")->SetText(*obj, "38"));
  ASSERT_TRUE(type->FindField("UpKey")->SetText(*obj, "38"));
  const TValue arg = TValue::OfLong(38, FieldKind::Int);
  EXPECT_EQ(type->FindMethod("KeyUnique")->Invoke(*obj, {&arg, 1}).AsLong(), 0);
  // These pin the last registered field and method, so anything registered behind them changes the
  // expected names.
  EXPECT_EQ(type->Fields().back()->Name(), "Language");
  EXPECT_EQ(type->Methods().back()->Name(), "GetWindowedResolution");
}

TEST_F(SettingsFileTest, WindowedResolution) {
  // The rows rest on the built-in game size of 320 x 240. Each axis has a factor, window size over
  // game size; IntScale rounds it down and KeepRatio uses the smaller one for both axes. So 500 x
  // 480 has factors 1.5625 and 2: rounding gives 320 x 480, the common factor gives 500 x 375, and
  // both together give 320 x 240.
  struct Case {
    int W, H, IntScale, KeepRatio, WantW, WantH;
  } cases[] = {
      {640, 480, 0, 0, 640, 480},  {640, 480, 1, 0, 640, 480},  {640, 480, 0, 1, 640, 480},
      {640, 480, 1, 1, 640, 480},  {500, 480, 1, 0, 320, 480},  {500, 480, 1, 1, 320, 240},
      {500, 480, 0, 0, 500, 480},  {500, 480, 0, 1, 500, 375},  {1000, 700, 1, 1, 640, 480},
      {200, 480, 1, 0, 200, 480},  // a factor below 1 leaves both unchanged
      // sizes whose factor has no exact binary form still come back whole
      {640, 1010, 0, 0, 640, 1010},  {1400, 999, 0, 1, 1332, 999},
  };
  for (const Case& c : cases) {
    TSettings s;
    s.Width = c.W;
    s.Height = c.H;
    s.IntScale = c.IntScale;
    s.KeepRatio = c.KeepRatio;
    int w = 0, h = 0;
    s.GetWindowedResolution(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.WantW, c.WantH)) << c.W << "x" << c.H << " " << c.IntScale << c.KeepRatio;
  }
  // Shows that the factors follow the constants: 1000/400 is 2.5 and 700/300 about 2.33, so both
  // become 2 and the result is 800 x 600. With 320 x 240 it would be 640 x 480.
  GlobalConsts->GR_WIDTH = 400;
  GlobalConsts->GR_HEIGHT = 300;
  TSettings s;
  s.Width = 1000;
  s.Height = 700;
  s.IntScale = s.KeepRatio = 1;
  int w = 0, h = 0;
  s.GetWindowedResolution(w, h);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(800, 600));
}

}  // namespace
}  // namespace mx
