/*
 * Checks how key and joystick input turns into the moves, selections and aborts the handler
 * reports. Input enters as SDL events through DispatchEvent, and the fixture binds the global
 * Joystick and InputHandler to a fake pad through a settings object they go on sharing with the
 * test. Queries such as DoSelect and GotAnyInput consume the presses they report, so the order of
 * the checks within a test matters.
 */
#include "core/input_handler.h"

#include <gtest/gtest.h>

#include <set>

#include "core/joystick.h"
#include "core/key_repeat.h"
#include "core/path_manager.h"
#include "platform/events.h"
#include "platform/input.h"
#include "support/test_support.h"

namespace mx {
namespace {

// A down event leaves the key held until the matching up event is sent, so a test that holds a key
// has to release it itself.
void KeyEvent(SDL_Scancode sc, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  DispatchEvent(e);
}

void Tap(SDL_Scancode sc) {
  KeyEvent(sc, true);
  KeyEvent(sc, false);
}

// Settings as a first start has them, bound to a fake pad, and a fresh handler.
class InputHandlerTest : public ::testing::Test {
protected:
  // The order matters. The user path points to the temporary folder before the settings are
  // loaded, the pad is plugged in before its name and masks are copied, and Init comes last
  // because it looks for the device by those values.
  void SetUp() override {
    InitInput();
    FlushKeys();
    ResetPathManager();
    PathManager.SetUserPath(dir.Path());
    SetAppArgs("marnovex", {});
    settings->LoadSettings();
    pad = Plug("Pad");
    // A new device gets the last port, so this is the pad even if other devices are present.
    const int port = JoyCount() - 1;
    settings->JoyDriver = JoyName(port);
    settings->JoyButtons = JoyButtonCaps(port);
    settings->JoyAxis = JoyAxisCaps(port);
    Joystick = New<TJoystick>();
    InputHandler = New<TInputHandler>();
    InputHandler->Init(settings);
  }
  void TearDown() override {
    // Unplug erases from plugged, so the loop walks a copy; otherwise it would invalidate its own
    // iterator.
    for (int id : std::set<int>(plugged)) Unplug(id);
    FlushKeys();
    InputHandler = nullptr;
    Joystick = nullptr;
    ResetPathManager();
  }
  int Plug(const std::string& name, int buttons = 16) {
    const int id = PlugTestJoystick(name, buttons, 2, 1);
    plugged.insert(id);
    return id;
  }
  void Unplug(int id) {
    plugged.erase(id);
    SDL_Event e{};
    e.type = SDL_JOYDEVICEREMOVED;
    e.jdevice.which = id;
    DispatchEvent(e);
  }
  void Button(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = pad;
    e.jbutton.button = static_cast<Uint8>(button);
    DispatchEvent(e);
  }
  void Press(int button) {
    Button(button, true);
    Button(button, false);
  }
  // Sets the whole hat position, so SDL_HAT_CENTERED is what releases a direction.
  void Hat(int bits) {
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = pad;
    e.jhat.value = static_cast<Uint8>(bits);
    DispatchEvent(e);
  }

