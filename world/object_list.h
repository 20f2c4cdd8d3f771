#pragma once
// The objects of a level in update order. The list owns its objects; an object keeps a handle
// to its own node. During a pass (ForEach) any object may remove itself or another and append
// new ones: a removed object's node stays in the chain, empty, until the outermost pass ends,
// so the pass never loses its place, and appended objects are reached by the same pass.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/object.h"

namespace mx {

class TLevelObject;
class TObjectList;

struct TObjectNode {
  Ref<TLevelObject> Object;  // none once the object has left the list
  TObjectNode* Prev = nullptr;
  std::unique_ptr<TObjectNode> Next;
};

// An object's handle to its node. It names a place in one list, so a copy of the object (a
// clone) is in no list: copying gives none.
class TObjectLink {
public:
  TObjectLink() = default;
  TObjectLink(const TObjectLink&) {}
  TObjectLink& operator=(const TObjectLink&) { return *this; }

  TObjectNode* Node = nullptr;
  TObjectList* List = nullptr;
  explicit operator bool() const { return Node != nullptr; }
};

class TObjectList : public TObject {
  MX_TYPE(TObjectList, TObject)

public:
  TObjectList() = default;
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;
  ~TObjectList() override;

  // Objects in the list, not counting the empty nodes of a pass.
  int32_t Count() const { return _Count; }
  // Appends without touching the object's link; AddToList of the object keeps the result.
  TObjectNode* Append(Ref<TLevelObject> object);
  // The node that holds the object; null when it is not in this list.
  TObjectNode* Find(const TLevelObject* object) const;
  // Takes the object out of its node; the node goes at once or when the pass ends.
  void Unlink(TObjectNode* node);
  // Removes every object (unlink and Free); used when the level is freed.
  void Clear();

  // Calls fn(object) for every object in list order, including those appended meanwhile. An
  // object removed before its turn is skipped.
  template <class F>
  void ForEach(F&& fn) {
    TPass pass(*this);
    for (TObjectNode* node = _First.get(); node; node = node->Next.get()) {
      if (!node->Object) continue;
      const Ref<TLevelObject> object = node->Object;  // alive through its own removal
      fn(*object);
    }
  }

private:
  class TPass {
  public:
    explicit TPass(TObjectList& list) : _List(list) { ++_List._Passes; }
    ~TPass() {
      if (--_List._Passes == 0) _List._DropEmptyNodes();
    }
    TPass(const TPass&) = delete;
    TPass& operator=(const TPass&) = delete;

  private:
    TObjectList& _List;
  };

  void _Erase(TObjectNode* node);
  void _DropEmptyNodes();

  std::unique_ptr<TObjectNode> _First;
  TObjectNode* _Last = nullptr;
  int32_t _Count = 0;
  int32_t _Passes = 0;
  bool _HasEmptyNodes = false;
};

}  // namespace mx
