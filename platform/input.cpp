/*
 * Turns SDL events into state that the program polls. InitInput puts HandleInputEvent on the event
 * pump; it writes the keyboard, mouse and application globals and passes events it does not know
 * to the joystick handler. The public functions read those globals, so apart from WaitKey, which
 * polls by itself, they show nothing new until events are polled. Down flags tell the present
 * state, while hits and typed characters pile up until they are read or flushed.
 */
#include "platform/input.h"

#include <SDL2/SDL.h>

#include <array>
#include <deque>
#include <utility>

#include "platform/events.h"
#include "platform/joystick_device.h"
#include "platform/keymap.h"
#include "platform/system.h"

namespace mx {

namespace {

// Key codes are stored as unsigned char, so 256 entries cover every code; 0 means no key.
constexpr int KEY_COUNT = 256;
constexpr int MOUSE_BUTTONS = 4;  // index 0 unused

struct TKeyboard {
  std::array<bool, KEY_COUNT> Down{};
  std::array<int, KEY_COUNT> Hits{};
  // The code each held key went down with, so that its release matches even if the layout
  // changed meanwhile.
  std::array<unsigned char, SDL_NUM_SCANCODES> PressedAs{};
  std::deque<int> Chars;
};

// Z is the running wheel total and ZSeen its value at the last MouseZSpeed or FlushMouse.
struct TMouse {
  int X = 0, Y = 0, Z = 0, ZSeen = 0;
  std::array<bool, MOUSE_BUTTONS> Down{};
  std::array<int, MOUSE_BUTTONS> Hits{};
};

struct TAppState {
  bool Focus = true;
  bool Minimized = false;
  bool Terminate = false;
};

TKeyboard g_Keys;
TMouse g_Mouse;
TAppState g_App;

// Stops at the largest int, as one more step would overflow.
void Count(int& hits) {
  if (hits < 0x7FFFFFFF) ++hits;
}

// The control keys a text field reads as characters; SDL sends no text for them.
int ControlChar(int code) {
  switch (code) {
    case KEY_BACKSPACE: return 8;
    case KEY_TAB: return 9;
    case KEY_ENTER: return 13;
    case KEY_ESCAPE: return 27;
    default: return 0;
  }
}

void OnKey(const SDL_KeyboardEvent& key, bool down) {
  SDL_Scancode sc = key.keysym.scancode;
  if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
  if (!down) {
    // PressedAs is 0 when the press was forgotten by a flush or a loss of focus; the code is then
    // looked up afresh and clearing its flag does no harm.
    int code = g_Keys.PressedAs[sc] ? g_Keys.PressedAs[sc] : KeyCodeOf(sc, key.keysym.sym);
    g_Keys.PressedAs[sc] = 0;
    if (code) g_Keys.Down[code] = false;
    return;
  }
  int code = KeyCodeOf(sc, key.keysym.sym);
  if (!code) return;
  g_Keys.PressedAs[sc] = static_cast<unsigned char>(code);
  // Repeats set the flag as well, so a key still held after FlushKeys reads as down again once it
  // repeats.
  g_Keys.Down[code] = true;
  // The system's auto-repeat types characters but is not a new hit.
  if (!key.repeat) Count(g_Keys.Hits[code]);
  if (int c = ControlChar(code)) g_Keys.Chars.push_back(c);
}

// Typed text arrives as UTF-8; characters beyond Latin-1 cannot be typed into the program.
void OnText(const char* utf8) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    unsigned c = *s++;
    // Number of continuation bytes announced by the lead byte. For "ü", bytes C3 BC, it is 1; the
    // mask 0x1F leaves 3, and 3 << 6 | 0x3C gives 252.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && c < 0xC0) continue;  // stray continuation byte
    unsigned cp = extra ? c & (0x3Fu >> extra) : c;
    // The closing zero is no continuation byte, so a sequence cut short ends here without reading
    // past the string; extra is then not 0 and the character is dropped.
    for (; extra && (*s & 0xC0) == 0x80; --extra) cp = cp << 6 | (*s++ & 0x3Fu);
    if (extra == 0 && cp >= 32 && cp <= 255 && cp != 127) g_Keys.Chars.push_back(static_cast<int>(cp));
  }
}

