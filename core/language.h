#pragma once
// Every text the player reads, with the fonts, footer and status-window positions, key and
// joystick names and the file names of help pages and texts. Built-in English first; a
// language file "Languages/<name>.ini" overrides any of it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/global_consts.h"
#include "core/ini_parser.h"
#include "platform/object.h"

namespace mx {

constexpr int32_t DEFAULT_YES_KEY = 89;  // the key Y

class TLanguage : public TObject {
  MX_TYPE(TLanguage, TObject)

  // The level, help and status-window texts start from the game constants.
  explicit TLanguage(const TGlobalConsts& consts = *GlobalConsts);

  std::string LangID;
  std::string BasicFont = "Fonts/font.fnt";
  std::string MenuFont = "Fonts/menufont.fnt";
  std::string MenuTitleFont = "Fonts/menutitle.fnt";
  std::vector<std::string> KeyNames;
  int32_t YesKey = DEFAULT_YES_KEY;
  std::vector<std::string> ButtonNames;
  int32_t MenuArrowsX = 3, MenuArrowsY = 85;
  std::string MenuArrows = "Arrows move";
  std::string MenuPressAnyKey = "Press any key";
  std::string MenuEscAbort = "ESC to back out";
  int32_t MenuEnterX = 88, MenuEnterY = 85;
  std::string MenuEnter = "Enter selects";
  int32_t MenuEscBackX = 38, MenuEscBackY = 93;
  std::string MenuEscBack = "ESC to back out";
  int32_t MenuEscQuitX = 51, MenuEscQuitY = 93;
  std::string MenuEscQuit = "ESC to quit";

  std::string MsgIni;
  std::string MsgLoading = "Loading";
  std::string MsgSaving = "Saving";
  std::string MsgEnterMap = "Zolt enters \"%1\"";
  std::string MsgDemo = "DEMO";
  std::string MsgDied = "You didn't make it past";
  std::string MsgTryAgain = "Try Again";
  std::string MsgExitToMap = "Exit to %1";
  std::string MsgRestartAtCheckpoint = "Restart at Checkpoint";
  std::string MsgGameover = "GAME OVER!";
  std::string MsgPaused = "PAUSED";
  std::string MsgScreenshot = "Screen saved";
  std::string MsgDebug = "Debug mode";
  std::string MsgEmpty = "empty";
  std::string MsgOn = "on";
  std::string MsgOff = "off";
  std::string MsgGodmode = "God mode";
  std::string MsgCoords = "Coords";
  std::string MsgFramerate = "Draw framerate";
  std::string MsgDrawMap = "Draw map";
  std::string MsgDrawOver = "Draw over";
  std::string MsgDrawObjects = "Draw objects";
  std::string MsgDrawGrid = "Draw collision grid";
  std::string MsgSlomo = "Slow motion";
  std::string MsgFreeItems = "Free Items!";
  std::string MsgRestartMap = "Restarting map...";
  std::string MsgSoundPause = "Sounds paused";
  std::string MsgSoundResume = "Sounds resumed";
  std::string MsgBlendMode = "Blend mode:";
  std::string MsgLightblend = "LIGHTBLEND";
  std::string MsgShadeblend = "SHADEBLEND";
  std::string MsgAutosave = "AutoSave";
  std::string MsgQuicksave = "QuickSave";

  std::string SkillEasy = "Easy";
  std::string SkillNormal = "Normal";
  std::string SkillHard = "Hard";

  // Location and Skill are measured in pixels; the other widths count 8-pixel cells.
  int32_t StatusLocationX = 15, StatusLocationY = 22, StatusLocationW = 162, StatusLocationH = 20;
  std::string StatusLocationTitle = "LOCATION";
  int32_t StatusLocationTitleX = 68, StatusLocationTitleY = 12;
  int32_t StatusSkillX = 111, StatusSkillY = 79, StatusSkillW = 66, StatusSkillH = 10;
  std::string StatusSkillTitle = "LEVEL";
  int32_t StatusSkillTitleX = 126, StatusSkillTitleY = 69;
  int32_t StatusScoreX = 15, StatusScoreY = 55;
  uint8_t StatusScoreW = 8;
  std::string StatusScoreTitle = "SCORE";
  int32_t StatusScoreTitleX = 30, StatusScoreTitleY = 45;
  int32_t StatusExtraX = 111, StatusExtraY = 55;
  uint8_t StatusExtraW = 8;
  std::string StatusExtraTitle = "EXTRA";
  int32_t StatusExtraTitleX = 126, StatusExtraTitleY = 45;
  int32_t StatusKeysX = 55, StatusKeysY = 95;
  uint8_t StatusKeysW = 4;
  std::string StatusKeysTitle = "KEYS";
  int32_t StatusKeysTitleX = 16, StatusKeysTitleY = 96;
  int32_t StatusAmmoX = 151, StatusAmmoY = 95;
  uint8_t StatusAmmoW = 3;
  std::string StatusAmmoTitle = "AMMO";
  int32_t StatusAmmoTitleX = 112, StatusAmmoTitleY = 96;
  int32_t StatusLivesX = 63, StatusLivesY = 111;
  uint8_t StatusLivesW = 2;
  std::string StatusLivesTitle = "ZOLTS";
  int32_t StatusLivesTitleX = 16, StatusLivesTitleY = 112;
  int32_t StatusDropsX = 159, StatusDropsY = 111;
  uint8_t StatusDropsW = 2;
  std::string StatusDropsTitle = "DROPS";
  int32_t StatusDropsTitleX = 112, StatusDropsTitleY = 112;
  int32_t StatusTokensX = 15, StatusTokensY = 79;
  uint8_t StatusTokensW = 8;
  std::string StatusTokensTitle;
  int32_t StatusTokensTitleX = 0, StatusTokensTitleY = 69;
  std::string StatusPressImage = "Graphics/status_presskey.png";
  int32_t StatusPressImageX = 56, StatusPressImageY = 124;

