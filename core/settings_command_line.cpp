/*
 * Lays the command line over settings that already hold values, and prints the help text and the
 * display mode list that two of the switches ask for. ParseParameters walks the arguments once: a
 * switch that takes a value is remembered, and the next argument is consumed as that value
 * whatever it looks like. Help, the mode list and an unknown switch end the program on the spot,
 * so arguments behind them are not reached. LoadSettings runs it after the ini values and before
 * the language.
 */
#include <string_view>

#include "core/log.h"
#include "core/path_manager.h"
#include "core/settings.h"
#include "platform/display_modes.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

// The help text is fixed German; it does not follow the settings or the game constants. The
// program's own name opens the synopsis line between the two parts.
constexpr std::string_view HELP_HEAD = "\nMARNOVEX - Kommandozeilenparameter:\n\n";
constexpr std::string_view HELP_SYNOPSIS = " [/W(IDTH) <x>] [/H(EIGHT) <x>] [/BPP <x>] [/HZ <x>] [/LM] [/NOLOG] [/?]\n";
constexpr std::string_view HELP_BODY =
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
    "  /?             - Zeigt diesen Hilfetext an.\n";

// Ends for a failure: scripts calling the program must not see success.
constexpr int EXIT_BAD_ARGUMENT = 1;

// Compares exactly, so callers pass text that is already lower-cased.
bool IsAny(const std::string& s, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (s == n) return true;
  return false;
}

}  // namespace

void ListGraphicsModes() {
  StdOut("Graphics modes available (WIDTH, HEIGHT, BPP, HZ):\n");
  for (const TGraphicsMode& m : GraphicsModes())
    StdOut(IntToText(m.Width) + "," + IntToText(m.Height) + "," + IntToText(m.Depth) + "," + IntToText(m.Hertz) +
           "\n");
}

void PrintCommandLineHelp() {
  StdOut(std::string(HELP_HEAD) + GetExeName() + std::string(HELP_SYNOPSIS) + std::string(HELP_BODY));
}

std::string GetExeName() { return Upper(StripAll(AppFile())); }

void TSettings::ParseParameters() {
  // The switch still waiting for its value, lower-cased and without prefix. When the arguments end
  // first it is dropped, and the field keeps its earlier value.
  std::string pending;
  for (const std::string& arg : AppArgs()) {
    const std::string a = Lower(Trim(arg));
    // Tested before the prefix is stripped, so a value that starts with a slash arrives whole. "/w
    // 800" takes two rounds: the first sets pending to "w", the second sets Width to 800.
    if (!pending.empty()) {
      if (IsAny(pending, {"width", "w"})) Width = TextToInt(a);
      else if (IsAny(pending, {"height", "h"})) Height = TextToInt(a);
      else if (pending == "bpp") Bits = TextToInt(a);
      else if (pending == "hz") Hz = TextToInt(a);
      else if (pending == "testlevel") levelname = a;
      // A file name keeps its case: on a case-keeping file system the lower-cased name may not exist.
      else if (IsAny(pending, {"f", "file"})) textfile = Trim(arg);
      else if (IsAny(pending, {"lang", "language"})) LanguageFile = a;
      // The values of "userpath" and "addpath" match no branch above. They are still consumed
      // here, or the next round would reject them as unknown switches.
      pending.clear();
      continue;
    }
    const std::string s = StripSwitchPrefix(a);
    if (IsAny(s, {"help", "?"})) {
      PrintCommandLineHelp();
      End(0);
    }
    if (IsAny(s, {"lm", "listmodes"})) {
      ListGraphicsModes();
      End(0);
    }
    // The run modes share one field, so the last mode switch wins.
    if (s == "mapedit") Mode = RUNMODE_MAPEDIT;
    else if (s == "ted") Mode = RUNMODE_TILEEDIT;
    else if (s == "textview") Mode = RUNMODE_TEXTVIEW;
    else if (s == "lua") Mode = RUNMODE_LUA;
    else if (s == "typeinfo") Mode = RUNMODE_TYPEINFO;
    else if (s == "nolog") DisableLog();
    else if (s == "xmas") xmasmode = 1;
    else if (s == "skipintro") skipintro = 1;
    else if (s == "nolimit") MaxFrames = -1;
    else if (IsAny(s, {"width", "w", "height", "h", "bpp", "hz", "f", "file", "testlevel", "lang", "language",
                       "userpath", "addpath"}))
      pending = s;
    else if (!IsAny(s, {"log=all", "log=none", "log=errors", "dumpini"})) {
      // The four names in the test above pass without changing anything here; other text, a stray
      // value included, ends the program.
      StdErr("Unbekannter Parameter: \"" + s + "\" Verwenden Sie \"/?\" um mehr zu erfahren.\n");
      End(EXIT_BAD_ARGUMENT);
    }
  }
}

}  // namespace mx
