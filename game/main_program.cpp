#include "game/main_program.h"

#include <cstdint>
#include <string>

#include "core/global_consts.h"
#include "core/input_handler.h"
#include "core/log.h"
#include "core/settings.h"
#include "game/type_inspector.h"
#include "platform/events.h"
#include "platform/graphics/graphics.h"
#include "platform/input.h"
#include "platform/pointer.h"
#include "platform/system.h"

namespace mx {

namespace {

struct TRunMode {
  bool FlipHook;
  const char* Title;  // nullptr: the title stays; "" for the game: from the game constants
  const char* Name;
  void (*Work)(TSettings&);
};

void InspectTypes(TSettings&) { RunTypeInspector(); }

// The game, the editors, the text viewer and the Lua runner join here as they are built.
const TRunMode RUN_MODES[] = {
    {true, "", "game", nullptr},
    {false, "MARNOVEX Map Editor v0.16", "map editor", nullptr},
    {false, "MARNOVEX TileSet Editor v0.09", "tileset editor", nullptr},
    {true, "MARNOVEX Text Viewer v0.03", "text viewer", nullptr},
    {true, "MARNOVEX Lua Interpreter", "Lua runner", nullptr},
    {false, nullptr, "type inspector", InspectTypes},
};

struct TFlipState {
  bool Started = false;
  int MouseX = 0, MouseY = 0;
  uint32_t MovedAt = 0;
} g_Flip;

bool g_Ran = false;

}  // namespace

void ResetFlipHook() { g_Flip = TFlipState{}; }

void OnFlip() {
  uint32_t now = Millisecs();
  if (!g_Flip.Started) {
    g_Flip.Started = true;
    g_Flip.MovedAt = now;
  }
  // The time is kept from the last movement, so a pointer left still does get hidden.
  int x = MouseX(), y = MouseY();
  if (x != g_Flip.MouseX || y != g_Flip.MouseY) {
    g_Flip.MouseX = x;
    g_Flip.MouseY = y;
    g_Flip.MovedAt = now;
    ShowPointer();
  } else if (static_cast<int32_t>(now - g_Flip.MovedAt) > 1000) {
    HidePointer();
  } else {
    ShowPointer();
  }

  bool slept = false;
  while (AppSuspended()) {
    Delay(16);
    PollSystemEvents();
    slept = true;
  }
  // A pad unplugged while the program was away is found again.
  if (slept) InputHandler->CheckJoystick();

  if (AppTerminate()) {
    LogLine("Quick shutdown by AppTerminate (no settings were saved!)");
    End(0);
  }
}

int RunProgram() {
  if (g_Ran) return 0;
  g_Ran = true;
  Ref<TSettings> settings = New<TSettings>();
  settings->LoadSettings();
  InputHandler->Init(settings);

  int32_t mode = settings->Mode;
  if (mode < RUNMODE_GAME || mode > RUNMODE_TYPEINFO) mode = RUNMODE_GAME;
  const TRunMode& run = RUN_MODES[mode];
  if (!run.Work) {
    StdErr(std::string("The ") + run.Name + " is not part of this build yet.\n");
    End(2);
  }
  if (run.FlipHook) SetFlipHook(OnFlip);
  if (run.Title) SetAppTitle(*run.Title ? run.Title : "MARNOVEX: " + GlobalConsts->GAMETITLE);
  run.Work(*settings);
  return 0;
}

}  // namespace mx
