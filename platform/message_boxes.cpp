#include "platform/message_boxes.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/system.h"
#include "platform/text.h"
#include "platform/video.h"

namespace mx {

namespace {

// SDL can show a box before any window exists, but only on a driver with a real screen.
bool DisplayUp() {
  if (!StartVideo()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

std::optional<int> ShowBox(Uint32 flags, const std::string& text, const SDL_MessageBoxButtonData* buttons,
                           int count) {
  if (!DisplayUp()) return std::nullopt;
  const std::string title = Latin1ToUtf8(AppTitle());
  const std::string message = Latin1ToUtf8(text);
  const SDL_MessageBoxData data{flags | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT, nullptr, title.c_str(), message.c_str(),
                                count, buttons, nullptr};
  int id = -1;
  if (SDL_ShowMessageBox(&data, &id) != 0) return std::nullopt;
  return id;
}

bool ShowError(const std::string& text) {
  const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
  return ShowBox(SDL_MESSAGEBOX_ERROR, text, ok, 1).has_value();
}

// The button ids are the answers; closing the box without a button counts as the third one.
std::optional<int> Ask(const std::string& text, const std::string& cancelLabel) {
  const std::string cancel = Latin1ToUtf8(cancelLabel);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {0, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, cancel.c_str()}};
  std::optional<int> id = ShowBox(SDL_MESSAGEBOX_WARNING, text, buttons, 3);
  if (id && *id != 1 && *id != 0) return -1;
  return id;
}

}  // namespace

void UseDisplayMessageBoxes() { SetNativeMessageBoxes(TNativeMessageBoxes{ShowError, Ask}); }

}  // namespace mx
