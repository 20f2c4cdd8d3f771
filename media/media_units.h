#pragma once
// The media units start after the core units: their types, the picture and font loaders of
// the path manager, and the opening of graphics modes.
namespace mx {

void InitMediaUnits();

}  // namespace mx
