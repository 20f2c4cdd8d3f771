#include "platform/audio/channel.h"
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
}

}  // namespace mx
