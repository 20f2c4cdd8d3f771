/*
 * Gives level objects their shared behaviour: position, camera visibility, list membership, timer
 * and the tick in _Update. A tick decides whether the object is active, then runs collisions, the
 * AI step and the object's own Update, stopping once the object has left its list. Link records
 * the list and node that hold the object, and AddToList, Remove and Init keep it in step with the
 * list. Since leaving a list may drop the last reference, the methods that can cause it hold one
 * of their own.
 */
#include "world/level_object.h"

#include "core/global_consts.h"
#include "media/renderer.h"
#include "platform/field.h"
#include "platform/type_id.h"
#include "world/game_state.h"
#include "world/random.h"

namespace mx {

const TTypeId& TLevelObject::StaticType() {
  static const TTypeId& type = DefineType<TLevelObject>()
                                   .MX_FIELD(SerialNumber)
                                   .Field("Link", &Self::Link, "TLink")
                                   .MX_FIELD(X)
                                   .MX_FIELD(Y)
                                   .MX_FIELD(Timer)
                                   .MX_FIELD(Map)
                                   .MX_FIELD(ObjectList)
                                   .MX_FIELD(Cam)
                                   .MX_FIELD(_seed)
                                   .MX_FIELD(_Active)
                                   .MX_FIELD(_CanSleep)
                                   .MX_FIELD(VisibilityTolerance)
                                   .MX_METHOD(Random)
                                   .MX_METHOD(Rand)
                                   .MX_METHOD(Init)
                                   .MX_METHOD(MoveToPixel)
                                   .MX_METHOD(MoveToTile)
                                   .MX_METHOD(SetDirection)
                                   .MX_METHOD(CheckCollisions)
                                   .MX_METHOD(IsVisible)
                                   .MX_METHOD(LoadSounds)
                                   .MX_METHOD(LoadSprites)
                                   .MX_METHOD(Update)
                                   .MX_METHOD(Free)
                                   .MX_METHOD(AddToList)
                                   .MX_METHOD(Remove)
                                   .MX_METHOD(IncTimer)
                                   .MX_METHOD(_Update)
                                   .MX_METHOD(GetPosX)
                                   .MX_METHOD(GetPosY)
                                   .MX_METHOD(ReactToPlayerRespawn);
  return type;
}

// Advances _seed, which Rand shares, so the same seed and the same order of calls repeat the same
// numbers.
uint16_t TLevelObject::Random() { return NextRandom(_seed); }

int32_t TLevelObject::Rand(int32_t low, int32_t high) { return NextRand(_seed, low, high); }

void TLevelObject::Init(TLevelMap* map, TCamera* camera, TObjectList* list) {
  Map = map;
  Cam = camera;
  ObjectList = list;
  // An existing link is kept. If the list does not contain the object, Link stays empty and
  // IsInList remains false.
  if (!list || Link) return;
  if (TObjectNode* node = list->Find(this)) {
    Link.Node = node;
    Link.List = list;
  }
}

void TLevelObject::MoveToPixel(int32_t x, int32_t y) {
  X = x;
  Y = y;
}

void TLevelObject::MoveToTile(int32_t column, int32_t row) {
  const TGlobalConsts& c = *GlobalConsts;
  // Goes through the virtual MoveToPixel, so an override there sees tile moves as well. With 32 by
  // 32 tiles and a half width of 16, column 2, row 3 gives X = 64 + 16 - 1 = 79 and Y = 4 * 32 - 1
  // = 127.
  MoveToPixel(column * c.TILE_WIDTH + c.HALF_TILE_WIDTH - 1, (row + 1) * c.TILE_HEIGHT - 1);
}

void TLevelObject::SetDirection(int32_t) {}

void TLevelObject::CheckCollisions() {}

// Zero counts as a real tolerance; a negative value moves on to the next source.
int32_t TLevelObject::_Tolerance(int32_t tolerance) const {
  if (tolerance >= 0) return tolerance;
  if (VisibilityTolerance >= 0) return VisibilityTolerance;
  return GlobalConsts->VISIBILITY_TOLERANCE;
}

// Before a Renderer exists the configured width stands in, so visibility can still be computed.
int32_t TLevelObject::_ScreenWidth() {
  return static_cast<int32_t>(TruncToLong(Renderer ? Renderer->Width : GlobalConsts->GR_WIDTH));
}

int32_t TLevelObject::_ScreenHeight() {
  return static_cast<int32_t>(TruncToLong(Renderer ? Renderer->Height : GlobalConsts->GR_HEIGHT));
}

int32_t TLevelObject::_CamX() const { return Cam ? Cam->X : 0; }

int32_t TLevelObject::_CamY() const { return Cam ? Cam->Y : 0; }

bool TLevelObject::IsVisible(int32_t tolerance) {
  const TGlobalConsts& c = *GlobalConsts;
  const int64_t tol = _Tolerance(tolerance);
  // Turns the foot pixel back into the corner of a tile-sized box, undoing MoveToTile: X 79 gives
  // left 64 and Y 127 gives top 96 with the camera at 0. The 64-bit sums keep far-off positions
  // from overflowing.
  const int64_t left = int64_t{GetPosX()} - _CamX() - (c.HALF_TILE_WIDTH - 1);
  const int64_t top = int64_t{GetPosY()} - _CamY() - (c.TILE_HEIGHT - 1);
  return left + c.TILE_WIDTH > -tol && left < _ScreenWidth() + tol && top + c.TILE_HEIGHT >= -tol &&
         top < _ScreenHeight() + tol;
}

// Drops the references but leaves Link alone, which is why Remove unlinks first.
void TLevelObject::Free() {
  Map = nullptr;
  ObjectList = nullptr;
  Cam = nullptr;
}

void TLevelObject::_Unlink() {
  if (!Link) return;
  TObjectList* const list = Link.List;
  TObjectNode* const node = Link.Node;
  // Link is copied and cleared before the list lets go, because list->Unlink may release the last
  // reference. No member is touched after that call.
  Link.Node = nullptr;
  Link.List = nullptr;
  list->Unlink(node);
}

void TLevelObject::AddToList(TObjectList* list) {
  const Ref<TLevelObject> self(this);  // the old list may hold the last reference
  _Unlink();
  // A null list just takes the object out of its current one. The ObjectList field is not changed
  // here; Init sets it.
  if (!list) return;
  Link.Node = list->Append(self);
  Link.List = list;
}

void TLevelObject::Remove() {
  // Keeps the object alive through Free, which still writes to its members after the list has
  // released it.
  const Ref<TLevelObject> self(this);
  _Unlink();
  Free();
}

int32_t TLevelObject::IncTimer(int32_t period) {
  ++Timer;
  // A period of 3 gives 1, 2, 0, 1 and so on.
  if (Timer >= period) Timer = 0;
  return Timer;
}

void TLevelObject::_Update() {
  // The -1 selects the object's own tolerance or the game constant. An object wakes when visible
  // and goes back to sleep when _CanSleep is set; without it, an object once active keeps running
  // off screen.
  if (IsVisible(-1))
    _Active = 1;
  else if (_CanSleep)
    _Active = 0;
  if (!_Active) return;
  if (Gamestate) ++Gamestate->ActiveObjects;
  // CheckCollisions, _AIStep or Update may remove the object from its list, so this reference
  // keeps it valid until the tick ends.
  const Ref<TLevelObject> self(this);
  CheckCollisions();
  // Checked again before both steps, because Remove clears Map, ObjectList and Cam, which a later
  // step could still want to use.
  if (IsInList()) _AIStep();
  if (IsInList()) Update();
}

// Virtual, and IsVisible asks here instead of reading X, so an override also moves the box used
// for the activation test.
int32_t TLevelObject::GetPosX() { return X; }

int32_t TLevelObject::GetPosY() { return Y; }

void TLevelObject::ReactToPlayerRespawn() {}

}  // namespace mx
