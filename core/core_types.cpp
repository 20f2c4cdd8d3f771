#include "core/core_types.h"

#include "core/settings.h"
#include "platform/type_id.h"

namespace mx {

// Each core class with a type table adds its StaticType() call here, in declaration order.
void RegisterCoreTypes() {
  TSettings::StaticType();
}

}  // namespace mx
