#pragma once
// Menu navigation: fixed keys (the cursor keys, Enter, Escape) and, while the joystick is
// enabled, the joystick inputs bound to the menu actions.
#include <cstdint>

#include "core/settings.h"
#include "platform/object.h"

namespace mx {

class TInputHandler : public TObject {
  MX_TYPE(TInputHandler, TObject)

public:
  // Whose joystick bindings count; without settings the joystick takes no part.
  Ref<TSettings> Settings;

  // Keeps the settings and binds the joystick to their device and dead zone, whether or not
  // the joystick is enabled.
  void Init(const Ref<TSettings>& settings);
  // The cursor key with auto-repeat, else either joystick binding of the direction.
  bool MoveLeft();
  bool MoveRight();
  bool MoveUp();
  bool MoveDown();
  bool DoSelect();
  // With uniqueOnly 1 a joystick abort binding counts only while no other action uses it, so
  // an input shared with a game action does not abort play. Escape always counts.
  bool DoAbort(uint8_t uniqueOnly);
  // Forgets pending keys, mouse and joystick input; joystick inputs held now count only
  // after their release.
  void Flush();
  void DisableJoystick();
  void EnableJoystick(int32_t port);
  // Finds the joystick again after it was unplugged.
  void CheckJoystick();
  // Any key but F12 (the screenshot key of every frame), or any joystick input; consumes
  // every pending hit.
  bool GotAnyInput();

private:
  bool _JoyOn() const { return Settings && Settings->JoyEnabled; }
  bool _Move(int32_t key, int32_t TSettings::* first, int32_t TSettings::* second);
};

extern Ref<TInputHandler> InputHandler;

// Creates InputHandler; after the joystick unit.
void InitInputHandlerUnit();

}  // namespace mx
