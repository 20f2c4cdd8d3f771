#pragma once
// A level object with a sprite strip: drawn relative to the camera, with a white copy for the
// hurt flash and a visibility test of the sprite's own size.
#include <cstdint>
#include <string>

#include "platform/graphics/image.h"
#include "world/level_object.h"

namespace mx {

class TVisibleObject : public TLevelObject {
  MX_TYPE(TVisibleObject, TLevelObject)

public:
  Ref<TImage> Pic;
  Ref<TImage> WhitePic;  // none unless a subclass loads it
  int32_t PicNum = 0;
  int32_t PicW = 0;
  int32_t PicH = 0;
  int32_t PicFrames = 0;
  std::string PicFile;  // without folder and ".png"
  // 1: drawn after the foreground layer.
  uint8_t IsForeGround = 0;

  void LoadSprites() override;
  bool IsVisible(int32_t tolerance) override;
  void Free() override;
  // PicNum, or 0 with a logged warning when it lies outside the strip.
  virtual int32_t GetImageIndex();
  virtual bool WasHurt();
  virtual void Draw();

protected:
  // The two warning lines of an illegal PicNum; kind is "visible object" or "actor".
  void _WarnIllegalPicNum(const char* kind) const;
};

}  // namespace mx
