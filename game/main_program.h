#pragma once
// The program entry: settings, input, graphics back-end, then the one run mode the command
// line chose.
namespace mx {

// Runs the main program once; returns 0 when the mode's work returns.
int RunProgram();
// The hook inside every flip of the game, the text viewer and the Lua runner: hides a still
// pointer, waits while the program is suspended, ends it at once when the system asks.
void OnFlip();
// Forgets what OnFlip keeps between calls (tests start each case afresh).
void ResetFlipHook();

}  // namespace mx
