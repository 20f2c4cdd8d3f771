#pragma once
// Registers the run-time types of the media library, in declaration order (see type_id.h).
namespace mx {

void RegisterMediaTypes();

}  // namespace mx
