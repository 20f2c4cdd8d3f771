#pragma once
// The player's own shots in flight, so that enemies find them without walking the object list.
// The list does not own its shots (the object list does); each shot holds a link to its entry,
// and a link whose list has been replaced or freed reads as none.
#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "world/actor.h"

namespace mx {

class TShotList;

// A shot's handle to its entry. Like an object-list link it names one place, so a copy of the
// shot (a clone) is in no shot list: copying gives none.
class TShotListLink {
public:
  TShotListLink() = default;
  TShotListLink(const TShotListLink&) {}
  TShotListLink& operator=(const TShotListLink&) { return *this; }

  explicit operator bool() const { return List.Get() != nullptr; }

  WeakRef<TShotList> List;
  uint32_t Entry = 0;
};

// What a shot that keeps itself in the player's shot list carries; the player lists only the
// objects that have it.
class TListedShot {
public:
  virtual ~TListedShot() = default;
  TShotListLink ShotListLink;
};

class TShotList : public TObject {
  MX_TYPE(TShotList, TObject)

public:
  // Shots that are listed and still exist.
  int32_t Count() const;
  // Appends the shot and points link at its entry.
  void Append(TActor* shot, TShotListLink& link);
  // The link's entry leaves its list when that list still exists; the link becomes none.
  static void Leave(TShotListLink& link);

  // Calls fn(shot) for every listed shot in order, including those appended meanwhile; a shot
  // may leave during the pass.
  template <class F>
  void ForEach(F&& fn) {
    ++_Passes;
    for (size_t i = 0; i < _Entries.size(); ++i) {
      const Ref<TActor> shot = _Entries[i].Shot.Lock();
      if (shot) fn(*shot);
    }
    if (--_Passes == 0) _DropLeft();
  }

private:
  struct TEntry {
    uint32_t Id = 0;  // 0 once the shot has left during a pass
    WeakRef<TActor> Shot;
  };

  void _Leave(uint32_t id);
  void _DropLeft();

  std::vector<TEntry> _Entries;
  uint32_t _NextId = 1;
  int32_t _Passes = 0;
};

}  // namespace mx