  test::TTempDir dir;
  test::TClockScope time;
  Ref<TSettings> settings = New<TSettings>();
  int pad = 0;
  std::set<int> plugged;
};

TEST_F(InputHandlerTest, HeldKeyRepeatsAfterTwentyCallsThenEveryFour) {
  KeyEvent(SDL_SCANCODE_LEFT, true);  // held before the first call
  std::vector<int> fired;
  for (int call = 1; call <= 40; ++call)
    if (KeyRepeatHit(KEY_LEFT, KEY_REPEAT_DELAY, KEY_REPEAT_STEP)) fired.push_back(call);
  // The repeat counts calls, not time: the first call fires, the next comes 20 calls later at 21,
  // and from there every fourth one fires.
  EXPECT_EQ(fired, std::vector<int>({1, 21, 25, 29, 33, 37}));

  KeyEvent(SDL_SCANCODE_LEFT, false);
  EXPECT_FALSE(KeyRepeatHit(KEY_LEFT, 20, 4));
  KeyEvent(SDL_SCANCODE_LEFT, true);
  EXPECT_TRUE(KeyRepeatHit(KEY_LEFT, 20, 4));  // a release restarts the count
  EXPECT_FALSE(KeyRepeatHit(KEY_LEFT, 20, 4));
  EXPECT_FALSE(KeyRepeatHit(KEY_LEFT + 256, 20, 4));  // the code is taken as a byte: the same key

  ClearKeyHits();  // forgets that the key is held
  // The key is still physically down, but without a new down event it does not fire again.
  EXPECT_FALSE(KeyRepeatHit(KEY_LEFT, 20, 4));
  KeyEvent(SDL_SCANCODE_LEFT, false);
}

TEST_F(InputHandlerTest, CursorKeysEnterAndEscape) {
  struct Case {
    SDL_Scancode Key;
    bool (TInputHandler::*Asked)();
  } cases[] = {{SDL_SCANCODE_LEFT, &TInputHandler::MoveLeft},
               {SDL_SCANCODE_RIGHT, &TInputHandler::MoveRight},
               {SDL_SCANCODE_UP, &TInputHandler::MoveUp},
               {SDL_SCANCODE_DOWN, &TInputHandler::MoveDown},
               {SDL_SCANCODE_RETURN, &TInputHandler::DoSelect}};
  for (const Case& c : cases) {
    KeyEvent(c.Key, true);
    EXPECT_TRUE((*InputHandler.*c.Asked)()) << c.Key;
    // The key is still held here, so asking again at once must not report it a second time.
    EXPECT_FALSE((*InputHandler.*c.Asked)()) << c.Key;
    KeyEvent(c.Key, false);
  }
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(InputHandler->DoAbort(1));
  // The first call took the Escape press, whichever argument is used next.
  EXPECT_FALSE(InputHandler->DoAbort(0));
}

TEST_F(InputHandlerTest, AnyInputSkipsTheScreenshotKeyAndConsumesTheRest) {
  Tap(SDL_SCANCODE_F12);
  EXPECT_FALSE(InputHandler->GotAnyInput());
  Tap(SDL_SCANCODE_SPACE);
  Tap(SDL_SCANCODE_F1);
  // One answer takes both Space and F1, so the next call finds nothing.
  EXPECT_TRUE(InputHandler->GotAnyInput());
  EXPECT_FALSE(InputHandler->GotAnyInput());
  EXPECT_EQ(KeyHit(KEY_F12), 1);  // left for the frame's screenshot
  Press(5);
  EXPECT_TRUE(InputHandler->GotAnyInput());
  EXPECT_FALSE(InputHandler->GotAnyInput());
}

TEST_F(InputHandlerTest, DisabledJoystickIsNeverAsked) {
  // The handler reads the flag from the shared settings at each query, so no second Init is needed
  // to switch the joystick off or on.
  settings->JoyEnabled = 0;
  Press(0);  // select
  Press(1);  // abort
  Hat(SDL_HAT_LEFT);
  EXPECT_FALSE(InputHandler->MoveLeft());
  EXPECT_FALSE(InputHandler->DoSelect());
  EXPECT_FALSE(InputHandler->DoAbort(0));
  EXPECT_FALSE(InputHandler->GotAnyInput());
  InputHandler->CheckJoystick();
  // the presses are still pending, so nothing consumed them
  settings->JoyEnabled = 1;
  EXPECT_TRUE(InputHandler->DoSelect());
  EXPECT_TRUE(InputHandler->DoAbort(0));
}

TEST_F(InputHandlerTest, BothBindingsOfAnActionCount) {
  settings->LeftButton2 = 24;  // hat left
  Hat(SDL_HAT_LEFT);
  EXPECT_TRUE(InputHandler->MoveLeft());
  Hat(SDL_HAT_CENTERED);
  // Button things start at 25, so 30 is button 5 counted from 0, while the first select binding is
  // button 0.
  settings->SelectButton2 = 30;
  Press(0);
  Press(5);
  EXPECT_TRUE(InputHandler->DoSelect());
  EXPECT_FALSE(InputHandler->DoSelect());  // both presses were taken at once
}

TEST_F(InputHandlerTest, InPlayASharedAbortBindingDoesNotAbort) {
  // The test rests on this default: one button serves both actions, so during play it must not
  // leave the game.
  ASSERT_EQ(settings->AbortButton, settings->PogoButton);
  Press(1);
  // The refused press is not consumed either, which is why the next call, asking as outside play,
  // still gets it.
  EXPECT_FALSE(InputHandler->DoAbort(1));
  EXPECT_TRUE(InputHandler->DoAbort(0));
  // 27 is button 2, so button 1 now belongs to abort alone and counts during play as well.
  settings->PogoButton = 27;
  Press(1);
  EXPECT_TRUE(InputHandler->DoAbort(1));
  // Escape does not spare the joystick's press from being taken
  Tap(SDL_SCANCODE_ESCAPE);
  Press(1);
  EXPECT_TRUE(InputHandler->DoAbort(0));
  EXPECT_FALSE(InputHandler->DoAbort(0));
}

TEST_F(InputHandlerTest, FlushForgetsPendingAndHeldInput) {
  Tap(SDL_SCANCODE_RETURN);
  KeyEvent(SDL_SCANCODE_DOWN, true);
  Button(0, true);
  // Pending here are a finished tap, a held key and a held button; none of them may be reported
  // afterwards.
  InputHandler->Flush();
  EXPECT_EQ(KeyHit(KEY_ENTER), 0);
  EXPECT_FALSE(InputHandler->MoveDown());
  EXPECT_FALSE(InputHandler->DoSelect());
  EXPECT_FALSE(InputHandler->GotAnyInput());
  // A button held through the flush stays ignored until it goes up, so it is released before the
  // press that should count.
  Button(0, false);
  Press(0);
  EXPECT_TRUE(InputHandler->DoSelect());
  KeyEvent(SDL_SCANCODE_DOWN, false);
}

TEST_F(InputHandlerTest, BindsTheSavedDeviceByItsTrimmedNameAndDeadZone) {
  // The count before plugging is the port of the next device: Pad 2 gets first and the gamepad
  // first + 1.
  const int first = JoyCount();
  const int other = Plug("Pad 2");
  const int blanks = Plug("Gamepad  ", 12);
  settings->JoyDriver = "Gamepad";  // the settings file keeps no trailing blanks
  // The masks have to belong to the same device as the name, since binding compares all three.
  settings->JoyButtons = JoyButtonCaps(first + 1);
  settings->JoyAxis = JoyAxisCaps(first + 1);
  settings->JoyDeadzone = 0.5f;
  InputHandler->Init(settings);
  EXPECT_EQ(Joystick->port, first + 1);
  EXPECT_FLOAT_EQ(Joystick->Deadzone, 0.5f);

  // This binds by port number, whatever device name the settings hold.
  InputHandler->EnableJoystick(first);
  EXPECT_EQ(Joystick->port, first);
  EXPECT_EQ(Joystick->Name, "Pad 2");
  // The switch is written into the shared settings object, so the test can read it there.
  InputHandler->DisableJoystick();
  EXPECT_EQ(settings->JoyEnabled, 0);
  Unplug(other);
  Unplug(blanks);
}

}  // namespace
}  // namespace mx
