/*
 * Lays a language file over the texts a TLanguage already holds. LoadLanguage finds and parses the
 * file, then _ReadLanguage goes through it with a small reader whose Section is switched along the
 * way. Most keys fall back to the field's present value, so texts a file omits stay as they were;
 * a few fall back to fixed or computed values. Some steps depend on order: the tokens box and
 * title come before the title's position, and the help count before the help list.
 */
#include "core/language.h"

#include <type_traits>

#include "core/log.h"
#include "core/path_manager.h"
#include "platform/text.h"

namespace mx {
namespace {

// Each getter takes the field's current value as its default, so a missing key keeps it.
struct TLanguageReader {
  // Only a reference, so the parser must outlive the reader.
  TIniParser& Ini;
  std::string Section;

  void Text(const std::string& key, std::string& field) { field = Ini.GetString(Section, key, field); }
  void Int(const std::string& key, int32_t& field) { field = Ini.GetInt(Section, key, field); }
  // Keeps the low eight bits: 260 is stored as 4.
  void Byte(const std::string& key, uint8_t& field) { field = uint8_t(Ini.GetInt(Section, key, field)); }
  void List(const std::string& name, std::vector<std::string>& list) {
    // Indices start at 0, so "keys[65]" renames key code 65. The list's own length bounds the
    // loop, so a file cannot add entries.
    for (size_t i = 0; i < list.size(); ++i) Text(name + "[" + IntToText(i) + "]", list[i]);
  }
  template <class TWidth>
  void Box(const std::string& part, int32_t& x, int32_t& y, TWidth& w) {
    Int(part + "_x", x);
    Int(part + "_y", y);
    // The field's type picks the getter: pixel widths are int32_t, cell widths uint8_t. It has to
    // be "if constexpr", because the branch not taken would bind a reference to the wrong type and
    // not compile.
    if constexpr (std::is_same_v<TWidth, uint8_t>) Byte(part + "_w", w);
    else Int(part + "_w", w);
  }
  void Title(const std::string& part, std::string& title, int32_t& titleX, int32_t& titleY) {
    Text(part + "_title", title);
    Int(part + "_title_x", titleX);
    Int(part + "_title_y", titleY);
  }
};

}  // namespace

void TLanguage::LoadLanguage(const std::string& name, uint8_t pathFlag) {
  _ReadLanguage(*PathManager.ReadMultiINI("Languages/" + name + ".ini"), pathFlag);
}

void TLanguage::_ReadLanguage(TIniParser& ini, uint8_t pathFlag) {
  TLanguageReader r{ini, "file info"};
  // Becomes the suffix in GetLocalizedFileName: "de" turns "title.png" into "title_de.png".
  r.Text("language", LangID);

  r.Section = "fonts";
  r.Text("basic", BasicFont);
  r.Text("menu", MenuFont);
  r.Text("menu_title", MenuTitleFont);

  r.Section = "keys";
  r.List("keys", KeyNames);
  r.Int("YesKey", YesKey);
  // The answer key indexes the 256 key states; anything else falls back to Y.
  if (YesKey < 1 || YesKey > 255) YesKey = DEFAULT_YES_KEY;

  r.Section = "buttons";
  // Indexed by joystick thing: buttons[21] names hat up, buttons[25] names button 0.
  r.List("buttons", ButtonNames);

  r.Section = "menus";
  r.Int("arrows_x", MenuArrowsX);
  r.Int("arrows_y", MenuArrowsY);
  r.Text("arrows_t", MenuArrows);
  r.Text("press_any_key", MenuPressAnyKey);
  r.Text("escape_abort", MenuEscAbort);
  r.Int("enter_x", MenuEnterX);
  r.Int("enter_y", MenuEnterY);
  r.Text("enter_t", MenuEnter);
  r.Int("esc_back_x", MenuEscBackX);
  r.Int("esc_back_y", MenuEscBackY);
  r.Text("esc_back_t", MenuEscBack);
  r.Int("esc_quit_x", MenuEscQuitX);
  r.Int("esc_quit_y", MenuEscQuitY);
  r.Text("esc_quit_t", MenuEscQuit);

  r.Section = "status window";
  r.Text("skill1", SkillEasy);
  r.Text("skill2", SkillNormal);
  r.Text("skill3", SkillHard);
  r.Box("location", StatusLocationX, StatusLocationY, StatusLocationW);
  r.Int("location_h", StatusLocationH);
  r.Title("location", StatusLocationTitle, StatusLocationTitleX, StatusLocationTitleY);
  r.Box("skill", StatusSkillX, StatusSkillY, StatusSkillW);
  r.Int("skill_h", StatusSkillH);
  r.Title("skill", StatusSkillTitle, StatusSkillTitleX, StatusSkillTitleY);
  r.Box("score", StatusScoreX, StatusScoreY, StatusScoreW);
  r.Title("score", StatusScoreTitle, StatusScoreTitleX, StatusScoreTitleY);
  r.Box("extra", StatusExtraX, StatusExtraY, StatusExtraW);
  r.Title("extra", StatusExtraTitle, StatusExtraTitleX, StatusExtraTitleY);
  r.Box("keys", StatusKeysX, StatusKeysY, StatusKeysW);
  r.Title("keys", StatusKeysTitle, StatusKeysTitleX, StatusKeysTitleY);
  r.Box("ammo", StatusAmmoX, StatusAmmoY, StatusAmmoW);
  r.Title("ammo", StatusAmmoTitle, StatusAmmoTitleX, StatusAmmoTitleY);
  r.Box("lives", StatusLivesX, StatusLivesY, StatusLivesW);
  r.Title("lives", StatusLivesTitle, StatusLivesTitleX, StatusLivesTitleY);
  r.Box("drops", StatusDropsX, StatusDropsY, StatusDropsW);
  r.Title("drops", StatusDropsTitle, StatusDropsTitleX, StatusDropsTitleY);
  // Box and title text are read first because _TokensTitleX measures both. A new five-letter title
  // in the default box gets 15 + 1 + (64 - 35) / 2 = 30 unless the file sets a position; the Title
  // helper would keep the position worked out for the old text.
  r.Box("tokens", StatusTokensX, StatusTokensY, StatusTokensW);
  r.Text("tokens_title", StatusTokensTitle);
  // The next four keys start from fixed defaults, not from what an earlier file set.
  StatusTokensTitleX = ini.GetInt(r.Section, "tokens_title_x", _TokensTitleX());
  r.Int("tokens_title_y", StatusTokensTitleY);
  // Folder and extension are added whatever pathFlag says. The fallback is therefore the bare
  // name: the field already holds a full path, which would be wrapped a second time.
  StatusPressImage = "Graphics/" + ini.GetString(r.Section, "press_image", "status_presskey") + ".png";
  r.Int("press_image_x", StatusPressImageX);
  r.Int("press_image_y", StatusPressImageY);

  r.Section = "main menu";
  LoadMenuStrings(ini, r.Section, MainMenuTitle, MainMenuItems);
  r.Text("ask", MainMenuAskQuit);
  r.Text("info1", MainMenuKeyQuit);
  r.Text("end_ask", MainMenuAskEnd);
  r.Text("end_yes", MainMenuKeyEnd);

  r.Section = "newgame menu";
  LoadMenuStrings(ini, r.Section, NewgameMenuTitle, NewgameMenuItems);
  r.Text("ingame", NewgameIngame);
  r.Text("info1", NewgameAccept);

  r.Section = "load menu";
  r.Text("title", LoadMenuTitle);
  r.Text("info1", LoadMenuAccept);

  r.Section = "save menu";
  r.Text("title", SaveMenuTitle);

  // These four calls name their section directly and leave r.Section at "save menu", so a reader
  // call added here must set Section first.
  LoadMenuStrings(ini, "options menu", OptionsMenuTitle, OptionsMenuItems);
  LoadMenuStrings(ini, "gameoptions menu", GameOptionsMenuTitle, GameOptionsMenuItems);
  LoadMenuStrings(ini, "graphics menu", GraphicsMenuTitle, GraphicsMenuItems);
  LoadMenuStrings(ini, "audio menu", AudioMenuTitle, AudioMenuItems);

  // Both sections carry a "title" for the controls screen; the newer section wins.
  r.Section = "controls menu";
  // The items here name the ten actions, Up to Abort; the same keys in the next section name the
  // entries of the controls menu.
  LoadMenuStrings(ini, r.Section, ControlsMenuTitle, ControlsItems);
  r.Text("keytitle", KeyboardControlsTitle);
  r.Text("joytitle", JoystickControlsTitle);
  r.Text("newkey", ControlsNewKey);
  r.Text("newbutton", ControlsNewButton);

  r.Section = "new controls menu";
  // Takes the title read above as its fallback, so the older section's title survives only when
  // this one has none.
  LoadMenuStrings(ini, r.Section, ControlsMenuTitle, ControlsMenuItems);
  r.Text("disablejoy", ControlsMenuDisableJoystick);
  r.Text("selectjoy", ControlsMenuSelectJoy);

  r.Section = "language menu";
  r.Text("title", LanguageMenuTitle);
  r.Text("restart", LanguageMenuRestart);

  r.Section = "minigames menu";
  r.Text("title", MinigamesMenuTitle);

  r.Section = "messages";
  r.Text("messages.ini", MsgIni);
  r.Text("loading", MsgLoading);
  r.Text("saving", MsgSaving);
  r.Text("enter_map", MsgEnterMap);
  r.Text("demo", MsgDemo);
  r.Text("has_died", MsgDied);
  r.Text("try_again", MsgTryAgain);
  r.Text("exit_to_map", MsgExitToMap);
  r.Text("restart_at_checkpint", MsgRestartAtCheckpoint);
  r.Text("game_over", MsgGameover);
  r.Text("paused", MsgPaused);
  r.Text("screenshot", MsgScreenshot);
  r.Text("debug", MsgDebug);
  r.Text("empty", MsgEmpty);
  r.Text("on", MsgOn);
  r.Text("off", MsgOff);
  r.Text("godmode", MsgGodmode);
  r.Text("coords", MsgCoords);
  r.Text("framerate", MsgFramerate);
  r.Text("draw_map", MsgDrawMap);
  r.Text("draw_over", MsgDrawOver);
  r.Text("draw_objects", MsgDrawObjects);
  r.Text("draw_grid", MsgDrawGrid);
  r.Text("slomo", MsgSlomo);
  r.Text("free_items", MsgFreeItems);
  r.Text("restart_map", MsgRestartMap);
  r.Text("sounds_pause", MsgSoundPause);
  r.Text("sounds_resume", MsgSoundResume);
  r.Text("blendmode", MsgBlendMode);
  r.Text("lightblend", MsgLightblend);
  r.Text("shadeblend", MsgShadeblend);
  r.Text("autosave", MsgAutosave);
  r.Text("quicksave", MsgQuicksave);

  r.Section = "rally duel";
  r.Text("win", RallyDuelWin);
  r.Text("win_all", RallyDuelWinAll);
  r.Text("lose", RallyDuelLose);
  r.Text("lose_all", RallyDuelLoseAll);

  r.Section = "zuvov a deziv";
  r.Text("win", ZuvovADezivWin);
  r.Text("win_all", ZuvovADezivWinAll);
  r.Text("lose", ZuvovADezivLose);
  r.Text("lose_all", ZuvovADezivLoseAll);

  r.Section = "text files";
  HelpMenuImage = MakePath("Graphics/", ini.GetString(r.Section, "help_menu_image", HelpMenuImage), ".png", pathFlag);
  r.Byte("help_menu_items", HelpMenuItems);
  // The fallbacks for this image and the next are bare names, because after a load with pathFlag 1
  // the fields hold finished paths.
  TextBottomImage = MakePath("Graphics/Help/", ini.GetString(r.Section, "text_bottom_image", "help_border_bottom"),
                             ".png", pathFlag);
  TextBackgroundImage =
      MakePath("Graphics/Help/", ini.GetString(r.Section, "text_background_image", _BackImage), ".png", pathFlag);
  // Needs the count just read. Growing adds empty names, which MakePath leaves empty if the file
  // gives none; shrinking drops the names past the new count.
  HelpTexts.resize(HelpMenuItems);
  // With pathFlag 1, help_file_0 set to "intro" becomes "Text/intro.txt"; with another flag it
  // stays "intro".
  for (size_t i = 0; i < HelpTexts.size(); ++i)
    HelpTexts[i] = MakePath("Text/", ini.GetString(r.Section, "help_file_" + IntToText(i), HelpTexts[i]), ".txt",
                            pathFlag);
  r.Text("locked_msg", HelpTextLocked);
  EndText = MakePath("Text/", ini.GetString(r.Section, "victory", EndText), ".txt", pathFlag);
  ScrollerText = MakePath("Text/", ini.GetString(r.Section, "scroller", ScrollerText), ".txt", pathFlag);

  r.Section = "levels";
  // Level numbers start at 0. The constructor sized both lists from LVL_MAXLVL, so keys for higher
  // levels are not looked up.
  for (size_t i = 0; i < LevelTitles.size(); ++i) r.Text("title_level_" + IntToText(i), LevelTitles[i]);
  for (size_t i = 0; i < LevelMessages.size(); ++i) r.Text("message_level_" + IntToText(i), LevelMessages[i]);
  r.Text("worldmap_title", WorldmapTitle);
  r.Text("worldmap_message", WorldmapMessage);

  r.Section = "errors";
  r.Text("file_not_readable", ErrorFileNotReadable);
  r.Text("no_player", ErrorNoPlayer);
}

}  // namespace mx
