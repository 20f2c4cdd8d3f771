/*
 * Describes the difficulty record to the run-time type system and copies one record's fields into
 * another.
 */
#include "core/difficulty.h"

#include "platform/type_id.h"

namespace mx {

const TTypeId& TDifficulty::StaticType() {
  // The table is built on the first call; later calls return the same reference.
  static const TTypeId& type = DefineType<TDifficulty>()
                                   .MX_FIELD(DifficultyNumber)
                                   .MX_FIELD(Skill)
                                   .MX_FIELD(Name)
                                   .MX_FIELD(MenuEntry)
                                   .MX_FIELD(Info)
                                   .MX_FIELD(Locked)
                                   .MX_FIELD(LockedInfo)
                                   .MX_FIELD(Speedrun)
                                   .MX_FIELD(NoLives)
                                   .MX_FIELD(IngameSavingAllowed)
                                   .MX_FIELD(WorldmapSavingAllowed)
                                   .MX_FIELD(CheatsAllowed)
                                   .MX_FIELD(QuicksaveAllowed)
                                   .MX_METHOD(CopyFrom);
  return type;
}

// The record's own assignment copies exactly its fields; TObject keeps the reference count.
void TDifficulty::CopyFrom(const TDifficulty* other) {
  // This is the assignment of TDifficulty itself, so when the target is a derived object, such as
  // a game state, the members that the derived class adds keep their values.
  if (other) TDifficulty::operator=(*other);
}

}  // namespace mx
