#include "core/settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/log.h"
#include "platform/display_modes.h"
#include "support/test_support.h"

namespace mx {
namespace {

using Args = std::vector<std::string>;

struct TRun {
  int Code = -1;  // -1: the program went on
  std::string Out, Err;
};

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
  run.Out = capture.Out;
  run.Err = capture.Err;
  SetAppArgs("", {});
  return run;
}

TEST(CommandLine, HelpIsTheFixedTextAndEndsWithSuccess) {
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
  SetGraphicsModesOverride(std::vector<TGraphicsMode>{{1024, 768, 32, 60}, {640, 480, 16, 75}});
  TSettings s;
  TRun run = Parse(s, {"LISTMODES"});
  SetGraphicsModesOverride(std::nullopt);
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, "Graphics modes available (WIDTH, HEIGHT, BPP, HZ):\n1024,768,32,60\n640,480,16,75\n");
}

TEST(CommandLine, UnknownSwitchNamesItOnStandardErrorAndFails) {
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
    s.LanguageFile = "Before";
    TRun run = Parse(s, c.Line);
    EXPECT_EQ(run.Code, -1) << c.Line[0];
    EXPECT_EQ(run.Err, "") << c.Line[0];
    c.Check(s);
  }
}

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
  EXPECT_EQ(s.KeyUnique(38), 1);
  s.UpKey = 38;
  EXPECT_EQ(s.KeyUnique(38), 1);
  s.JumpKey2 = 38;
  EXPECT_EQ(s.KeyUnique(38), 0);
  s.AbortButton2 = 26;
  EXPECT_EQ(s.ButtonUnique(26), 1);
  s.PogoButton = 26;
  EXPECT_EQ(s.ButtonUnique(26), 0);
  EXPECT_EQ(s.ButtonUnique(25), 1);
}

}  // namespace
}  // namespace mx
