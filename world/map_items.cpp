/*
 * Loads the numbered map items of game.ini into an array and answers questions about them by
 * number. LoadDictionary fills Items and MaxItem; before it has run, each number counts as
 * undefined. The getters reach an item through _Item, which does the range check, and turn its
 * null into a neutral default, so a caller may pass any number.
 */
#include "world/map_items.h"

#include <algorithm>

#include "core/global_consts.h"
#include "core/ini_parser.h"
#include "core/path_manager.h"
#include "platform/type_id.h"

namespace mx {

const TTypeId& TMapItem::StaticType() {
  // The chain runs once, on the first call; later calls return the same reference.
  static const TTypeId& type = DefineType<TMapItem>()
                                   .MX_FIELD(Number)
                                   .MX_FIELD(ImageIndex)
                                   .MX_FIELD(Skill)
                                   .MX_FIELD(RawData)
                                   .MX_FIELD(Direction)
                                   .MX_FIELD(Class)
                                   .MX_FIELD(Info);
  return type;
}

const TTypeId& TMapItemDictionary::StaticType() {
  static const TTypeId& type = DefineType<TMapItemDictionary>()
                                   .MX_FIELD(Items)
                                   .MX_FIELD(MaxItem)
                                   .MX_METHOD(LoadDictionary)
                                   .MX_METHOD(ItemExists)
                                   .MX_METHOD(GetImageIndex)
                                   .MX_METHOD(GetClass)
                                   .MX_METHOD(GetInfo)
                                   .MX_METHOD(GetSkill)
                                   .MX_METHOD(GetRawData)
                                   .MX_METHOD(GetDirection)
                                   .MX_METHOD(ItemAcceptsSkill);
  return type;
}

void TMapItemDictionary::LoadDictionary() {
  const Ref<TIniParser> ini = PathManager.ReadMultiINI("game.ini");
  // The table is an array indexed by number, so a negative or absurd count from the data file
  // must not size it; the cut is the one the other tables of game.ini have.
  MaxItem = std::clamp(ini->GetInt("map items", "max item", 0), 0, TGlobalConsts::MAX_TABLE_COUNT);
  // One entry more than MaxItem lets the item number serve as the index; with a count of 0 only
  // the empty entry 0 exists. Assigning nulls also drops the items of an earlier load.
  Items.assign(static_cast<size_t>(MaxItem) + 1, nullptr);
  for (int32_t n = 1; n <= MaxItem; ++n) {
    const std::string section = "map item " + std::to_string(n);
    // Gaps in the numbering are allowed: the entry stays null and the later numbers are still
    // read.
    if (!ini->SectionExists(section)) continue;
    Ref<TMapItem> item = New<TMapItem>();
    item->Number = n;
    // Picture and data fall back to the item's own number, so a section 12 with neither key gets
    // 12 for both.
    item->ImageIndex = ini->GetInt(section, "image index", n);
    // Without the key all eight bits are set and the item accepts any skill.
    item->Skill = static_cast<uint8_t>(ini->GetInt(section, "skill", 255));
    item->RawData = ini->GetInt(section, "data", n);
    item->Direction = ini->GetInt(section, "direction", 0);
    item->Class = ini->GetString(section, "class", "");
    item->Info = ini->GetString(section, "info", "Map Item " + std::to_string(n));
    Items[static_cast<size_t>(n)] = std::move(item);
  }
}

// Checks against the array as well as MaxItem, since both are public and can be changed apart. The
// pointer is borrowed and lasts only while something, normally Items, holds the item.
const TMapItem* TMapItemDictionary::_Item(int32_t n) const {
  if (n < 1 || n > MaxItem || static_cast<size_t>(n) >= Items.size()) return nullptr;
  return Items[static_cast<size_t>(n)].Get();
}

bool TMapItemDictionary::ItemExists(int32_t n) { return _Item(n) != nullptr; }

// The 0 for a missing item is also a value that a real one can have; ItemExists tells them apart.
int32_t TMapItemDictionary::GetImageIndex(int32_t n) {
  const TMapItem* item = _Item(n);
  return item ? item->ImageIndex : 0;
}

std::string TMapItemDictionary::GetClass(int32_t n) {
  const TMapItem* item = _Item(n);
  return item ? item->Class : std::string();
}

// A missing item still gets a readable text: 0 gives "No Map Item", and 7 without a section gives
// "Undefined Map Item: 7".
std::string TMapItemDictionary::GetInfo(int32_t n) {
  if (const TMapItem* item = _Item(n)) return item->Info;
  return n == 0 ? "No Map Item" : "Undefined Map Item: " + std::to_string(n);
}

uint8_t TMapItemDictionary::GetSkill(int32_t n) {
  const TMapItem* item = _Item(n);
  return item ? item->Skill : 0;
}

int32_t TMapItemDictionary::GetRawData(int32_t n) {
  const TMapItem* item = _Item(n);
  return item ? item->RawData : 0;
}

int32_t TMapItemDictionary::GetDirection(int32_t n) {
  const TMapItem* item = _Item(n);
  return item ? item->Direction : 0;
}

// A mask of 5 accepts 4, since 5 & 4 is 4, but not 6, since 5 & 6 is also 4. A request of 0 is met
// by any existing item.
bool TMapItemDictionary::ItemAcceptsSkill(int32_t n, uint8_t skill) {
  const TMapItem* item = _Item(n);
  return item && (item->Skill & skill) == skill;
}

}  // namespace mx