  std::string MainMenuTitle = "Main Menu";
  std::vector<std::string> MainMenuItems = {"NEW GAME", "LOAD GAME", "SAVE GAME", "CONFIGURE", "RETURN TO DEMO",
                                            "END GAME", "RALLY DUEL & CO", "QUIT", "RETURN TO GAME"};
  std::string MainMenuAskQuit = "REALLY QUIT?";
  std::string MainMenuKeyQuit = "PRESS Y TO QUIT";
  std::string MainMenuAskEnd = "REALLY END CURRENT GAME?";
  std::string MainMenuKeyEnd = "PRESS Y TO END IT";
  std::string NewgameMenuTitle = "New Game Menu";
  std::vector<std::string> NewgameMenuItems = {"BEGIN EASY GAME", "BEGIN NORMAL GAME", "BEGIN HARD GAME"};
  std::string NewgameIngame = "YOU'RE IN A GAME";
  std::string NewgameAccept = "PRESS Y FOR NEW GAME";
  std::string LoadMenuTitle = "Load Menu";
  std::string LoadMenuAccept = "PRESS Y TO LOAD GAME";
  std::string SaveMenuTitle = "Save Menu";
  std::string OptionsMenuTitle = "Configure";
  std::vector<std::string> OptionsMenuItems = {"GRAPHICS", "AUDIO", "CONTROLS", "GAME OPTIONS", "LANGUAGE", "HELP"};
  std::string GameOptionsMenuTitle = "Game Options";
  std::vector<std::string> GameOptionsMenuItems = {"SCORE BOX", "RECORD DEMO"};
  std::string GraphicsMenuTitle = "Graphics Menu";
  std::vector<std::string> GraphicsMenuItems = {"Resolution", "Color depth",     "Refresh rate", "Windowed",
                                                "Integer scaling", "Aspect ratio", "Driver", "Apply settings"};
  std::string AudioMenuTitle = "Audio Menu";
  std::vector<std::string> AudioMenuItems = {"Sound volume", "Music volume"};
  std::string ControlsMenuTitle = "Controls Setup";
  std::vector<std::string> ControlsMenuItems = {"CONFIGURE KEYBOARD", "ENABLE JOYSTICK",   "SELECT JOYSTICK",
                                                "CONFIGURE JOYSTICK", "TEST JOYSTICK", "JOYSTICK DEADZONE:"};
  std::string ControlsMenuDisableJoystick = "DISABLE JOYSTICK";
  std::string ControlsMenuSelectJoy = "Press a button on the joystick you want to use.";
  std::string KeyboardControlsTitle = "Configure Keyboard";
  std::string JoystickControlsTitle = "Configure Joystick";
  std::vector<std::string> ControlsItems = {"Up",   "Right", "Down", "Left",   "Jump",
                                            "Pogo", "Fire",  "Status", "Select", "Abort"};
  std::string ControlsNewKey = "Press new \"%1\" key";
  std::string ControlsNewButton = "Press new \"%1\" button";
  std::string LanguageMenuTitle = "Language Menu";
  std::string LanguageMenuRestart = "You may need to restart the game for all changes to take effect.";
  std::string MinigamesMenuTitle = "Rally Duel & Co";
  std::vector<std::string> MinigamesMenuItems = {"RALLY DUEL", "ZUVOV 'A' DEZIV"};

  std::string RallyDuelWin = "You won!";
  std::string RallyDuelWinAll = "PADDLE MASTER!";
  std::string RallyDuelLose = "You lost!";
  std::string RallyDuelLoseAll = "THE GULPFIN WINS!";
  std::string ZuvovADezivWin = "You won!";
  std::string ZuvovADezivWinAll = "BONE MASTER!";
  std::string ZuvovADezivLose = "You lost!";
  std::string ZuvovADezivLoseAll = "BONE DUST!";

  std::vector<std::string> LevelTitles, LevelMessages;
  std::string WorldmapTitle, WorldmapMessage;

  // File names stay bare until a load with the path flag 1 turns them into data paths.
  std::string HelpMenuImage = "helpmenu_items";
  uint8_t HelpMenuItems = 0;
  std::string TextBottomImage = "help_border_bottom";
  std::string TextBackgroundImage;
  std::vector<std::string> HelpTexts;
  std::string HelpTextLocked = "This text needs to be unlocked!";
  std::string EndText = "finale";
  std::string ScrollerText = "ScrollerText";

  std::string ErrorFileNotReadable = "%FILENAME% could not be read.";
  std::string ErrorNoPlayer = "ERROR: There's no Player on this Map!";

  // The path's folder and extension around its base name + "_" + LangID; empty parts are left out.
  std::string GetLocalizedFileName(const std::string& path) const;
  // prefix + name + suffix when pathFlag is 1 and the name is not empty, else the name.
  std::string MakePath(const std::string& prefix, const std::string& name, const std::string& suffix,
                       uint8_t pathFlag) const;
  // The section's "title" and "item1", "item2", ... over the current values; the list keeps its length.
  void LoadMenuStrings(TIniParser& ini, const std::string& section, std::string& title,
                       std::vector<std::string>& items);
  // "Languages/" + name + ".ini" of every data path over the current values.
  void LoadLanguage(const std::string& name, uint8_t pathFlag);
  // One language file already read: the whole of LoadLanguage after the file lookup.
  void _ReadLanguage(TIniParser& ini, uint8_t pathFlag);

private:
  // The tokens title centred over its box, from the values current at the call.
  int32_t _TokensTitleX() const;
  std::string _BackImage;  // the game's help background, the fallback of every load
};

}  // namespace mx
