/*
 * Keeps a level's objects in a doubly linked chain that may change while it is being walked. Each
 * node owns the next one through Next, while Prev and _Last are plain pointers that have to be
 * mended by hand. Unlink empties a node and erases it at once only when no pass is running;
 * otherwise _DropEmptyNodes sweeps it up when the outermost pass ends.
 */
#include "world/object_list.h"

#include "platform/type_id.h"
#include "world/level_object.h"

namespace mx {

const TTypeId& TObjectList::StaticType() {
  static const TTypeId& type = DefineType<TObjectList>()
                                   .MX_METHOD(Count)
                                   .MX_METHOD(Clear);
  return type;
}

TObjectList::~TObjectList() {
  Clear();
  // Iteratively, so a long chain does not recurse through the nodes' destructors.
  while (_First) _First = std::move(_First->Next);
}

TObjectNode* TObjectList::Append(Ref<TLevelObject> object) {
  // The raw pointer is taken before the node moves into the chain, because the unique_ptr is empty
  // afterwards.
  auto node = std::make_unique<TObjectNode>();
  node->Object = std::move(object);
  node->Prev = _Last;
  TObjectNode* const added = node.get();
  if (_Last)
    _Last->Next = std::move(node);
  else
    _First = std::move(node);
  _Last = added;
  ++_Count;
  return added;
}

// A linear search. Null is refused first, since it would otherwise match an emptied node.
TObjectNode* TObjectList::Find(const TLevelObject* object) const {
  if (!object) return nullptr;
  for (TObjectNode* node = _First.get(); node; node = node->Next.get())
    if (node->Object.Get() == object) return node;
  return nullptr;
}

void TObjectList::Unlink(TObjectNode* node) {
  // During a pass an emptied node is still there, so a second call for it must not lower the count
  // again.
  if (!node || !node->Object) return;
  --_Count;
  // The caller holds the object; dropping the list's reference may not be the last one.
  node->Object = nullptr;
  if (_Passes > 0)
    _HasEmptyNodes = true;
  else
    _Erase(node);
}

// Goes through ForEach, so the objects can unlink themselves while the chain is walked.
void TObjectList::Clear() {
  ForEach([](TLevelObject& object) { object.Remove(); });
}

void TObjectList::_Erase(TObjectNode* node) {
  TObjectNode* const prev = node->Prev;
  // The rest of the chain is taken out of the node first; otherwise destroying the node would
  // destroy all that follow it.
  std::unique_ptr<TObjectNode> next = std::move(node->Next);
  if (next) next->Prev = prev;
  // Without a successor this was the last node, so the end moves back to prev, or to null when the
  // list is now empty.
  if (!next) _Last = prev;
  if (prev)
    prev->Next = std::move(next);  // destroys node
  else
    _First = std::move(next);
}

void TObjectList::_DropEmptyNodes() {
  if (!_HasEmptyNodes) return;
  _HasEmptyNodes = false;
  TObjectNode* node = _First.get();
  while (node) {
    // Read before the erase, which frees the node.
    TObjectNode* const next = node->Next.get();
    if (!node->Object) _Erase(node);
    node = next;
  }
}

}  // namespace mx
