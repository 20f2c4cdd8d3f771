#include "platform/type_id.h"

namespace mx {

void RegisterPlatformTypes() { TObject::StaticType(); }

}  // namespace mx
