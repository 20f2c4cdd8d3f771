#pragma once
// The world units start after the media units: their types, the built-in tileset pictures,
// the game state and the script bridge's service object.
namespace mx {

void InitWorldUnits();

}  // namespace mx
