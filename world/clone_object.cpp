/*
 * Copies an object through its type table: a new object of the same type, then each listed field.
 */
#include "platform/type_id.h"
#include "world/serialization.h"

namespace mx {

Ref<TObject> CloneObject(const TObject* object) {
  if (!object) return nullptr;
  Ref<TObject> copy = object->Type().NewObject();
  if (!copy) return nullptr;
  for (const TField* field : object->Type().Fields()) field->Copy(*object, *copy);
  return copy;
}

}  // namespace mx
