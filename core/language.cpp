/*
 * Fills a TLanguage with its starting texts and holds the helpers that a language load uses again.
 * The constructor copies level, help and status texts out of the game constants.
 */
#include "core/language.h"

#include <algorithm>

#include "core/joystick.h"
#include "core/key_names.h"
#include "platform/files.h"
#include "platform/text.h"

namespace mx {

TLanguage::TLanguage(const TGlobalConsts& c)
    : KeyNames(BuildKeyNames()), ButtonNames(BuildThingNames()), _BackImage(c.TXV_BACKIMAGE) {
  StatusTokensTitle = c.STAT_TOKENS_TITLE;
  StatusTokensTitleX = _TokensTitleX();

  // Levels run from 0 to LVL_MAXLVL inclusive, so 16 gives 17 entries and a negative maximum gives
  // none. Levels without a given name or message keep empty strings.
  const size_t levels = c.LVL_MAXLVL >= 0 ? size_t(c.LVL_MAXLVL) + 1 : 0;
  LevelTitles.resize(levels);
  LevelMessages.resize(levels);
  for (size_t i = 0; i < levels; ++i) {
    if (i < c.LVL_NAMES.size()) LevelTitles[i] = c.LVL_NAMES[i];
    if (i < c.LVL_MESSAGES.size()) LevelMessages[i] = c.LVL_MESSAGES[i];
  }
  WorldmapTitle = c.LVL_WORLDMAP_TITLE;
  WorldmapMessage = c.LVL_WORLDMAP_MESSAGE;

  HelpMenuItems = uint8_t(c.HELP_MENU_ITEMS);
  TextBackgroundImage = c.TXV_BACKIMAGE;
  HelpTexts.resize(HelpMenuItems);
  const size_t given = std::min(size_t(std::max(c.HELP_MENU_ITEMS, 0)), c.HELP_FILES.size());
  for (size_t i = 0; i < HelpTexts.size() && i < given; ++i) HelpTexts[i] = c.HELP_FILES[i];
}

int32_t TLanguage::_TokensTitleX() const {
  // Cells are 8 pixels wide, characters count as 7: six letters in the default box leave 64 - 42 =
  // 22 spare and start at 15 + 1 + 11 = 27. Signed 64-bit math lets a title wider than the box go
  // negative.
  const int64_t spare = int64_t(StatusTokensW) * 8 - int64_t(StatusTokensTitle.size()) * 7;
  return int32_t(StatusTokensX + 1 + spare / 2);
}

std::string TLanguage::GetLocalizedFileName(const std::string& path) const {
  // A bare name must stay relative: "title" gives "title_de", never "/title_de.".
  std::string out = ExtractDir(path);
  if (!out.empty() && out.back() != '/') out += '/';
  out += StripAll(path) + "_" + LangID;
  const std::string ext = ExtractExt(path);
  if (!ext.empty()) out += "." + ext;
  return out;
}

std::string TLanguage::MakePath(const std::string& prefix, const std::string& name, const std::string& suffix,
                                uint8_t pathFlag) const {
  // Without the empty test a missing name would turn into a path such as "Text/.txt".
  return pathFlag == 1 && !name.empty() ? prefix + name + suffix : name;
}

void TLanguage::LoadMenuStrings(TIniParser& ini, const std::string& section, std::string& title,
                                std::vector<std::string>& items) {
  title = ini.GetString(section, "title", title);
  for (size_t i = 0; i < items.size(); ++i) items[i] = ini.GetString(section, "item" + IntToText(i + 1), items[i]);
}

}  // namespace mx
