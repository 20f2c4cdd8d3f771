/*
 * Calls StaticType on the root class, the script classes and the sound, image and font classes, so
 * each of their type tables has been requested when RegisterPlatformTypes returns.
 */
#include "platform/audio/channel.h"
#include "platform/fonts/font.h"
#include "platform/fonts/image_font.h"
#include "platform/graphics/image.h"
#include "platform/lua_bridge.h"
#include "platform/type_id.h"

namespace mx {

void RegisterPlatformTypes() {
  TObject::StaticType();
  TLuaClass::StaticType();
  TLuaObject::StaticType();
  TAudioSample::StaticType();
  TSound::StaticType();
  TChannel::StaticType();
  TPixmap::StaticType();
  TImage::StaticType();
  TGlyph::StaticType();
  TFont::StaticType();
  TFontLoader::StaticType();
  TImageFont::StaticType();
}

}  // namespace mx