// SDL numbers the middle button 2 and the right one 3, the reverse of the program's codes. Other
// buttons give 0 and are ignored.
int MouseButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
    default: return 0;
  }
}

// Keys held while the focus goes elsewhere would never see their release.
void ReleaseHeld() {
  g_Keys.Down.fill(false);
  g_Keys.PressedAs.fill(0);
  g_Mouse.Down.fill(false);
}

void OnWindow(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      g_App.Focus = false;
      ReleaseHeld();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: g_App.Focus = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: g_App.Minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: g_App.Minimized = false; break;
    case SDL_WINDOWEVENT_CLOSE: g_App.Terminate = true; break;
    default: break;
  }
}

void HandleInputEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(e.key, e.type == SDL_KEYDOWN); break;
    case SDL_TEXTINPUT: OnText(e.text.text); break;
    case SDL_MOUSEMOTION:
      g_Mouse.X = e.motion.x;
      g_Mouse.Y = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (int b = MouseButtonOf(e.button.button)) {
        g_Mouse.Down[b] = e.type == SDL_MOUSEBUTTONDOWN;
        // Presses count, releases do not.
        if (g_Mouse.Down[b]) Count(g_Mouse.Hits[b]);
        g_Mouse.X = e.button.x;
        g_Mouse.Y = e.button.y;
      }
      break;
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports the opposite sign; negating it keeps one direction for the total.
      g_Mouse.Z += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    case SDL_WINDOWEVENT: OnWindow(e.window); break;
    case SDL_QUIT: g_App.Terminate = true; break;
    default: HandleJoystickEvent(e); break;
  }
}

bool ValidKey(int key) { return key >= 0 && key < KEY_COUNT; }
bool ValidButton(int button) { return button > 0 && button < MOUSE_BUTTONS; }

}  // namespace

void InitInput() {
  static bool added = false;
  // Makes repeated calls harmless: a second handler would count every hit twice.
  if (std::exchange(added, true)) return;
  AddEventHandler(HandleInputEvent);
}

int KeyHit(int key) { return ValidKey(key) ? std::exchange(g_Keys.Hits[key], 0) : 0; }
bool KeyDown(int key) { return ValidKey(key) && g_Keys.Down[key]; }

void FlushKeys() {
  g_Keys.Hits.fill(0);
  g_Keys.Down.fill(false);
  g_Keys.PressedAs.fill(0);
  g_Keys.Chars.clear();
}

int GetChar() {
  if (g_Keys.Chars.empty()) return 0;
  int c = g_Keys.Chars.front();
  g_Keys.Chars.pop_front();
  return c;
}

int WaitKey() {
  // Takes in events already waiting, so that the flush drops them too and an earlier key press
  // cannot end the wait.
  PollSystemEvents();
  FlushKeys();
  for (;;) {
    PollSystemEvents();
    // With several hits at once the lowest code is returned and the others stay counted. Code 0 is
    // left out because it stands for no key.
    for (int key = 1; key < KEY_COUNT; ++key)
      if (KeyHit(key)) return key;
    // Left to the next flip, which ends the program.
    if (g_App.Terminate) return 0;
    Delay(10);
  }
}

int MouseX() { return g_Mouse.X; }
int MouseY() { return g_Mouse.Y; }
int MouseZ() { return g_Mouse.Z; }
// With Z at 5 and ZSeen at 2 this gives 3 and moves ZSeen to 5, so the next call gives 0 unless
// the wheel turns.
int MouseZSpeed() { return g_Mouse.Z - std::exchange(g_Mouse.ZSeen, g_Mouse.Z); }
bool MouseDown(int button) { return ValidButton(button) && g_Mouse.Down[button]; }
int MouseHit(int button) { return ValidButton(button) ? std::exchange(g_Mouse.Hits[button], 0) : 0; }

// Held buttons and the position stay as they are; the wheel total is kept and just marked as seen.
void FlushMouse() {
  g_Mouse.Hits.fill(0);
  g_Mouse.ZSeen = g_Mouse.Z;
}

bool AppSuspended() { return !g_App.Focus || g_App.Minimized; }
bool AppTerminate() { return std::exchange(g_App.Terminate, false); }

}  // namespace mx
