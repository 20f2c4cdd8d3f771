#pragma once
// The service object that scripts reach as "Norix": small things Lua cannot do by itself.
#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/type_id.h"

namespace mx {

class TNorixWrapper : public TObject {
  MX_TYPE(TNorixWrapper, TObject)
public:
  // Any key or joystick input since the last look.
  int32_t GotInput();
  int32_t IsNull(TObject* obj);
  std::string Concat(const std::string& a, const std::string& b);
  int32_t StrToInt(const std::string& text);
  // The class name; empty for none.
  std::string GetTypeName(TObject* obj);
};

}  // namespace mx
