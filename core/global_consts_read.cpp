/*
 * Reads the program and layout constants and sets the order in which all groups are read. One
 * reader is passed through the four group methods; each Section call selects where the following
 * keys are looked up, so the same key, such as "text color", can occur in several sections. The
 * read calls take the member itself, whose present value is the default and which receives the
 * result. A member must therefore hold its default before its key is read.
 */
#include "core/global_consts.h"

#include "core/consts_reader.h"

namespace mx {

namespace {

// Defaults for the first sixteen entries of ColorTable.
constexpr int32_t EGA_PALETTE[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// C truncation toward zero, held inside the 32-bit range so that no conversion is undefined.
int32_t TruncInt(double v) {
  // The negated comparison also catches NaN, for which every comparison is false: it ends up here
  // as INT32_MIN and never reaches the cast. Ordinary values lose their fraction, so 56.5 gives 56
  // and -3.7 gives -3.
  if (!(v > INT32_MIN)) return INT32_MIN;
  if (!(v < INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

}  // namespace

// Sections in the order of the file's documentation; later defaults derive from earlier values.
void TGlobalConsts::_Read(TIniParser& ini) {
  TConstsReader r(ini);
  // Has to come first: _ReadLayout centres the message windows with GR_WIDTH and GR_HEIGHT, and
  // _ReadScreens takes the scroller speed from DEF_MAXFPS.
  _ReadProgram(r);
  _ReadLayout(r);
  _ReadScreens(r);
  _ReadWorld(r);
}

void TGlobalConsts::_ReadProgram(TConstsReader& r) {
  r.Section("game");
  r.Text("title", GAMETITLE);
  r.Text("title_image", TITLE_IMAGE);

  r.Section("editors");
  r.Byte("preload pics", EDIT_PRELOADPICS);
  r.Byte("optimize maps", EDIT_OPTIMIZEMAPS);
  r.Int("mapedit winheight", EDIT_MAPEDIT_WINHEIGHT);
  r.Int("mapedit winwidth", EDIT_MAPEDIT_WINWIDTH);
  r.Int("mouse wheel speed", EDIT_MOUSEWHEELSPEED);

  r.Section("language");
  r.Text("Default language", DEF_LANGUAGE);

  r.Section("graphics");
  r.Divisor("emulated width", GR_WIDTH);
  r.Divisor("emulated height", GR_HEIGHT);
  r.Int("default width", DEF_GWIDTH);
  r.Int("default height", DEF_GHEIGHT);
  r.Int("default color depth", DEF_GBITS);
  r.Int("default refresh rate", DEF_GHERTZ);
  r.Divisor("default framelimit", DEF_MAXFPS);
  r.Int("default start windowed", DEF_WINDOWED);
  r.Int("default integer scaling", DEF_INTSCALE);
  r.Int("default keep aspect ratio", DEF_KEEPRATIO);
  // The file has an on/off number while DEF_BLEND holds one of two codes, so the key goes through
  // a local: any value but 0 gives 3, and 0 or a missing key gives 1.
  int32_t alphaBlend = 0;
  r.Int("alphablend", alphaBlend);
  DEF_BLEND = alphaBlend != 0 ? 3 : 1;

  r.Section("cheats");
  r.Int("debug key 0", DEBUG_KEY_0);
  r.Int("debug key 1", DEBUG_KEY_1);
  r.Int("debug key 2", DEBUG_KEY_2);
  r.Byte("debug keys", DEBUG_KEYS);

  r.Section("sound");
  r.Float("default music volume", DEF_MUSICVOL);
  r.Float("default sound volume", DEF_SOUNDVOL);
  r.Int("default music channels", DEF_MUSICCHANNELS);
  r.Int("default sound channels", DEF_SOUNDCHANNELS);
  r.Byte("always restart music", MUSIC_FORCE_RESTART);

  r.Section("gamestate");
  r.Byte("maximum ammo", MAX_AMMO);
  r.Byte("maximum lives", MAX_LIVES);
  r.Byte("default ammo", DEF_AMMO);
  r.Byte("default lives", DEF_LIVES);
  // The extra-life loops of the game state count down by these; 0 would never end.
  r.Divisor("default next life score", DEF_NEXT_LIFE_SCORE);
  r.Divisor("default next life drops", DEF_NEXT_LIFE_DROPS);
}

void TGlobalConsts::_ReadLayout(TConstsReader& r) {
  r.Section("color table");
  ColorTable.assign(static_cast<size_t>(r.Count("colors", 16)), 0);
  for (int32_t i = 0; i < static_cast<int32_t>(ColorTable.size()); ++i) {
    // The default goes in before the key is read. With "colors" at 20, entries 16 to 19 are 0
    // unless the file names them; with 4, only color0 to color3 are looked up.
    ColorTable[i] = i < 16 ? EGA_PALETTE[i] : 0;
    r.Int("color" + IntToText(i), ColorTable[i]);
  }
  r.Int("border", BorderColor);

  r.Section("menus");
  r.Text("background image", MENU_BG_IMAGE);
  r.Int("window position x", MENU_POSX);
  r.Int("window position y", MENU_POSY);
  r.Int("window width", MENU_WIDTH);
  r.Int("window height", MENU_HEIGHT);
  r.Int("background color", MENU_BACKCOLOR);
  r.Int("text color", MENU_TEXTCOLOR1);
  r.Int("selected text color", MENU_TEXTCOLOR2);
  r.Byte("show version", MENU_SHOWVERSION);
  r.Text("music", MENU_MUSIC);
  r.Int("cheats allowed", MINICHEATS);
  MENU_MAXSAVES = r.Count("savegame slots", MENU_MAXSAVES);

  r.Section("collision info");
  r.Divisor("tile width", TILE_WIDTH);
  r.Divisor("tile height", TILE_HEIGHT);
  // The halves have no keys and must follow the tile size. The division drops a remainder, so both
  // 16 and 17 give 8.
  HALF_TILE_WIDTH = TILE_WIDTH / 2;
  HALF_TILE_HEIGHT = TILE_HEIGHT / 2;

  r.Section("windows");
  r.Int("border style", WIN_BORDERSTYLE);
  r.Int("border color1", WIN_COLOR1);
  r.Int("border color2", WIN_COLOR2);
  r.Int("border color3", WIN_COLOR3);
  r.Int("title color", WIN_TITLECOLOR);
  r.Byte("text shadow", WIN_TEXTSHADOW);
  r.Int("text color", WIN_TEXTCOLOR);
  r.Int("background color", WIN_BACKCOLOR);
  r.Text("window image", WIN_IMAGE);

  r.Section("message windows");
  r.Int("width", MW_WIDTH);
  r.Int("height", MW_HEIGHT);
  // The default position centres the window on the emulated screen, hence after its size is read:
  // (320 - 208) / 2 = 56 across and (240 - 64) / 2 = 88 down. The keys "x" and "y" override it.
  MW_X = TruncInt((GR_WIDTH - static_cast<float>(MW_WIDTH)) / 2.0f);
  MW_Y = TruncInt((GR_HEIGHT - static_cast<float>(MW_HEIGHT)) / 2.0f);
  r.Int("x", MW_X);
  r.Int("y", MW_Y);
  r.Int("image.x", MW_IMAGEX);
  r.Int("image.y", MW_IMAGEY);

  r.Section("text view");
  r.Int("background color", TXV_BACKCOLOR);
  r.Text("background image", TXV_BACKIMAGE);
  r.Int("default text color", TXV_TEXTCOLOR);
  r.Int("default margin left", TXV_MARGINLEFT);
  r.Int("default margin right", TXV_MARGINRIGHT);
  r.Int("default margin top", TXV_MARGINTOP);
  TXV_MAXLINES = r.Count("maximum lines", TXV_MAXLINES);
  r.Int("line height", TXV_LINEHEIGHT);
  r.Int("window position x", TXV_WINX);
  r.Int("window position y", TXV_WINY);
  r.Int("window width", TXV_WINW);
  r.Int("window height", TXV_WINH);
  r.Int("image padding", TXV_IMAGEPADDING);
  r.Int("page number position x", TXV_PAGENUM_X);
  r.Int("page number position y", TXV_PAGENUM_Y);
  r.Int("page number color", TXV_PAGENUM_COLOR);
  r.Text("page number format", TXV_PAGENUM_FORMAT);
}

}  // namespace mx
