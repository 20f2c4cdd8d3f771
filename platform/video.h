#pragma once
// SDL's video subsystem, started once for the windows, display modes and message boxes.
namespace mx {

// True when video runs (started now if it was not).
bool StartVideo();

}  // namespace mx
