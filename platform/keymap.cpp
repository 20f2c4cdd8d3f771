/*
 * Translates an SDL key into the program's key code. A table indexed by scancode, built at the
 * first call, gives the code by position; KeyCodeOf overrides it for letters, where the layout's
 * own symbol decides. It keeps no other state, so the same scancode and symbol give the same code
 * each time.
 */
#include "platform/keymap.h"

#include <array>

#include "platform/input.h"

namespace mx {

namespace {

// Entries that are not filled stay 0, which means the program has no code for that key. The loops
// rely on both SDL's scancodes and the program's codes running without gaps inside each block.
std::array<unsigned char, SDL_NUM_SCANCODES> BuildTable() {
  std::array<unsigned char, SDL_NUM_SCANCODES> t{};
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = static_cast<unsigned char>(KEY_A + i);
  // The digit row runs 1 to 9, then 0.
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(KEY_0 + 1 + i);
  t[SDL_SCANCODE_0] = KEY_0;
  // F1 to F12 and F13 to F24 are separate blocks in SDL but one run in the program's codes: F13
  // becomes 112 + 12 = 124.
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(KEY_F1 + i);
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(KEY_F1 + 12 + i);
  // The number pad is ordered like the digit row, 1 to 9 and then 0, so its 1 becomes 97 and the 0
  // is set apart.
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(KEY_NUM0 + 1 + i);
  t[SDL_SCANCODE_KP_0] = KEY_NUM0;

  // Several keys may share a code: Return and the number pad's Enter both give KEY_ENTER, and the
  // pad's period and comma both give KEY_NUMDECIMAL. The program cannot tell such keys apart.
  const std::pair<SDL_Scancode, int> named[] = {
      {SDL_SCANCODE_RETURN, KEY_ENTER},        {SDL_SCANCODE_KP_ENTER, KEY_ENTER},
      {SDL_SCANCODE_ESCAPE, KEY_ESCAPE},       {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
      {SDL_SCANCODE_TAB, KEY_TAB},             {SDL_SCANCODE_SPACE, KEY_SPACE},
      {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK},   {SDL_SCANCODE_PRINTSCREEN, KEY_PRINTSCREEN},
      {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLLLOCK}, {SDL_SCANCODE_PAUSE, KEY_PAUSE},
      {SDL_SCANCODE_INSERT, KEY_INSERT},       {SDL_SCANCODE_DELETE, KEY_DELETE},
      {SDL_SCANCODE_HOME, KEY_HOME},           {SDL_SCANCODE_END, KEY_END},
      {SDL_SCANCODE_PAGEUP, KEY_PAGEUP},       {SDL_SCANCODE_PAGEDOWN, KEY_PAGEDOWN},
      {SDL_SCANCODE_LEFT, KEY_LEFT},           {SDL_SCANCODE_UP, KEY_UP},
      {SDL_SCANCODE_RIGHT, KEY_RIGHT},         {SDL_SCANCODE_DOWN, KEY_DOWN},
      {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK}, {SDL_SCANCODE_KP_DIVIDE, KEY_NUMDIVIDE},
      {SDL_SCANCODE_KP_MULTIPLY, KEY_NUMMULTIPLY}, {SDL_SCANCODE_KP_MINUS, KEY_NUMSUBTRACT},
      {SDL_SCANCODE_KP_PLUS, KEY_NUMADD},      {SDL_SCANCODE_KP_PERIOD, KEY_NUMDECIMAL},
      {SDL_SCANCODE_KP_COMMA, KEY_NUMDECIMAL}, {SDL_SCANCODE_LSHIFT, KEY_LSHIFT},
      {SDL_SCANCODE_RSHIFT, KEY_RSHIFT},       {SDL_SCANCODE_LCTRL, KEY_LCONTROL},
      {SDL_SCANCODE_RCTRL, KEY_RCONTROL},      {SDL_SCANCODE_LALT, KEY_LALT},
      {SDL_SCANCODE_RALT, KEY_RALT},           {SDL_SCANCODE_LGUI, KEY_LWIN},
      {SDL_SCANCODE_RGUI, KEY_RWIN},           {SDL_SCANCODE_APPLICATION, KEY_APPS},
      // By position on a German keyboard: the scancodes carry the US labels.
      {SDL_SCANCODE_MINUS, KEY_OEM_4},         {SDL_SCANCODE_EQUALS, KEY_OEM_6},
      {SDL_SCANCODE_LEFTBRACKET, KEY_OEM_1},   {SDL_SCANCODE_RIGHTBRACKET, KEY_OEM_PLUS},
      {SDL_SCANCODE_SEMICOLON, KEY_OEM_3},     {SDL_SCANCODE_APOSTROPHE, KEY_OEM_7},
      {SDL_SCANCODE_GRAVE, KEY_OEM_5},         {SDL_SCANCODE_COMMA, KEY_OEM_COMMA},
      {SDL_SCANCODE_PERIOD, KEY_OEM_PERIOD},   {SDL_SCANCODE_SLASH, KEY_OEM_MINUS},
      // The key left of Enter is reported either way, depending on the keyboard.
      {SDL_SCANCODE_NONUSHASH, KEY_OEM_2},     {SDL_SCANCODE_BACKSLASH, KEY_OEM_2},
      {SDL_SCANCODE_NONUSBACKSLASH, KEY_OEM_102},
  };
  // The largest code here is 226, so the cast to a byte loses nothing.
  for (const auto& [scancode, code] : named) t[scancode] = static_cast<unsigned char>(code);
  return t;
}

}  // namespace

int KeyCodeOf(SDL_Scancode scancode, SDL_Keycode sym) {
  static const auto table = BuildTable();
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  // Both tests are needed: the key must sit in a letter position and its symbol must be a letter.
  // On a German layout the key at the US position of Y has the symbol z and gives 65 + 25 = 90. If
  // the layout puts another character there, the table supplies the code of the position.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z && sym >= SDLK_a && sym <= SDLK_z)
    return KEY_A + (sym - SDLK_a);
  return table[scancode];
}

}  // namespace mx
