/*
 * Builds the object that holds the game's constants and publishes it through GlobalConsts. A new
 * object gets its plain values from the member initialisers, then its constructor runs _Read over
 * an empty parser to fill the tables. The factory runs _Read a second time over the merged
 * "game.ini", so a key missing there keeps its default. GlobalConsts holds a defaults-only object
 * until InitGlobalConsts replaces it, which needs the program arguments and the path manager to be
 * set up. For a dump, the parser gathers the defaults while they are read and is saved afterwards.
 */
#include "core/global_consts.h"

#include <algorithm>

#include "core/path_manager.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/type_id.h"

namespace mx {

// Created during static initialisation, before main. The palette and name tables that _Read uses
// are constexpr, so they are ready by then whatever order the source files are initialised in.
Ref<TGlobalConsts> GlobalConsts = New<TGlobalConsts>();

const TTypeId& TGlobalConsts::StaticType() {
  // Set up once, on the first call, which RegisterCoreTypes makes before the constants are read.
  // The list also holds members without a key of their own in _Read: DUMP_INI comes from the
  // command line, and HALF_TILE_WIDTH and HALF_TILE_HEIGHT are computed. A new constant needs its
  // line here as well as its member and its read call, and renaming one changes what scripts see.
  static const TTypeId& type = DefineType<TGlobalConsts>()
                                   .MX_FIELD(GAMETITLE)
                                   .MX_FIELD(TITLE_IMAGE)
                                   .MX_FIELD(PLAYENGINEINTRO)
                                   .MX_FIELD(DUMP_INI)
                                   .MX_FIELD(EDIT_PRELOADPICS)
                                   .MX_FIELD(EDIT_OPTIMIZEMAPS)
                                   .MX_FIELD(EDIT_MAPEDIT_WINWIDTH)
                                   .MX_FIELD(EDIT_MAPEDIT_WINHEIGHT)
                                   .MX_FIELD(EDIT_MOUSEWHEELSPEED)
                                   .MX_FIELD(DEF_LANGUAGE)
                                   .MX_FIELD(GR_WIDTH)
                                   .MX_FIELD(GR_HEIGHT)
                                   .MX_FIELD(DEF_GWIDTH)
                                   .MX_FIELD(DEF_GHEIGHT)
                                   .MX_FIELD(DEF_GBITS)
                                   .MX_FIELD(DEF_GHERTZ)
                                   .MX_FIELD(DEF_MAXFPS)
                                   .MX_FIELD(DEF_WINDOWED)
                                   .MX_FIELD(DEF_BLEND)
                                   .MX_FIELD(DEF_INTSCALE)
                                   .MX_FIELD(DEF_KEEPRATIO)
                                   .MX_FIELD(DEF_MUSICVOL)
                                   .MX_FIELD(DEF_SOUNDVOL)
                                   .MX_FIELD(DEF_MUSICCHANNELS)
                                   .MX_FIELD(DEF_SOUNDCHANNELS)
                                   .MX_FIELD(MUSIC_FORCE_RESTART)
                                   .MX_FIELD(MAX_AMMO)
                                   .MX_FIELD(MAX_LIVES)
                                   .MX_FIELD(DEF_AMMO)
                                   .MX_FIELD(DEF_LIVES)
                                   .MX_FIELD(DEF_NEXT_LIFE_SCORE)
                                   .MX_FIELD(DEF_NEXT_LIFE_DROPS)
                                   .MX_FIELD(ColorTable)
                                   .MX_FIELD(BorderColor)
                                   .MX_FIELD(MENU_BG_IMAGE)
                                   .MX_FIELD(MENU_POSX)
                                   .MX_FIELD(MENU_POSY)
                                   .MX_FIELD(MENU_WIDTH)
                                   .MX_FIELD(MENU_HEIGHT)
                                   .MX_FIELD(MENU_BACKCOLOR)
                                   .MX_FIELD(MENU_TEXTCOLOR1)
                                   .MX_FIELD(MENU_TEXTCOLOR2)
                                   .MX_FIELD(MENU_SHOWVERSION)
                                   .MX_FIELD(MENU_MUSIC)
                                   .MX_FIELD(MINICHEATS)
                                   .MX_FIELD(MENU_MAXSAVES)
                                   .MX_FIELD(TILE_WIDTH)
                                   .MX_FIELD(TILE_HEIGHT)
                                   .MX_FIELD(HALF_TILE_WIDTH)
                                   .MX_FIELD(HALF_TILE_HEIGHT)
                                   .MX_FIELD(WIN_BORDERSTYLE)
                                   .MX_FIELD(WIN_COLOR1)
                                   .MX_FIELD(WIN_COLOR2)
                                   .MX_FIELD(WIN_COLOR3)
                                   .MX_FIELD(WIN_TITLECOLOR)
                                   .MX_FIELD(WIN_BACKCOLOR)
                                   .MX_FIELD(WIN_TEXTCOLOR)
                                   .MX_FIELD(WIN_IMAGE)
                                   .MX_FIELD(WIN_TEXTSHADOW)
                                   .MX_FIELD(MW_WIDTH)
                                   .MX_FIELD(MW_HEIGHT)
                                   .MX_FIELD(MW_X)
                                   .MX_FIELD(MW_Y)
                                   .MX_FIELD(MW_IMAGEX)
                                   .MX_FIELD(MW_IMAGEY)
                                   .MX_FIELD(TXV_BACKCOLOR)
                                   .MX_FIELD(TXV_BACKIMAGE)
                                   .MX_FIELD(TXV_TEXTCOLOR)
                                   .MX_FIELD(TXV_MARGINLEFT)
                                   .MX_FIELD(TXV_MARGINRIGHT)
                                   .MX_FIELD(TXV_MARGINTOP)
                                   .MX_FIELD(TXV_MAXLINES)
                                   .MX_FIELD(TXV_LINEHEIGHT)
                                   .MX_FIELD(TXV_WINW)
                                   .MX_FIELD(TXV_WINH)
                                   .MX_FIELD(TXV_WINX)
                                   .MX_FIELD(TXV_WINY)
                                   .MX_FIELD(TXV_IMAGEPADDING)
                                   .MX_FIELD(TXV_PAGENUM_X)
                                   .MX_FIELD(TXV_PAGENUM_Y)
                                   .MX_FIELD(TXV_PAGENUM_COLOR)
                                   .MX_FIELD(TXV_PAGENUM_FORMAT)
                                   .MX_FIELD(INTRO_TEXTCOLOR)
                                   .MX_FIELD(SCROLLER_FONTFILE)
                                   .MX_FIELD(SCROLLER_FONTSIZE)
                                   .MX_FIELD(SCROLLER_COLOR)
                                   .MX_FIELD(SCROLLER_SPEED)
                                   .MX_FIELD(SCROLLER_BACKGROUND)
                                   .MX_FIELD(SCROLLER_MUSIC)
                                   .MX_FIELD(SCROLLER_HIRES)
                                   .MX_FIELD(HS_TEXT_COLOR)
                                   .MX_FIELD(HS_BACK_COLOR)
                                   .MX_FIELD(HS_NAMES_X)
                                   .MX_FIELD(HS_NAMES_Y)
                                   .MX_FIELD(HS_NAMES_WIDTH)
                                   .MX_FIELD(HS_SCORES_X)
                                   .MX_FIELD(HS_SCORES_Y)
                                   .MX_FIELD(HS_NAMES)
                                   .MX_FIELD(HS_SCORES)
                                   .MX_FIELD(HS_INFOS)
                                   .MX_FIELD(LVL_MAXLVL)
                                   .MX_FIELD(LVL_LASTLEVEL)
                                   .MX_FIELD(LVL_FILES)
                                   .MX_FIELD(LVL_NAMES)
                                   .MX_FIELD(LVL_MESSAGES)
                                   .MX_FIELD(LVL_WORLDMAP)
                                   .MX_FIELD(LVL_WORLDMAP_TITLE)
                                   .MX_FIELD(LVL_WORLDMAP_MESSAGE)
                                   .MX_FIELD(PH_MAX_FALL_SPEED)
                                   .MX_FIELD(PH_GRAVITY)
                                   .MX_FIELD(PH_CW)
                                   .MX_FIELD(VISIBILITY_TOLERANCE)
                                   .MX_FIELD(CHECK_MOVEMENT)
                                   .MX_FIELD(SCROLL_AHEAD)
                                   .MX_FIELD(HELP_MENU_ITEMS)
                                   .MX_FIELD(HELP_FILES)
                                   .MX_FIELD(HELP_FILES_LOCKED)
                                   .MX_FIELD(HELP_MENU_MUSIC)
                                   .MX_FIELD(DEF_HUD_ENABLED)
                                   .MX_FIELD(DEF_RECORD_DEMO)
                                   .MX_FIELD(DEBUG_KEY_0)
                                   .MX_FIELD(DEBUG_KEY_1)
                                   .MX_FIELD(DEBUG_KEY_2)
                                   .MX_FIELD(DEBUG_KEYS)
                                   .MX_FIELD(NUM_DIFFICULTIES)
                                   .MX_FIELD(DIFFICULTIES)
                                   .MX_FIELD(STAT_TOKENS_TITLE)
                                   .MX_FIELD(SOUND_COUNT)
                                   .MX_FIELD(SOUND_FILES)
                                   .MX_FIELD(SOUND_PRIORITIES)
                                   .MX_METHOD(GetTitleImageName);
  return type;
}

// Reading an empty file yields the defaults, so the defaults of the tables live in one place.
TGlobalConsts::TGlobalConsts() {
  // The constructor needs neither the program arguments nor the path manager, which is why
  // GlobalConsts can be created before either is set up.
  TIniParser none;
  none.Init();
  // The member initialisers have run by now, so _Read finds their values in place and hands them
  // in as defaults. What it adds are the tables: sixteen colours, six help files, eight high
  // scores and three difficulties, but no sounds.
  _Read(none);
}

// Finds the dump switch, leaves the reading to the other Create, and saves the parser only after
// that has returned. The order matters because the parser picks up the defaults during the
// reading; saved earlier, it would hold just the keys of the data files.
Ref<TGlobalConsts> TGlobalConsts::Create() {
  const Ref<TIniParser> ini = PathManager.ReadMultiINI("game.ini");
  // Filled by SetAppArgs, which InitCoreUnits calls before anything else.
  const auto& args = AppArgs();
  // The argument is lowered before the comparison, so "DumpIni" counts too. The whole remaining
  // text must match: "dumpini=1" does not switch the dump on.
  const bool dump = std::any_of(args.begin(), args.end(),
                                [](const std::string& a) { return StripSwitchPrefix(Lower(a)) == "dumpini"; });
  Ref<TGlobalConsts> consts = Create(*ini, dump);
  if (dump) {
    const std::string path = PathManager.GetUserPath("game.ini");
    // A failed write is only reported. The constants are already complete, so the game starts with
    // them all the same.
    if (!ini->SaveIniFile(path)) StdErr("GlobalConsts ERROR: could not write \"" + path + "\"!\n");
  }
  return consts;
}

Ref<TGlobalConsts> TGlobalConsts::Create(TIniParser& ini, bool dumpIni) {
  // New has already filled in every default, so the object is usable even if the parser has no
  // keys at all.
  Ref<TGlobalConsts> consts = New<TGlobalConsts>();
  // Read before write-back starts: the dump holds this key only when a data file has it.
  consts->PLAYENGINEINTRO = static_cast<uint8_t>(ini.GetInt("game", "play engine intro", consts->PLAYENGINEINTRO));
  // Both settings have to be made before _Read below. Without the dump, the parser is left as the
  // caller set it up, and DUMP_INI stays 0, as no key in the file can change it.
  if (dumpIni) {
    consts->DUMP_INI = 1;
    // From here on the parser stores each default it hands out, which is what makes the saved file
    // complete.
    ini._add = 1;
  }
  // The second pass over the same members. Tables are assigned anew instead of being extended, and
  // derived defaults are worked out again from the file's values: with an emulated width of 640
  // and a message window 208 wide, MW_X becomes (640 - 208) / 2 = 216, not the 56 of the first
  // pass.
  consts->_Read(ini);
  return consts;
}

// Replaces the whole object instead of changing the old one. A Ref copied from GlobalConsts before
// this call goes on pointing to the defaults, so code that needs the game's values must fetch it
// afterwards.
void InitGlobalConsts() { GlobalConsts = TGlobalConsts::Create(); }

// TITLE_IMAGE is a bare name without folder or extension: the default "title" gives
// "Graphics/title.png".
std::string TGlobalConsts::GetTitleImageName() const { return "Graphics/" + TITLE_IMAGE + ".png"; }

}  // namespace mx
