#pragma once
// The graphics mode: one window (or full screen) drawn by one of three back-ends.
// "GL" is OpenGL; "D3D9" and "D3D7" name libraries this platform lacks and stand for
// SDL_Renderer and the software rasteriser. Each back-end draws into a frame of its own that
// keeps its pixels across Flip, so the picture on screen can be grabbed after a flip.
#include <functional>
#include <string>

#include "platform/object.h"

namespace mx {

// What OpenGraphics returns: the mode as it was opened.
class TGraphics : public TObject {
public:
  int Width = 0, Height = 0, Depth = 0, Hertz = 0;
  std::string Backend;  // the name of the back-end that runs: "GL", "D3D9" or "D3D7"
};

// Chooses the back-end for the modes opened from now on; "" chooses the platform's default
// (GL, or software where no GL context can be made). False for an unknown name, which
// changes nothing.
bool InstallBackend(const std::string& name);
const std::string& InstalledBackend();

// Closes any open mode and opens a window (depth 0) or a full-screen mode. When the chosen
// back-end cannot run, the software back-end takes over; none only when no window at all
// can be made.
Ref<TGraphics> OpenGraphics(int width, int height, int depth = 0, int hertz = 60);
void CloseGraphics();
// The open mode, or none.
Ref<TGraphics> CurrentGraphics();
// 0 while no mode is open.
int GraphicsWidth();
int GraphicsHeight();
int GraphicsDepth();
int GraphicsHertz();
// The SDL video driver that runs ("offscreen", "x11", ...), "" before video starts.
std::string VideoDriverName();

// Shows the frame: sync 0 does not wait for the screen, 1 does, -1 waits in full screen
// only. Then takes the pending system events and runs the flip hook.
void Flip(int sync = -1);
// Runs inside every Flip, after the events; an empty function removes it.
void SetFlipHook(std::function<void()> hook);

}  // namespace mx
