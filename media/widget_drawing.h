#pragma once
// What the widgets share: keeping the caller's drawing state, and the grabbed window that
// their modal loops draw back under themselves every frame.
#include "platform/graphics/image.h"

namespace mx {

// Puts the drawing colour back when it goes, or earlier through Restore.
class TColorSaver {
public:
  TColorSaver();
  ~TColorSaver() { Restore(); }
  TColorSaver(const TColorSaver&) = delete;
  TColorSaver& operator=(const TColorSaver&) = delete;
  void Restore() const;

private:
  int _R = 0, _G = 0, _B = 0;
};

// The drawing colour and the platform viewport, both put back when it goes.
class TDrawStateSaver {
public:
  TDrawStateSaver();
  ~TDrawStateSaver();
  TDrawStateSaver(const TDrawStateSaver&) = delete;
  TDrawStateSaver& operator=(const TDrawStateSaver&) = delete;

private:
  TColorSaver _Color;
  int _X = 0, _Y = 0, _W = 0, _H = 0;
};

Ref<TImage> GrabWholeWindow();
// In white, so the picture comes back as it was whatever colour the caller draws in; the
// colour stays as it was.
void DrawGrabbedWindow(const Ref<TImage>& picture);

}  // namespace mx
