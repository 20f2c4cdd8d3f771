/*
 * Creates level objects from a name that is either a registered class or a section of actors.ini.
 * A section names its base in the Type key, and CreateActor and NewOfSection call each other along
 * that chain until a class is reached. On the way back each level applies its own section and then
 * its script function, so derived values override base ones. The parsed ini and the script object
 * are shared by all creations until ResetActorFactory drops them.
 */
#include "world/actor_factory.h"

#include "core/global_consts.h"
#include "core/ini_parser.h"
#include "core/log.h"
#include "core/path_manager.h"
#include "platform/text.h"
#include "platform/type_id.h"
#include "world/script_bridge.h"

namespace mx {
namespace {

// Read once per run, at the first creation.
Ref<TIniParser> ActorsIni;
Ref<TLuaObject> ActorsScript;

bool DumpIni() { return GlobalConsts && GlobalConsts->DUMP_INI; }

void Prepare() {
  if (!ActorsIni) {
    ActorsIni = PathManager.ReadMultiINI("actors.ini");
    if (DumpIni()) ActorsIni->_add = 1;
  }
  // A null result is not remembered as a failure: the next creation tries again.
  if (!ActorsScript) ActorsScript = CreateScriptObject("actors", nullptr);
}

Ref<TLevelObject> NewOfClass(const TTypeId& type) {
  // This check is what makes the static_cast below valid.
  if (!type.Extends(TLevelObject::StaticType())) return nullptr;
  Ref<TObject> obj = type.NewObject();
  return Ref<TLevelObject>(static_cast<TLevelObject*>(obj.Get()));
}

Ref<TLevelObject> NewOfSection(const std::string& name, std::vector<std::string>* visited) {
  std::vector<std::string> own;
  // The outermost call passes no list and uses its own; nested calls share it, so the whole chain
  // is seen.
  std::vector<std::string>& list = visited ? *visited : own;
  const std::string key = Upper(Trim(name));
  std::string chain;
  bool seen = false;
  for (const std::string& v : list) {
    chain += v + " -> ";
    seen = seen || Upper(Trim(v)) == key;
  }
  // If A has Type B and B has Type A, the third step finds A in the list, logs "A -> B -> A" and
  // returns null, which ends the recursion.
  if (seen) {
    LogLine("ERROR: cyclic actor type definition: " + chain + name);
    return nullptr;
  }
  list.push_back(name);
  const std::string base = Upper(Trim(ActorsIni->GetString(name, "Type", "")));
  return base.empty() ? nullptr : CreateActor(base, &list);
}

// Every field of the basic kinds, base fields first, keeps its value when the key is missing.
void ApplySection(TLevelObject& obj, const std::string& section) {
  TIniParser& ini = *ActorsIni;
  for (const TField* f : obj.Type().Fields()) {
    const std::string& key = f->Name();
    switch (f->Kind()) {
      case FieldKind::Byte:
      case FieldKind::Short:
      case FieldKind::Int:
        // The current value serves as the default, so what a base section has set survives when
        // this section lacks the key.
        f->SetLong(obj, ini.GetInt(section, key, static_cast<int32_t>(f->GetLong(obj))));
        break;
      case FieldKind::Long:
        f->SetLong(obj, ini.GetLong(section, key, f->GetLong(obj)));
        break;
      case FieldKind::Float:
        f->SetDouble(obj, ini.GetFloat(section, key, static_cast<float>(f->GetDouble(obj))));
        break;
      case FieldKind::Double:
        f->SetDouble(obj, ini.GetDouble(section, key, f->GetDouble(obj)));
        break;
      case FieldKind::String:
        f->SetText(obj, ini.GetString(section, key, f->GetText(obj)));
        break;
      default:
        break;
    }
  }
}

void SaveDump() {
  const std::string path = PathManager.GetUserPath("actors.ini");
  if (!ActorsIni->SaveIniFile(path)) LogLine("ERROR: could not write \"" + path + "\"");
}

}  // namespace

Ref<TLevelObject> CreateActor(const std::string& name, std::vector<std::string>* visited) {
  Prepare();
  const TTypeId* type = TTypeId::ForName(name);
  Ref<TLevelObject> obj = type ? NewOfClass(*type) : NewOfSection(name, visited);
  if (!obj) {
    LogLine("WARNING: cannot create new instance for actor type \"" + name + "\"");
  } else {
    // A class name may have a section too. For section X with Type Y, where Y is a class, the
    // order is section Y, script y, section X, script x.
    if (ActorsIni->SectionExists(name)) ApplySection(*obj, name);
    if (ActorsScript) ActorsScript->Call(Lower(name), {obj});
  }
  // Runs for nested and failed creations as well, so the dump is rewritten at each level of a
  // chain.
  if (DumpIni()) SaveDump();
  return obj;
}

// The next CreateActor loads both again through Prepare.
void ResetActorFactory() {
  ActorsIni = nullptr;
  ActorsScript = nullptr;
}

}  // namespace mx
