/*
 * Turns keyboard and joystick state into menu actions. Each query asks its fixed key and then, if
 * the settings enable the joystick, the two bindings of that action through the shared Joystick
 * object. Directions repeat while held; select and abort use plain hits. Asking consumes hits, so
 * the order of the queries and their early returns decide which input is left for a later call.
 */
#include "core/input_handler.h"

#include "core/joystick.h"
#include "core/key_repeat.h"
#include "platform/input.h"
#include "platform/type_id.h"

namespace mx {

Ref<TInputHandler> InputHandler;

const TTypeId& TInputHandler::StaticType() {
  static const TTypeId& type = DefineType<TInputHandler>()
                                   .MX_FIELD(Settings)
                                   .MX_METHOD(Init)
                                   .MX_METHOD(MoveLeft)
                                   .MX_METHOD(MoveRight)
                                   .MX_METHOD(MoveUp)
                                   .MX_METHOD(MoveDown)
                                   .MX_METHOD(DoSelect)
                                   .MX_METHOD(DoAbort)
                                   .MX_METHOD(Flush)
                                   .MX_METHOD(DisableJoystick)
                                   .MX_METHOD(EnableJoystick)
                                   .MX_METHOD(CheckJoystick)
                                   .MX_METHOD(GotAnyInput);
  return type;
}

// Joystick must already exist when settings are given. Null settings are stored too, which turns
// the joystick part off and leaves the device as it was.
void TInputHandler::Init(const Ref<TSettings>& settings) {
  Settings = settings;
  if (!Settings) return;
  Joystick->Deadzone = Settings->JoyDeadzone;
  Joystick->Detect(Settings->JoyDriver, Settings->JoyButtons, Settings->JoyAxis);
}

// The member pointers let the four directions share this code, and the bindings are read at call
// time, so changed settings count at once. A key hit returns before the joystick is asked.
bool TInputHandler::_Move(int32_t key, int32_t TSettings::* first, int32_t TSettings::* second) {
  if (KeyRepeatHit(key, KEY_REPEAT_DELAY, KEY_REPEAT_STEP)) return true;
  if (!_JoyOn()) return false;
  // Both bindings are asked, so neither keeps a stale hit for later.
  const bool a = Joystick->InputHitEx(Settings.Get()->*first) != 0;
  const bool b = Joystick->InputHitEx(Settings.Get()->*second) != 0;
  return a || b;
}

bool TInputHandler::MoveLeft() { return _Move(KEY_LEFT, &TSettings::LeftButton, &TSettings::LeftButton2); }
bool TInputHandler::MoveRight() { return _Move(KEY_RIGHT, &TSettings::RightButton, &TSettings::RightButton2); }
bool TInputHandler::MoveUp() { return _Move(KEY_UP, &TSettings::UpButton, &TSettings::UpButton2); }
bool TInputHandler::MoveDown() { return _Move(KEY_DOWN, &TSettings::DownButton, &TSettings::DownButton2); }

bool TInputHandler::DoSelect() {
  if (KeyHit(KEY_ENTER)) return true;
  if (!_JoyOn()) return false;
  // Kept in two variables because || on the calls would skip the second one and leave its hit
  // pending.
  const bool a = Joystick->InputHit(Settings->SelectButton) != 0;
  const bool b = Joystick->InputHit(Settings->SelectButton2) != 0;
  return a || b;
}

bool TInputHandler::DoAbort(uint8_t uniqueOnly) {
  // Unlike in DoSelect, a key hit does not return early, so joystick hits are consumed in the same
  // call.
  bool hit = KeyHit(KEY_ESCAPE) != 0;
  if (!_JoyOn()) return hit;
  for (const int32_t thing : {Settings->AbortButton, Settings->AbortButton2}) {
    // A shared input is not even asked, which leaves its hit for the other action.
    if (uniqueOnly && !Settings->ButtonUnique(thing)) continue;
    if (Joystick->InputHit(thing)) hit = true;
  }
  return hit;
}

void TInputHandler::Flush() {
  ClearKeyHits();
  FlushMouse();
  FlushJoy();
  // Has to come before the joystick's own flush: without a port nothing reads as held, so inputs
  // held on a returning device would not be marked as ignored.
  CheckJoystick();
  if (_JoyOn()) Joystick->Flush();
}

void TInputHandler::DisableJoystick() {
  // The switch lives in the settings object, so everyone who holds that object sees the change.
  if (Settings) Settings->JoyEnabled = 0;
}

void TInputHandler::EnableJoystick(int32_t port) {
  if (Settings) Settings->JoyEnabled = 1;
  // The port is set even without settings, although the joystick then stays off.
  Joystick->SetPort(port);
}

void TInputHandler::CheckJoystick() {
  if (_JoyOn()) Joystick->Check();
}

bool TInputHandler::GotAnyInput() {
  bool any = false;
  // There is no early exit, so every pending key in the range is used up; a hit on F12 stays for
  // its own reader.
  for (int32_t key = 1; key <= 254; ++key)
    if (key != KEY_F12 && KeyHit(key)) any = true;
  if (_JoyOn() && Joystick->GotAnyInput()) any = true;
  return any;
}

// InputHandler is null until this has run.
void InitInputHandlerUnit() { InputHandler = New<TInputHandler>(); }

}  // namespace mx
