/*
 * Reads the constants that come as numbered entries, along with the short sections around them.
 * Each table is first assigned at its full size and then gets its defaults and file values entry
 * by entry, so a second pass over the same object starts afresh. Tables that belong together, such
 * as the names, scores and infos of the high scores, have equal lengths and share one index.
 */
#include "core/global_consts.h"

#include "core/consts_reader.h"

namespace mx {

namespace {

constexpr const char* HELP_FILE_NAMES[] = {"menu", "game", "story", "order", "about_pelk", "help"};
constexpr const char* HIGH_SCORE_NAMES[8] = {"Zolt", "Quenna", "Barlo", "Misk", "Tavi", "Orrel", "Fenn", "Pim"};
constexpr const char* DIFFICULTY_NAMES[] = {"Easy", "Medium", "Hard"};

// Makes a new record for each call, holding the defaults that depend on the index; the remaining
// rules come from the member initialisers of TDifficulty.
Ref<TDifficulty> DefaultDifficulty(int32_t i) {
  Ref<TDifficulty> d = New<TDifficulty>();
  d->DifficultyNumber = i;
  // One bit for each difficulty: 0, 1 and 2 give 1, 2 and 4, and 7 gives 128. From 8 on the bit
  // would not fit into the byte, so the default is 0.
  d->Skill = static_cast<uint8_t>(i < 8 ? 1 << i : 0);
  // Only three names exist; the fourth difficulty, index 3, is called "Skill 3".
  d->Name = i < 3 ? DIFFICULTY_NAMES[i] : "Skill " + IntToText(i);
  d->LockedInfo = "* LOCKED *";
  return d;
}

}  // namespace

void TGlobalConsts::_ReadScreens(TConstsReader& r) {
  r.Section("help menu");
  HELP_MENU_ITEMS = r.Count("help_menu_items", 6);
  r.Text("music", HELP_MENU_MUSIC);
  HELP_FILES.assign(static_cast<size_t>(HELP_MENU_ITEMS), "");
  HELP_FILES_LOCKED.assign(static_cast<size_t>(HELP_MENU_ITEMS), 0);
  for (int32_t i = 0; i < HELP_MENU_ITEMS; ++i) {
    const std::string key = "help_file_" + IntToText(i);
    // The check keeps the index inside the six built-in names; further entries start out empty.
    if (i < 6) HELP_FILES[i] = HELP_FILE_NAMES[i];
    r.Text(key, HELP_FILES[i]);
    r.Byte(key + "_locked", HELP_FILES_LOCKED[i]);
  }

  r.Section("game options");
  r.Byte("hud enabled", DEF_HUD_ENABLED);
  r.Int("record demo", DEF_RECORD_DEMO);

  r.Section("intro");
  r.Int("text color", INTRO_TEXTCOLOR);

  r.Section("scroller");
  r.Text("fontfile", SCROLLER_FONTFILE);
  r.Int("fontsize", SCROLLER_FONTSIZE);
  r.Int("text color", SCROLLER_COLOR);
  // Follows the frame limit unless the file sets a speed: a limit of 100 alone makes the speed 100
  // too.
  SCROLLER_SPEED = DEF_MAXFPS;
  r.Int("speed", SCROLLER_SPEED);
  r.Text("background", SCROLLER_BACKGROUND);
  r.Text("music", SCROLLER_MUSIC);
  r.Byte("hires", SCROLLER_HIRES);

  r.Section("highscores");
  r.Byte("text color", HS_TEXT_COLOR);
  r.Int("back color", HS_BACK_COLOR);
  r.Int("names x", HS_NAMES_X);
  r.Int("names y", HS_NAMES_Y);
  r.Int("names width", HS_NAMES_WIDTH);
  r.Int("scores x", HS_SCORES_X);
  r.Int("scores y", HS_SCORES_Y);
  HS_NAMES.assign(std::begin(HIGH_SCORE_NAMES), std::end(HIGH_SCORE_NAMES));
  HS_SCORES.assign(8, 10000);
  HS_INFOS.assign(8, 0);
  for (int32_t i = 0; i < 8; ++i) {
    r.Text(TConstsReader::Indexed("name", i), HS_NAMES[i]);
    r.Int(TConstsReader::Indexed("score", i), HS_SCORES[i]);
    r.Int(TConstsReader::Indexed("info", i), HS_INFOS[i]);
  }
}

void TGlobalConsts::_ReadWorld(TConstsReader& r) {
  r.Section("levels");
  // This is the highest level index, not a count: 4 means the five levels 0 to 4, and -1 means
  // none. The upper limit is therefore one less than MAX_TABLE_COUNT.
  LVL_MAXLVL = r.Limited("max level", -1, MAX_TABLE_COUNT - 1);
  LVL_LASTLEVEL = LVL_MAXLVL;
  r.Int("final level", LVL_LASTLEVEL);
  const size_t levels = LVL_MAXLVL >= 0 ? static_cast<size_t>(LVL_MAXLVL) + 1 : 0;
  LVL_FILES.assign(levels, "");
  LVL_NAMES.assign(levels, "");
  LVL_MESSAGES.assign(levels, "");
  for (int32_t i = 0; i < static_cast<int32_t>(levels); ++i) {
    const std::string n = IntToText(i);
    // The default file names count from "Level0"; titles and messages start out empty.
    LVL_FILES[i] = "Level" + n;
    r.Text("level" + n, LVL_FILES[i]);
    r.Text("title" + n, LVL_NAMES[i]);
    r.Text("message" + n, LVL_MESSAGES[i]);
  }
  r.Text("worldmap", LVL_WORLDMAP);
  r.Text("worldmap title", LVL_WORLDMAP_TITLE);
  r.Text("worldmap message", LVL_WORLDMAP_MESSAGE);

  r.Section("actor physics");
  r.Float("max fall speed", PH_MAX_FALL_SPEED);
  r.Float("gravity", PH_GRAVITY);
  r.Float("cw", PH_CW);
  r.Int("visibility tolerance", VISIBILITY_TOLERANCE);
  r.Int("check movement", CHECK_MOVEMENT);
  r.Byte("scroll ahead", SCROLL_AHEAD);

  r.Section("difficulties");
  r.Byte("count", NUM_DIFFICULTIES);
  DIFFICULTIES.assign(NUM_DIFFICULTIES, nullptr);
  for (int32_t i = 0; i < NUM_DIFFICULTIES; ++i) {
    Ref<TDifficulty> d = DefaultDifficulty(i);
    const auto key = [i](const char* name) { return TConstsReader::Indexed(name, i); };
    r.Byte(key("Skill"), d->Skill);
    r.Text(key("Name"), d->Name);
    // Built from the name just read, so it must stay after it: "Easy" gives "BEGIN EASY GAME", and
    // a renamed difficulty gets a matching menu entry without a key of its own.
    d->MenuEntry = "BEGIN " + Upper(d->Name) + " GAME";
    r.Text(key("MenuEntry"), d->MenuEntry);
    r.Text(key("Info"), d->Info);
    r.Text(key("LockedInfo"), d->LockedInfo);
    r.Byte(key("Locked"), d->Locked);
    r.Byte(key("Speedrun"), d->Speedrun);
    r.Byte(key("NoLives"), d->NoLives);
    r.Byte(key("IngameSavingAllowed"), d->IngameSavingAllowed);
    r.Byte(key("WorldmapSavingAllowed"), d->WorldmapSavingAllowed);
    r.Byte(key("CheatsAllowed"), d->CheatsAllowed);
    // Quick saves have no key of their own: they follow the cheat permission.
    r.Byte(key("CheatsAllowed"), d->QuicksaveAllowed);
    DIFFICULTIES[i] = d;
  }

  r.Section("status window");
  r.Text("tokens_title", STAT_TOKENS_TITLE);

  r.Section("sounds");
  SOUND_COUNT = r.Count("count", 0);
  SOUND_FILES.assign(static_cast<size_t>(SOUND_COUNT), "");
  SOUND_PRIORITIES.assign(static_cast<size_t>(SOUND_COUNT), 0);
  for (int32_t i = 0; i < SOUND_COUNT; ++i) {
    const std::string entry = TConstsReader::Indexed("sounds", i);
    r.Text(entry + ".filename", SOUND_FILES[i]);
    // The folder is added after reading, so the file lists bare names. An entry without a file
    // name stays empty instead of turning into a bare folder path. As SOUND_FILES is cleared above
    // on each pass, the folder is never added twice.
    if (!SOUND_FILES[i].empty()) SOUND_FILES[i] = "Sounds/" + SOUND_FILES[i];
    r.Int(entry + ".priority", SOUND_PRIORITIES[i]);
  }
}

}  // namespace mx
