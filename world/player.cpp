/*
 * Adds to an actor what only a player needs: sounds, a return to the last checkpoint, a list of
 * live shots and a camera that follows. Update runs the actor's own update first and scrolls
 * afterwards, so the camera works with the position the tick ended on. The sound manager,
 * renderer, camera and object list may each be absent, and the code then skips the step or uses a
 * default.
 */
#include "world/player.h"

#include <string>

#include "core/global_consts.h"
#include "core/log.h"
#include "media/renderer.h"
#include "media/sound_manager.h"
#include "platform/type_id.h"

namespace mx {

namespace {

// The virtual screen, which in play is the emulated resolution.
double ViewWidth() { return Renderer ? Renderer->Width : GlobalConsts->GR_WIDTH; }
// Without a renderer the configured size is used, so scrolling still has sensible limits.
double ViewHeight() { return Renderer ? Renderer->Height : GlobalConsts->GR_HEIGHT; }

int32_t ToInt(double v) { return TruncPixel(v); }

}  // namespace

const TTypeId& TPlayer::StaticType() {
  static const TTypeId& type = DefineType<TPlayer>()
                                   .MX_FIELD(JumpKeyWasDown)
                                   .MX_FIELD(CamMinScrollX)
                                   .MX_FIELD(CamMinScrollY)
                                   .MX_FIELD(PassedCheckpoint)
                                   .MX_FIELD(CheckpointX)
                                   .MX_FIELD(CheckpointY)
                                   .MX_FIELD(ShotList)
                                   .MX_FIELD(GetLifeSound)
                                   .MX_METHOD(IsDead)
                                   .MX_METHOD(ActOnInput)
                                   .MX_METHOD(PlayBonusSnd)
                                   .MX_METHOD(ReturnToCheckpoint)
                                   .MX_METHOD(CreateShotList)
                                   .MX_METHOD(ScrollCamera)
                                   .MX_METHOD(CanLandOnPlatform)
                                   .MX_METHOD(PlaySnd)
                                   .MX_METHOD(Update);
  return type;
}

void TPlayer::PlaySnd(Ref<TSound> sound) {
  if (SoundMan) SoundMan->PlaySound(sound);
}

// The second argument has no effect here; a bonus sound plays like any other.
void TPlayer::PlayBonusSnd(Ref<TSound> sound, uint8_t) {
  if (SoundMan) SoundMan->PlaySound(sound);
}

void TPlayer::Update() {
  TActor::Update();
  // An inactive camera stays where it is until something activates it, as ReturnToCheckpoint does.
  if (Cam && Cam->Active) ScrollCamera();
}

void TPlayer::ReturnToCheckpoint() {
  if (!PassedCheckpoint) return;
  // Both forms of the position are set: the probes derive X and Y from PosX and PosY, so setting X
  // and Y alone would be undone by the next probe.
  X = CheckpointX;
  Y = CheckpointY;
  PosX = static_cast<float>(CheckpointX);
  PosY = static_cast<float>(CheckpointY);
  Action = ACTION_STAND;
  Do = 0;
  Timer = 0;
  IsForeGround = 0;
  if (TCamera* const cam = Cam.Get()) {
    // Activated and centred only after the player has been moved, so that it centres on the
    // checkpoint.
    cam->Active = 1;
    cam->Center();
  }
  // Told last, so an object that looks at the player finds it already in place. The pass allows an
  // object to remove itself in reply.
  if (TObjectList* const list = ObjectList.Get())
    list->ForEach([](TLevelObject& object) { object.ReactToPlayerRespawn(); });
}

void TPlayer::CreateShotList(int32_t log) {
  if (log && !ShotList) LogLine("Warning: shotlist doesn't exist, creating it");
  // Any earlier list is replaced, and the new one is filled from the objects now in the level.
  ShotList = New<TShotList>();
  if (TObjectList* const list = ObjectList.Get()) {
    list->ForEach([this](TLevelObject& object) {
      auto* const shot = dynamic_cast<TListedShot*>(&object);
      auto* const actor = dynamic_cast<TActor*>(&object);
      // An object has to be both a listed shot and an actor, and one that is already dying is left
      // out.
      if (shot && actor && actor->Action != ACTION_DYING) ShotList->Append(actor, shot->ShotListLink);
    });
  }
  // Counts this player's list: the current player may be another one, or none.
  if (log) LogLine("Created shotlist with " + std::to_string(ShotList->Count()) + " extries");
}

void TPlayer::ScrollCamera() {
  TCamera* const cam = Cam.Get();
  if (!cam) return;
  const double w = ViewWidth();
  const double h = ViewHeight();
  // Done before the margins are checked, so that they work on the camera position it leaves.
  if (GlobalConsts->SCROLL_AHEAD) cam->ScrollAhead(ToInt(w / 2.0), ToInt(h - 2.0 * CamMinScrollY));

  const int32_t px = GetPosX();
  // The camera moves only when the player comes within the margin of an edge. With a width of 320,
  // a margin of 100 and the camera at 250, a player at 500 is 250 in, beyond 220, so 280 is asked
  // for, which puts the player at 220.
  if (px - cam->X > w - CamMinScrollX)
    cam->SetCamX(ToInt(px - (w - CamMinScrollX)), true);
  else if (px - cam->X < CamMinScrollX)
    cam->SetCamX(px - CamMinScrollX, true);

  // The same rule for the height, independent of the horizontal one, so both can scroll in one
  // tick.
  const int32_t py = GetPosY();
  if (py - cam->Y > h - CamMinScrollY)
    cam->SetCamY(ToInt(py - (h - CamMinScrollY)), true);
  else if (py - cam->Y < CamMinScrollY)
    cam->SetCamY(py - CamMinScrollY, true);
}

// Refuses each platform, whatever actor is given.
bool TPlayer::CanLandOnPlatform(TActor*) { return false; }

TPlayerPlace TPlayer::Place() const {
  // The position getters are virtual and not const, as subclasses may refine them.
  auto& self = const_cast<TPlayer&>(*this);
  // Filled by position, so the order here must match the fields of TPlayerPlace. The getters and
  // X, Y are both passed on, because X and Y may lag behind the exact position.
  return {self.GetPosX(), self.GetPosY(), X, Y, PosX, PosY, VelX, VelY, BlockY};
}

void TPlayer::PlayLifeSound() { PlayBonusSnd(GetLifeSound, 255); }

}  // namespace mx
