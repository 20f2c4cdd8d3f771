#pragma once
// A visible object with a floating-point position and speed, a collision box whose
// bottom-centre is the foot pixel, probes that ask the level map whether the box is blocked on
// each side, and AirMove, which steps the object pixel by pixel and never into a blocked pixel.
#include <cstdint>
#include <string>

#include "world/visible_object.h"

namespace mx {

class TPhysicsObject : public TVisibleObject {
  MX_TYPE(TPhysicsObject, TVisibleObject)

public:
  uint8_t BlockX = 0;  // half width of the collision box
  uint8_t BlockY = 0;  // its height
  // The tile that the last successful probe found.
  int32_t _blockedX = 0;
  int32_t _blockedY = 0;
  float Gravity;
  float CW;
  float VelX = 0;
  float VelY = 0;
  float PosX = 0;
  float PosY = 0;
  // Movement owed but not yet done, in pixels.
  double MoveBufferY = 0;
  double MoveBufferX = 0;

  TPhysicsObject();

  void MoveToPixel(int32_t x, int32_t y) override;
  void MoveToTile(int32_t column, int32_t row) override;
  int32_t GetPosX() override;
  int32_t GetPosY() override;

  // Boxes that only touch do not overlap.
  virtual bool CollidesWith(TPhysicsObject* other);
  // The other box grown by one pixel upward, so standing on it counts.
  virtual bool CollidesWithPlat(TPhysicsObject* other);
  virtual bool CollidesWithBlock(float x, float y, float halfWidth, float height);
  virtual int32_t HitsPlayerShots(int32_t maximum);
  virtual bool BlockedUp();
  // With two set, the second pixel below must block too, so a one-pixel one-way line does not.
  virtual bool BlockedDown(uint8_t two);
  // 0 free, 1 a solid tile, 2 a partly blocking tile near.
  virtual int32_t SimpleBlockedLeft();
  virtual int32_t SimpleBlockedRight();
  virtual bool BlockedLeft();
  virtual bool BlockedRight();
  virtual bool InBlockUp();
  virtual bool InBlockDown();
  virtual bool InBlockLeft();
  virtual bool InBlockRight();
  // Non-zero ends the tick's whole movement.
  virtual int32_t HitWall();
  virtual void HitGround();
  virtual void HitCeiling();
  virtual void AirMove(uint8_t applyGravity, uint8_t clampFallSpeed);

protected:
  // X and Y from the truncated position, as every probe starts.
  void _SyncFootPixel();
  bool _Blocks(int32_t x, int32_t y, uint8_t probe) const;
  void _StoreBlockedTile(int32_t x, int32_t y);
  // The report of a movement longer than the speed allows by more than the box's half width;
  // speed is "vector of (x, y)" or "value of x".
  void _ReportBadMovement(const char* routine, float oldX, float oldY, const std::string& speed) const;

private:
  bool _ScanWall(int32_t direction, int32_t distances);
  int32_t _SimpleBlocked(int32_t lastColumn, int32_t step, uint8_t mask);
  void _FollowSlopeVertically();
  void _FollowSlopeHorizontally();
};

// Toward zero, held to the int range; NaN gives 0.
int32_t TruncPixel(double v);

}  // namespace mx
