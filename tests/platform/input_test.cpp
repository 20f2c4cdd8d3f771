/*
 * Feeds hand-made SDL events to DispatchEvent and reads the result back through the polling
 * functions for keys, mouse, joysticks and application state. Small builders fill in the event
 * structures, so most tests need neither a window nor a device. The input state is global and
 * outlives a test, so the fixture clears it before each one and undoes suspension and close
 * requests afterwards. Queries for hits, typed characters and wheel speed consume what they
 * return, which makes the order of the checks matter. One test replaces the clock to act during a
 * wait, and the last drives a virtual device through SDL itself.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>

#include "platform/events.h"
#include "support/test_support.h"

namespace mx {
namespace {

// With the symbol left at SDLK_UNKNOWN the key has to be recognised by its scancode alone; tests
// of the keyboard layout pass a symbol as well.
SDL_Event Key(SDL_Scancode sc, bool down, SDL_Keycode sym = SDLK_UNKNOWN, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// A full press and release leaves the key up but one hit pending.
void Press(SDL_Scancode sc, SDL_Keycode sym = SDLK_UNKNOWN) {
  DispatchEvent(Key(sc, true, sym));
  DispatchEvent(Key(sc, false, sym));
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event starts zeroed and the last byte is left alone, so the text stays terminated however
  // long the input is.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

// The meaning of index follows the type: an axis, a hat or a button. Buttons ignore value, as the
// event type already says down or up, and device events use the id alone.
SDL_Event JoyEvent(Uint32 type, int id, int index, int value) {
  SDL_Event e{};
  e.type = type;
  switch (type) {
    case SDL_JOYAXISMOTION:
      e.jaxis.which = id;
      e.jaxis.axis = static_cast<Uint8>(index);
      e.jaxis.value = static_cast<Sint16>(value);
      break;
    case SDL_JOYHATMOTION:
      e.jhat.which = id;
      e.jhat.hat = static_cast<Uint8>(index);
      e.jhat.value = static_cast<Uint8>(value);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      e.jbutton.which = id;
      e.jbutton.button = static_cast<Uint8>(index);
      break;
    default:
      e.jdevice.which = id;
  }
  return e;
}

void Unplug(int id) { DispatchEvent(JoyEvent(SDL_JOYDEVICEREMOVED, id, 0, 0)); }

class Input : public ::testing::Test {
protected:
  // Hits and typed characters left by an earlier test would be counted in the next one, hence the
  // two flushes.
  void SetUp() override {
    InitInput();
    FlushKeys();
    FlushMouse();
  }
  // A test may end with the program suspended or a close request pending. The two window events
  // lift the suspension, and AppTerminate is called for its side effect of taking the request.
  void TearDown() override {
    DispatchEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    DispatchEvent(Window(SDL_WINDOWEVENT_RESTORED));
    AppTerminate();
  }
};

TEST_F(Input, ScancodesGiveTheVirtualKeyCodes) {
  struct Case {
    SDL_Scancode Scancode;
    int Code;
  } cases[] = {
      {SDL_SCANCODE_BACKSPACE, 8},    {SDL_SCANCODE_TAB, 9},           {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13},    {SDL_SCANCODE_CAPSLOCK, 20},     {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, 32},       {SDL_SCANCODE_PAGEUP, 33},       {SDL_SCANCODE_PAGEDOWN, 34},
      {SDL_SCANCODE_END, 35},         {SDL_SCANCODE_HOME, 36},         {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_UP, 38},          {SDL_SCANCODE_RIGHT, 39},        {SDL_SCANCODE_DOWN, 40},
      {SDL_SCANCODE_INSERT, 45},      {SDL_SCANCODE_DELETE, 46},       {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_1, 49},           {SDL_SCANCODE_9, 57},            {SDL_SCANCODE_A, 65},
      {SDL_SCANCODE_Z, 90},           {SDL_SCANCODE_KP_0, 96},         {SDL_SCANCODE_KP_1, 97},
      {SDL_SCANCODE_KP_9, 105},       {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
      {SDL_SCANCODE_KP_MINUS, 109},   {SDL_SCANCODE_KP_PERIOD, 110},   {SDL_SCANCODE_KP_DIVIDE, 111},
      {SDL_SCANCODE_F1, 112},         {SDL_SCANCODE_F12, 123},         {SDL_SCANCODE_LSHIFT, 160},
      {SDL_SCANCODE_RSHIFT, 161},     {SDL_SCANCODE_LCTRL, 162},       {SDL_SCANCODE_RCTRL, 163},
      {SDL_SCANCODE_LALT, 164},       {SDL_SCANCODE_RALT, 165},        {SDL_SCANCODE_LEFTBRACKET, 186},
      {SDL_SCANCODE_RIGHTBRACKET, 187}, {SDL_SCANCODE_COMMA, 188},     {SDL_SCANCODE_SLASH, 189},
      {SDL_SCANCODE_PERIOD, 190},     {SDL_SCANCODE_NONUSHASH, 191},   {SDL_SCANCODE_BACKSLASH, 191},
      {SDL_SCANCODE_SEMICOLON, 192},  {SDL_SCANCODE_MINUS, 219},       {SDL_SCANCODE_GRAVE, 220},
      {SDL_SCANCODE_EQUALS, 221},     {SDL_SCANCODE_APOSTROPHE, 222},
  };
  // Each key is released before the next is pressed, because some share a code: Return and keypad
  // Enter both give 13, and two scancodes give 191. A key still held would hide a failure of the
  // other.
  for (const auto& c : cases) {
    DispatchEvent(Key(c.Scancode, true));
    EXPECT_TRUE(KeyDown(c.Code)) << c.Code;
    EXPECT_EQ(KeyHit(c.Code), 1) << c.Code;
    EXPECT_EQ(KeyHit(c.Code), 0) << "a query consumes the hit " << c.Code;
    DispatchEvent(Key(c.Scancode, false));
    EXPECT_FALSE(KeyDown(c.Code)) << c.Code;
  }
}

TEST_F(Input, LettersFollowTheLayoutAndReleaseWhatTheyPressed) {
  // On a German layout the key at the US "Z" position is Y.
  DispatchEvent(Key(SDL_SCANCODE_Z, true, SDLK_y));
  EXPECT_TRUE(KeyDown(KEY_A + 24));
  EXPECT_FALSE(KeyDown(KEY_A + 25));
  // The release carries another symbol than the press, as happens when the layout changes while a
  // key is held. It must still let go of Y, the code that the press set, or Y would stay down for
  // good.
  DispatchEvent(Key(SDL_SCANCODE_Z, false, SDLK_z));
  EXPECT_FALSE(KeyDown(KEY_A + 24));
}

TEST_F(Input, HitsCountPressesNotRepeatsAndFlushForgetsAll) {
  Press(SDL_SCANCODE_SPACE);
  Press(SDL_SCANCODE_SPACE);
  DispatchEvent(Key(SDL_SCANCODE_SPACE, true));
  DispatchEvent(Key(SDL_SCANCODE_SPACE, true, SDLK_UNKNOWN, true));
  // Two full presses and one key still held make 3; the repeat event adds nothing.
  EXPECT_EQ(KeyHit(KEY_SPACE), 3);
  DispatchEvent(Key(SDL_SCANCODE_RETURN, true));
  DispatchEvent(Text("x"));
  // Unlike FlushMouse, this also forgets which keys are held, along with the hits and the typed
  // text.
  FlushKeys();
  EXPECT_EQ(KeyHit(KEY_ENTER), 0);
  EXPECT_FALSE(KeyDown(KEY_SPACE));
  EXPECT_FALSE(KeyDown(KEY_ENTER));
  EXPECT_EQ(GetChar(), 0);
  // A repeat after the flush shows the key held again, still without a hit.
  DispatchEvent(Key(SDL_SCANCODE_SPACE, true, SDLK_UNKNOWN, true));
  EXPECT_TRUE(KeyDown(KEY_SPACE));
  EXPECT_EQ(KeyHit(KEY_SPACE), 0);
  // Codes outside the table must answer as keys that are up and were not hit, not read beyond it:
  // 256 is one past the last byte value.
  EXPECT_FALSE(KeyDown(0));
  EXPECT_EQ(KeyHit(-1) + KeyHit(256), 0);
}

TEST_F(Input, TypedCharactersAreLatin1AndControlKeysJoinThem) {
  DispatchEvent(Text("a\xC3\x9C\xE2\x82\xAC"));  // a, Ü, and € which Latin-1 lacks
  DispatchEvent(Key(SDL_SCANCODE_BACKSPACE, true));
  DispatchEvent(Key(SDL_SCANCODE_BACKSPACE, true, SDLK_UNKNOWN, true));
  DispatchEvent(Key(SDL_SCANCODE_KP_ENTER, true));
  DispatchEvent(Key(SDL_SCANCODE_TAB, true));
  DispatchEvent(Key(SDL_SCANCODE_ESCAPE, true));
  DispatchEvent(Key(SDL_SCANCODE_LEFT, true));
  // The bytes C3 9C decode to 0xDC, and the euro sign is dropped. Backspace comes twice since a
  // repeat does type again, though it is no hit. Return, Tab and Escape give 13, 9 and 27, the
  // arrow key gives nothing, and the final 0 means the queue is empty.
  for (int expected : {int('a'), 0xDC, 8, 8, 13, 9, 27, 0}) EXPECT_EQ(GetChar(), expected);
}

TEST_F(Input, MouseButtonsHitsAndWheel) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 120;
  e.motion.y = 45;
  DispatchEvent(e);
  EXPECT_EQ(MouseX(), 120);
  EXPECT_EQ(MouseY(), 45);

  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 121;
  e.button.y = 46;
  DispatchEvent(e);
  EXPECT_TRUE(MouseDown(MOUSE_RIGHT));
  EXPECT_FALSE(MouseDown(MOUSE_MIDDLE));
  EXPECT_EQ(MouseX(), 121);
  // The rest of the event is reused, so the same button is released at the same place. The hit
  // outlasts the release.
  e.type = SDL_MOUSEBUTTONUP;
  DispatchEvent(e);
  EXPECT_FALSE(MouseDown(MOUSE_RIGHT));
  EXPECT_EQ(MouseHit(MOUSE_RIGHT), 1);
  EXPECT_EQ(MouseHit(MOUSE_RIGHT), 0);

  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  DispatchEvent(e);
  e.wheel.y = 1;
  // A flipped wheel reports the opposite sign, so this turn counts as -1 and the sum since the
  // last query is 2 - 1 = 1.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  DispatchEvent(e);
  EXPECT_EQ(MouseZSpeed(), 1);
  EXPECT_EQ(MouseZSpeed(), 0);
  // MouseZ is a running total that neither a query nor a flush resets, so the later check compares
  // with this starting value.
  int z = MouseZ();

  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  DispatchEvent(e);
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 3;
  DispatchEvent(e);
  FlushMouse();
  EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
  EXPECT_TRUE(MouseDown(MOUSE_LEFT)) << "a flush forgets hits, not what is held";
  EXPECT_EQ(MouseZSpeed(), 0);
  EXPECT_EQ(MouseZ(), z + 3);
  // The button has to be let go here: the flush in SetUp keeps held buttons, and the next test
  // would find it down.
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  DispatchEvent(e);
}

TEST_F(Input, FocusMinimiseAndQuitSetTheApplicationFlags) {
  EXPECT_FALSE(AppSuspended());
  // The release of this key would go to another window once the focus is gone, so losing the focus
  // has to let go of it.
  DispatchEvent(Key(SDL_SCANCODE_LEFT, true));
  DispatchEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(AppSuspended());
  EXPECT_FALSE(KeyDown(KEY_LEFT)) << "a key held while the focus left is not stuck";
  DispatchEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(AppSuspended());
  DispatchEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(AppSuspended());
  DispatchEvent(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(AppSuspended());

  EXPECT_FALSE(AppTerminate());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  DispatchEvent(quit);
  EXPECT_TRUE(AppTerminate());
  // Asking takes the request away, so one request is reported once. Closing the window counts the
  // same as SDL_QUIT.
  EXPECT_FALSE(AppTerminate());
  DispatchEvent(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(AppTerminate());
}

// A clock whose sleeps let the test act while the program waits; a wait that never ends
// fails the test instead of hanging it.
class TActingClock : public TVirtualClock {
public:
  std::function<void(size_t)> OnDelay;
  void Delay(int ms) override {
    // The base class runs first, so the number given to OnDelay includes the current sleep and
    // starts at 1.
    TVirtualClock::Delay(ms);
    if (Delays.size() > 1000) throw std::runtime_error("the wait does not end");
    if (OnDelay) OnDelay(Delays.size());
  }
};

TEST_F(Input, WaitKeyForgetsPendingHitsThenReturnsTheNextKey) {
  TActingClock clock;
  SetClock(&clock);
  // The clock is a local, and the program must not keep a pointer to it after the test. The guard
  // is declared later and so destroyed first, and it also works when the runaway wait throws.
  struct TRestore {
    ~TRestore() { SetClock(nullptr); }
  } restore;
  // This hit is pending when the wait begins; if WaitKey did not drop it, it would return A at
  // once with no sleep.
  Press(SDL_SCANCODE_A);
  clock.OnDelay = [](size_t n) {
    if (n == 3) Press(SDL_SCANCODE_F5);
  };
  EXPECT_EQ(WaitKey(), KEY_F1 + 4);
  EXPECT_EQ(clock.Delays.size(), 3u);
  EXPECT_GT(clock.Now, 0u);

  // The count must start again, as OnDelay compares it with the number of sleeps in this second
  // wait.
  clock.Delays.clear();
  clock.OnDelay = [](size_t n) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    if (n == 2) DispatchEvent(quit);
  };
  EXPECT_EQ(WaitKey(), 0) << "a close request must not leave the program waiting";
  EXPECT_TRUE(AppTerminate()) << "the request stays for the flip that ends the program";
}

TEST_F(Input, TestJoysticksReportCapabilitiesAndFollowTheirEvents) {
  // Events name a device by the id returned here, queries by its port, which is its place in the
  // list: a is at port 0 and b at port 1.
  int a = PlugTestJoystick("Pad A  ", 12, 6, 1);
  int b = PlugTestJoystick("Wheel B", 40, 10, 0);
  ASSERT_EQ(JoyCount(), 2);
  EXPECT_EQ(JoyName(0), "Pad A  ");
  // Twelve buttons set the low twelve bits. In the axis mask, six axes give 0x3F and the hat adds
  // 0x200. The second device has ten axes and no hat: nine fill 0x1FF and the tenth sits above the
  // hat's bit, at 0x400.
  EXPECT_EQ(JoyButtonCaps(0), 0xFFF);
  EXPECT_EQ(JoyAxisCaps(0), 0x23F);
  EXPECT_EQ(JoyButtonCaps(1), -1) << "32 buttons at most, all bits set";
  EXPECT_EQ(JoyAxisCaps(1), 0x5FF);
  EXPECT_EQ(JoyName(2), "");
  EXPECT_EQ(JoyButtonCaps(-1), 0);

  // Axis values are divided by 32768, so -32768 gives exactly -1, 8192 gives 0.25 and 16384 gives
  // 0.5. An axis without events, or outside the range, reads 0.
  DispatchEvent(JoyEvent(SDL_JOYAXISMOTION, a, JOY_Y, -32768));
  DispatchEvent(JoyEvent(SDL_JOYAXISMOTION, a, JOY_X, 8192));
  DispatchEvent(JoyEvent(SDL_JOYAXISMOTION, b, JOY_WHEEL, 16384));
  EXPECT_EQ(JoyAxis(JOY_Y, 0), -1.0f);
  EXPECT_EQ(JoyAxis(JOY_X, 0), 0.25f);
  EXPECT_EQ(JoyAxis(JOY_WHEEL, 1), 0.5f);
  EXPECT_EQ(JoyAxis(JOY_Z, 0), 0.0f);
  EXPECT_EQ(JoyAxis(JOY_AXIS_COUNT, 0), 0.0f);

  // A hat reads as a part of a full turn clockwise from up, so right is 0.25. Since 0 means up, a
  // centred hat needs another value, -1, and so does the impossible pair of up and down.
  struct HatCase {
    int Bits;
    float Turn;
  } hats[] = {{SDL_HAT_CENTERED, -1},    {SDL_HAT_UP, 0},           {SDL_HAT_RIGHTUP, 0.125f},
              {SDL_HAT_RIGHT, 0.25f},    {SDL_HAT_RIGHTDOWN, 0.375f}, {SDL_HAT_DOWN, 0.5f},
              {SDL_HAT_LEFTDOWN, 0.625f}, {SDL_HAT_LEFT, 0.75f},     {SDL_HAT_LEFTUP, 0.875f},
              {SDL_HAT_UP | SDL_HAT_DOWN, -1}};
  for (const auto& h : hats) {
    DispatchEvent(JoyEvent(SDL_JOYHATMOTION, a, 0, h.Bits));
    EXPECT_EQ(JoyHat(0), h.Turn) << h.Bits;
  }
  DispatchEvent(JoyEvent(SDL_JOYHATMOTION, a, 1, SDL_HAT_UP));
  EXPECT_EQ(JoyHat(0), -1.0f) << "only the first hat counts";

  // Three presses end with the button up, which shows that hits are counted apart from the held
  // state.
  for (int i = 0; i < 3; ++i) {
    DispatchEvent(JoyEvent(SDL_JOYBUTTONDOWN, a, 3, 0));
    DispatchEvent(JoyEvent(SDL_JOYBUTTONUP, a, 3, 0));
  }
  // Button 31 is the last that fits into 32 bits.
  DispatchEvent(JoyEvent(SDL_JOYBUTTONDOWN, b, 31, 0));
  EXPECT_FALSE(JoyDown(3, 0));
  EXPECT_TRUE(JoyDown(31, 1));
  EXPECT_EQ(JoyHit(3, 0), 3);
  EXPECT_EQ(JoyHit(3, 0), 0);
  DispatchEvent(JoyEvent(SDL_JOYBUTTONDOWN, a, 1, 0));
  FlushJoy(1);
  EXPECT_EQ(JoyHit(31, 1), 0);
  EXPECT_EQ(JoyHit(1, 0), 1) << "flushing one port leaves the others";
  DispatchEvent(JoyEvent(SDL_JOYBUTTONDOWN, a, 1, 0));
  FlushJoy();
  EXPECT_EQ(JoyHit(1, 0), 0);
  EXPECT_TRUE(JoyDown(1, 0)) << "a flush forgets presses, not what is held";

  // Unplugging moves the later devices down one port; events of gone devices go nowhere.
  Unplug(a);
  ASSERT_EQ(JoyCount(), 1);
  EXPECT_EQ(JoyName(0), "Wheel B");
  DispatchEvent(JoyEvent(SDL_JOYBUTTONDOWN, a, 0, 0));
  EXPECT_EQ(JoyHit(0, 0), 0);
  Unplug(b);
  EXPECT_EQ(JoyCount(), 0);
  // A port without a device answers as a device at rest would: hat centred, buttons up.
  EXPECT_EQ(JoyHat(0), -1.0f);
  EXPECT_FALSE(JoyDown(0, 0));
}

// SDL's own virtual device, through SDL's joystick driver and the event pump.
TEST_F(Input, VirtualSdlJoystickPlugsMovesPressesAndUnplugs) {
  ASSERT_TRUE(OpenJoysticks()) << SDL_GetError();
  // The machine may have real joysticks, so the test counts from what is there; the new device
  // comes last and gets this number as its port.
  const int before = JoyCount();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 4;
  desc.nbuttons = 10;
  desc.nhats = 1;
  desc.name = "Virtual Pad ";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  // Attaching only queues an event; the device shows up in the list once the events are pumped.
  // The same goes for the values set below and for the detaching at the end.
  PollSystemEvents();
  ASSERT_EQ(JoyCount(), before + 1);
  const int port = before;
  EXPECT_EQ(JoyName(port), "Virtual Pad ");
  EXPECT_EQ(JoyButtonCaps(port), 0x3FF);
  EXPECT_EQ(JoyAxisCaps(port), 0x20F);

  // The driver needs an open handle of its own to take values.
  SDL_Joystick* handle = SDL_JoystickOpen(index);
  ASSERT_NE(handle, nullptr);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(handle, JOY_Y, -32768), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualHat(handle, 0, SDL_HAT_RIGHT), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(handle, 4, SDL_PRESSED), 0);
  PollSystemEvents();
  EXPECT_EQ(JoyAxis(JOY_Y, port), -1.0f);
  EXPECT_EQ(JoyHat(port), 0.25f);
  EXPECT_TRUE(JoyDown(4, port));
  ASSERT_EQ(SDL_JoystickSetVirtualButton(handle, 4, SDL_RELEASED), 0);
  PollSystemEvents();
  EXPECT_FALSE(JoyDown(4, port));
  // The press was seen by an earlier poll and its hit is still waiting, although the button is up
  // by now.
  EXPECT_EQ(JoyHit(4, port), 1);

  SDL_JoystickClose(handle);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  PollSystemEvents();
  EXPECT_EQ(JoyCount(), before);
}

}  // namespace
}  // namespace mx
