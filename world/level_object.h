#pragma once
// Every object of a level: its place in the object list, its foot pixel, a tick timer, its
// own reproducible random generator and the per-tick update with its activation test. Save
// games and actors.ini reach the fields by name, so they keep their order and widths.
#include <cstdint>

#include "platform/object.h"
#include "world/camera.h"
#include "world/level_map.h"
#include "world/object_list.h"

namespace mx {

class TLevelObject : public TObject {
  MX_TYPE(TLevelObject, TObject)

public:
  int32_t SerialNumber = 0;
  TObjectLink Link;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Timer = 0;
  WeakRef<TLevelMap> Map;
  WeakRef<TObjectList> ObjectList;
  WeakRef<TCamera> Cam;
  int32_t _seed = 1;
  uint8_t _Active = 0;
  uint8_t _CanSleep = 0;
  // -1: the game constant VISIBILITY_TOLERANCE.
  int32_t VisibilityTolerance = -1;

  virtual uint16_t Random();
  virtual int32_t Rand(int32_t low, int32_t high);
  // With a list and no link yet, finds the object's node there (objects read from a save).
  void Init(TLevelMap* map, TCamera* camera, TObjectList* list);
  virtual void MoveToPixel(int32_t x, int32_t y);
  // The bottom row of the tile, its left centre column.
  virtual void MoveToTile(int32_t column, int32_t row);
  virtual void SetDirection(int32_t direction);
  virtual void CheckCollisions();
  virtual bool IsVisible(int32_t tolerance);
  virtual void LoadSounds() = 0;
  virtual void LoadSprites() = 0;
  virtual void Update() = 0;
  virtual void Free();
  void AddToList(TObjectList* list);
  void Remove();
  // Timer + 1, back to 0 on reaching the period.
  virtual int32_t IncTimer(int32_t period);
  void _Update();
  virtual int32_t GetPosX();
  virtual int32_t GetPosY();
  virtual void ReactToPlayerRespawn();

  bool IsInList() const { return static_cast<bool>(Link); }

protected:
  // The enemies' AI step, which runs between collisions and the object's own update.
  virtual void _AIStep() {}
  // A negative tolerance falls back to the object's own, then to the game constant.
  int32_t _Tolerance(int32_t tolerance) const;
  // The virtual screen, which in play is the emulated resolution.
  static int32_t _ScreenWidth();
  static int32_t _ScreenHeight();
  int32_t _CamX() const;
  int32_t _CamY() const;

private:
  void _Unlink();
};

}  // namespace mx
