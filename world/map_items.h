#pragma once
// The map-item table of game.ini: what each item number that a level places in its info layer
// stands for (actor type, start direction, difficulties, editor picture, data, description).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object.h"

namespace mx {

class TMapItem : public TObject {
  MX_TYPE(TMapItem, TObject)

public:
  int32_t Number = 0;
  int32_t ImageIndex = 0;
  // The skill bits of the difficulties on which the item is placed.
  uint8_t Skill = 255;
  int32_t RawData = 0;
  int32_t Direction = 0;
  // An actor type name for CreateActor: a class or an actors.ini section.
  std::string Class;
  std::string Info;
};

class TMapItemDictionary : public TObject {
  MX_TYPE(TMapItemDictionary, TObject)

public:
  // MaxItem + 1 entries indexed by number; entry 0 and numbers without a section stay none.
  std::vector<Ref<TMapItem>> Items;
  int32_t MaxItem = 0;

  // From the "map items" and "map item <n>" sections of the merged game.ini.
  void LoadDictionary();
  bool ItemExists(int32_t n);
  int32_t GetImageIndex(int32_t n);
  std::string GetClass(int32_t n);
  std::string GetInfo(int32_t n);
  uint8_t GetSkill(int32_t n);
  int32_t GetRawData(int32_t n);
  int32_t GetDirection(int32_t n);
  // True when the item exists and every given bit is set in its skill mask.
  bool ItemAcceptsSkill(int32_t n, uint8_t skill);

private:
  const TMapItem* _Item(int32_t n) const;
};

}  // namespace mx
