#include "platform/lua_bridge.h"
#include "platform/type_id.h"

namespace mx {

void RegisterPlatformTypes() {
  TObject::StaticType();
  TLuaClass::StaticType();
  TLuaObject::StaticType();
}

}  // namespace mx
