/*
 * Loads, culls and draws a sprite whose position is the middle of its bottom edge. LoadSprites
 * needs the picture fields filled in first; after that, IsVisible and Draw work out the same top
 * left corner from position and camera, so the two must change together. Draw asks the virtual
 * GetImageIndex and WasHurt for frame and picture, which lets subclasses alter both.
 */
#include "world/visible_object.h"

#include "core/log.h"
#include "media/renderer.h"
#include "media/resource_manager.h"
#include "platform/type_id.h"

namespace mx {

const TTypeId& TVisibleObject::StaticType() {
  static const TTypeId& type = DefineType<TVisibleObject>()
                                   .MX_FIELD(Pic)
                                   .MX_FIELD(WhitePic)
                                   .MX_FIELD(PicNum)
                                   .MX_FIELD(PicW)
                                   .MX_FIELD(PicH)
                                   .MX_FIELD(PicFrames)
                                   .MX_FIELD(PicFile)
                                   .MX_FIELD(IsForeGround)
                                   .MX_METHOD(LoadSprites)
                                   .MX_METHOD(IsVisible)
                                   .MX_METHOD(Free)
                                   .MX_METHOD(GetImageIndex)
                                   .MX_METHOD(WasHurt)
                                   .MX_METHOD(Draw);
  return type;
}

void TVisibleObject::LoadSprites() {
  // Without a resource manager Pic stays as it was.
  if (!ResMan) return;
  Pic = ResMan->GetAnimImage("Graphics/Actors/" + PicFile + ".png", PicW, PicH, 0, PicFrames);
}

bool TVisibleObject::IsVisible(int32_t tolerance) {
  const int64_t tol = _Tolerance(tolerance);
  // With position 100, camera 0 and PicW 32 the left edge is 85. The sum is 64-bit so that far-off
  // coordinates cannot overflow.
  const int64_t left = int64_t{GetPosX()} - _CamX() - PicW / 2 + 1;
  const int64_t top = int64_t{GetPosY()} - _CamY() - PicH + 1;
  return left + PicW + tol >= 0 && left < _ScreenWidth() + tol && top + PicH + tol >= 0 &&
         top < _ScreenHeight() + tol;
}

void TVisibleObject::Free() {
  TLevelObject::Free();
  Pic = nullptr;
  WhitePic = nullptr;
}

void TVisibleObject::_WarnIllegalPicNum(const char* kind) const {
  LogLine("Warning: illegal PicNum value " + std::to_string(PicNum) + " in " + kind + " type " + Type().Name() +
          " (PicFile=\"" + PicFile + "\", PicFrames=" + std::to_string(PicFrames) + ")");
  LogLine(" Using frame 0 instead.");
}

int32_t TVisibleObject::GetImageIndex() {
  // While PicFrames is still 0, even PicNum 0 is illegal and is logged on each call.
  if (PicNum >= 0 && PicNum < PicFrames) return PicNum;
  _WarnIllegalPicNum("visible object");
  return 0;
}

bool TVisibleObject::WasHurt() { return false; }

void TVisibleObject::Draw() {
  // WasHurt is false here, so WhitePic shows only where a subclass overrides it.
  const Ref<TImage>& pic = WhitePic && WasHurt() ? WhitePic : Pic;
  if (!pic || !Renderer) return;
  const int32_t frame = GetImageIndex();
  Renderer->DrawImg(pic, static_cast<float>(int64_t{GetPosX()} - _CamX() - PicW / 2 + 1),
                    static_cast<float>(int64_t{GetPosY()} - _CamY() - PicH + 1), frame);
}

}  // namespace mx
