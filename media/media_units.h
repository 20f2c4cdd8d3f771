#pragma once
// The media units start after the core units: their types, and the picture and font loaders
// of the path manager.
namespace mx {

void InitMediaUnits();

}  // namespace mx
