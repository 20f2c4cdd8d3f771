/*
 * Holds the one running back-end and its mode in the globals below and passes the public calls on
 * to them. OpenGraphics closes the old mode, starts video, then makes and opens the installed
 * back-end, or the software one if that fails; the globals are filled only after an Open has
 * succeeded. Flip presents the frame, polls events and runs the hook, in that order. The serial of
 * the live back-end is what image textures check through BackendAlive before they free anything.
 */
#include "platform/graphics/graphics.h"

#include <memory>

#include "platform/events.h"
#include "platform/graphics/backend.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/opengl/gl_backend.h"
#include "platform/graphics/sdl_renderer/sdl_backend.h"
#include "platform/graphics/software/software_backend.h"
#include "platform/video.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

struct TBackendChoice {
  const char* Name;
  std::unique_ptr<TGraphicsBackend> (*Make)();
};

const TBackendChoice BACKENDS[] = {
    {"GL", MakeGLBackend},
    {"D3D9", MakeSDLRendererBackend},
    {"D3D7", MakeSoftwareBackend},
};
const char* const FALLBACK_BACKEND = "D3D7";

std::string g_Installed;  // "" for the default
// Images may outlive the back-end, even into the program's exit, so whether a back-end
// still runs is kept in a plain number that stays readable to the end.
uint32_t g_LiveSerial = 0;

struct TBackendHolder {
  // The serial goes to 0 first, so texture data released while the back-end is torn down already
  // sees it as gone.
  ~TBackendHolder() {
    g_LiveSerial = 0;
    Backend.reset();
  }
  std::unique_ptr<TGraphicsBackend> Backend;
};
TBackendHolder g_Active;
Ref<TGraphics> g_Graphics;
std::function<void()> g_FlipHook;
uint32_t g_LastSerial = 0;

const TBackendChoice* FindBackend(const std::string& name) {
  for (const auto& b : BACKENDS)
    if (SameText(name, b.Name)) return &b;
  return nullptr;
}

}  // namespace

// Counts from 1, which leaves 0 free to mean that no back-end runs.
uint32_t TGraphicsBackend::_NextSerial() { return ++g_LastSerial; }

TGraphicsBackend* CurrentBackend() { return g_Active.Backend.get(); }
bool BackendAlive(uint32_t serial) { return serial != 0 && serial == g_LiveSerial; }

bool InstallBackend(const std::string& name) {
  if (name.empty()) {
    g_Installed.clear();
    return true;
  }
  const TBackendChoice* b = FindBackend(name);
  if (!b) return false;
  // Stores the name from the table, so the lookup in OpenGraphics always finds an entry.
  g_Installed = b->Name;
  return true;
}

const std::string& InstalledBackend() { return g_Installed; }

Ref<TGraphics> OpenGraphics(int width, int height, int depth, int hertz) {
  CloseGraphics();
  if (width < 1 || height < 1 || !StartVideo()) return nullptr;
  const TWindowSpec spec{width, height, depth, hertz, AppTitle()};
  const TBackendChoice* choice = FindBackend(g_Installed.empty() ? "GL" : g_Installed);
  std::unique_ptr<TGraphicsBackend> backend = choice->Make();
  if (!backend->Open(spec)) {
    choice = FindBackend(FALLBACK_BACKEND);
    // The assignment destroys the failed back-end before the second Open, so a window and context
    // that GL had already made are gone by then.
    backend = choice->Make();
    if (!backend->Open(spec)) return nullptr;
  }
  g_Active.Backend = std::move(backend);
  g_LiveSerial = g_Active.Backend->Serial;
  g_Graphics = New<TGraphics>();
  g_Graphics->Width = width;
  g_Graphics->Height = height;
  g_Graphics->Depth = depth;
  g_Graphics->Hertz = hertz;
  g_Graphics->Backend = choice->Name;
  SetAppTitleListener([](const std::string& title) {
    if (auto* b = CurrentBackend()) SDL_SetWindowTitle(b->Window(), Latin1ToUtf8(title).c_str());
  });
  ResetDrawState();
  return g_Graphics;
}

void CloseGraphics() {
  if (!g_Active.Backend) return;
  SetAppTitleListener(nullptr);
  g_LiveSerial = 0;
  g_Active.Backend.reset();
  // Drops only this reference; a caller that still holds the mode object can go on reading its
  // fields.
  g_Graphics = nullptr;
  ResetDrawState();
}

Ref<TGraphics> CurrentGraphics() { return g_Graphics; }
int GraphicsWidth() { return g_Graphics ? g_Graphics->Width : 0; }
int GraphicsHeight() { return g_Graphics ? g_Graphics->Height : 0; }
int GraphicsDepth() { return g_Graphics ? g_Graphics->Depth : 0; }
int GraphicsHertz() { return g_Graphics ? g_Graphics->Hertz : 0; }

std::string VideoDriverName() {
  const char* name = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  return name ? name : "";
}

void Flip(int sync) {
  // With sync -1, depth 0 gives false and depth 32 gives true.
  if (auto* b = CurrentBackend()) b->Present(sync > 0 || (sync < 0 && GraphicsDepth() != 0));
  PollSystemEvents();
  if (g_FlipHook) g_FlipHook();
}

void SetFlipHook(std::function<void()> hook) { g_FlipHook = std::move(hook); }

}  // namespace mx
