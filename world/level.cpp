/*
 * Lists the fields and methods of the level classes by name, creates levels and hands out their
 * layers in a fixed order. Each type table is set up once, on the first call of its StaticType,
 * and serves code that handles objects by field name, such as CloneObject. A new field has to be
 * listed too, or a clone is made without its value.
 */
#include "world/level.h"

#include "platform/type_id.h"

namespace mx {

const TTypeId& TActor2::StaticType() {
  static const TTypeId& type = DefineType<TActor2>().MX_FIELD(PosX).MX_FIELD(PosY).MX_FIELD(ID);
  return type;
}

const TTypeId& TAutoToggler::StaticType() {
  static const TTypeId& type = DefineType<TAutoToggler>().MX_FIELD(x).MX_FIELD(y).MX_FIELD(tick).MX_FIELD(tile);
  return type;
}

// Methods that take streams or layers are for the program's own code and are not listed.
const TTypeId& TLevel::StaticType() {
  static const TTypeId& type = DefineType<TLevel>()
                                   .MX_FIELD(MapWidth)
                                   .MX_FIELD(MapHeight)
                                   .MX_FIELD(ZoltX)
                                   .MX_FIELD(ZoltY)
                                   .MX_FIELD(StructVersion)
                                   .Field("BackgroundMap", &TLevel::BackgroundMap, "Int[,]")
                                   .Field("LevelMap", &TLevel::LevelMap, "Int[,]")
                                   .Field("LevelOverMap", &TLevel::LevelOverMap, "Int[,]")
                                   .Field("InfoLayer", &TLevel::InfoLayer, "Int[,]")
                                   .MX_FIELD(Tileset)
                                   .MX_FIELD(Music)
                                   .MX_FIELD(Background)
                                   .MX_FIELD(Title)
                                   .MX_FIELD(ScrollX)
                                   .MX_FIELD(ScrollY)
                                   .MX_FIELD(ActorList)
                                   .Field("AutoTogglers", &TLevel::AutoTogglers, "TAutoToggler[]")
                                   .MX_FIELD(EditorCamX)
                                   .MX_FIELD(EditorCamY)
                                   .MX_FIELD(EditorMode)
                                   .MX_FIELD(EditorChipCamY)
                                   .MX_FIELD(EditorObjCamY)
                                   .MX_METHOD(GetTitle)
                                   .MX_METHOD(SaveLevel);
  return type;
}

// The new level is 0 by 0 with empty layers and lists until it is read or filled.
Ref<TLevel> TLevel::Create() { return New<TLevel>(); }

// Follows the order of the LayerMask bits: index i goes with bit 1 << i, so index 2 is
// LAYER_FOREGROUND, 4. The pointers lead into this level, so writing through them changes it and
// they must not outlive it.
std::array<TLayer*, 4> TLevel::GetLayers() { return {&BackgroundMap, &LevelMap, &LevelOverMap, &InfoLayer}; }

}  // namespace mx
