/*
 * Keeps weak entries for shots and finds them again by id, so that a shot can leave in the middle
 * of a pass: removal then only empties the entry, and the outermost pass sweeps up when it ends.
 */
#include "world/shot_list.h"

#include <algorithm>

#include "platform/type_id.h"

namespace mx {

const TTypeId& TShotList::StaticType() {
  static const TTypeId& type = DefineType<TShotList>().MX_METHOD(Count);
  return type;
}

int32_t TShotList::Count() const {
  return static_cast<int32_t>(
      std::count_if(_Entries.begin(), _Entries.end(), [](const TEntry& e) { return e.Id && e.Shot.Get(); }));
}

void TShotList::Append(TActor* shot, TShotListLink& link) {
  // A link names one entry, so a shot appended again moves to the end; a null shot still ends up
  // with an empty link.
  Leave(link);
  if (!shot) return;
  const uint32_t id = _NextId++;
  _Entries.push_back({id, shot});
  link.List = this;
  link.Entry = id;
}

void TShotList::Leave(TShotListLink& link) {
  if (TShotList* const list = link.List.Get()) list->_Leave(link.Entry);
  link.List = nullptr;
  link.Entry = 0;
}

void TShotList::_Leave(uint32_t id) {
  const auto it = std::find_if(_Entries.begin(), _Entries.end(), [id](const TEntry& e) { return e.Id == id; });
  if (it == _Entries.end()) return;
  // During a pass the entry only empties, so the pass keeps its place.
  if (_Passes > 0) {
    it->Id = 0;
    it->Shot = nullptr;
  } else {
    _Entries.erase(it);
  }
}

void TShotList::_DropLeft() {
  // Shots that went away without leaving go too.
  std::erase_if(_Entries, [](const TEntry& e) { return e.Id == 0 || !e.Shot.Get(); });
}

}  // namespace mx
