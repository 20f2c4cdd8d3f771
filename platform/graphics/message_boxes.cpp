/*
 * Shows errors and Yes/No/Cancel questions through SDL, and writes them to the error stream when
 * SDL cannot show a box.
 */
#include "platform/graphics/message_boxes.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

void ShowNativeError(const std::string& text) {
  const std::string title = Latin1ToUtf8(AppTitle()), body = Latin1ToUtf8(text);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), body.c_str(), nullptr) != 0)
    StdErr(AppTitle() + ": " + text + "\n");
}

// Returns 1 for Yes, 0 for No and -1 for Cancel; a box that could not be shown also counts as
// Cancel.
int AskNative(const std::string& text) {
  const std::string title = Latin1ToUtf8(AppTitle()), body = Latin1ToUtf8(text);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {0, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, "Cancel"},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, title.c_str(), body.c_str(), 3, buttons, nullptr};
  int answer = -1;
  if (SDL_ShowMessageBox(&box, &answer) != 0) {
    StdErr(AppTitle() + ": " + text + "\n[Yes/No/Cancel]\n");
    return -1;
  }
  return answer;
}

}  // namespace

void InstallWindowMessageBoxes() {
  // SDL names no driver until video has started, so an earlier call installs nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return;
  SetNativeMessageBoxes(TMessageBoxHandler{ShowNativeError, AskNative});
}

}  // namespace mx
