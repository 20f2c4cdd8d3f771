#include "core/global_consts.h"

#include <algorithm>

#include "core/path_manager.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

Ref<TGlobalConsts> GlobalConsts = New<TGlobalConsts>();

// Reading an empty file yields the defaults, so the defaults of the tables live in one place.
TGlobalConsts::TGlobalConsts() {
  TIniParser none;
  none.Init();
  _Read(none);
}

Ref<TGlobalConsts> TGlobalConsts::Create() {
  const Ref<TIniParser> ini = PathManager.ReadMultiINI("game.ini");
  const auto& args = AppArgs();
  const bool dump = std::any_of(args.begin(), args.end(),
                                [](const std::string& a) { return StripSwitchPrefix(Lower(a)) == "dumpini"; });
  Ref<TGlobalConsts> consts = Create(*ini, dump);
  if (dump) {
    const std::string path = PathManager.GetUserPath("game.ini");
    if (!ini->SaveIniFile(path)) StdErr("GlobalConsts ERROR: could not write \"" + path + "\"!\n");
  }
  return consts;
}

Ref<TGlobalConsts> TGlobalConsts::Create(TIniParser& ini, bool dumpIni) {
  Ref<TGlobalConsts> consts = New<TGlobalConsts>();
  // Read before write-back starts: the dump holds this key only when a data file has it.
  consts->PLAYENGINEINTRO = static_cast<uint8_t>(ini.GetInt("game", "play engine intro", consts->PLAYENGINEINTRO));
  if (dumpIni) {
    consts->DUMP_INI = 1;
    ini._add = 1;
  }
  consts->_Read(ini);
  return consts;
}

void InitGlobalConsts() { GlobalConsts = TGlobalConsts::Create(); }

std::string TGlobalConsts::GetTitleImageName() const { return "Graphics/" + TITLE_IMAGE + ".png"; }

}  // namespace mx
