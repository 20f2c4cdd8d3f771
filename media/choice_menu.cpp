/*
 * Shows a centred window of options and runs its own frame loop until one is chosen or the menu is
 * cancelled. Each pass draws the current selection, then reads the mouse, then the keys, so a
 * change becomes visible in the next frame. Mouse and keys share one selection index, which stays
 * within the options.
 */
#include "media/choice_menu.h"

#include <algorithm>

#include "core/global_consts.h"
#include "core/key_repeat.h"
#include "media/renderer.h"
#include "media/truncate.h"
#include "media/widget_drawing.h"
#include "platform/graphics/draw.h"
#include "platform/input.h"

namespace mx {

namespace {

constexpr int32_t MARK_COLOR = 12;  // palette index of the selection frame
constexpr int32_t BLINK_FRAMES = 60;

// Drops pending input on entry, so the key or click that opened the menu does not choose at once,
// and on exit, so the choosing one does not reach the caller.
void Forget() {
  ClearKeyHits();
  FlushMouse();
}

bool Repeated(int32_t key) { return KeyRepeatHit(key, KEY_REPEAT_DELAY, KEY_REPEAT_STEP); }

}  // namespace

int32_t ShowChoiceMenu(const std::string& title, const std::vector<std::string>& options) {
  Forget();
  // Nothing to choose: the arithmetic below would divide by a count of zero.
  if (!Renderer || options.empty()) return -1;
  TRenderer& r = *Renderer;
  const auto count = static_cast<int32_t>(options.size());
  int32_t w = TextWidth(title);
  for (const std::string& option : options) {
    w = std::max(w, TextWidth(option));
    w += 8 - w % 8;
  }
  const int32_t ih = TextHeight() + 4;
  // One row per option plus half a row above and below them. With ih = 20, y = 100 and three
  // options, H is 80 and the rows start at 110, 130 and 150.
  const int32_t W = w + 16, H = (count + 1) * ih;
  const int32_t x = Int((r.Width - W) / 2), y = Int((r.Height - H) / 2);
  const uint8_t shadow = GlobalConsts->WIN_TEXTSHADOW ? 1 : 0;

  int32_t selection = 0, blink = 0;
  int32_t lastX = 0, lastY = 0;
  for (;;) {
    r.Clear();
    r.DrawTitledWindow(title, static_cast<float>(x), static_cast<float>(y), static_cast<float>(W), static_cast<float>(H));
    {
      const TColorSaver colour;
      for (int32_t i = 0; i < count; ++i) {
        const float top = static_cast<float>(y) + static_cast<float>(ih) * (static_cast<float>(i) + 0.5f);
        if (i == selection) {
          r.SetColor16(MARK_COLOR);
          r.DrawHollowRect(static_cast<float>(x + 4), top, static_cast<float>(w + 8), static_cast<float>(ih),
                           blink > 30 ? 1 : 2);
        }
        r.SetColor16(GlobalConsts->WIN_TEXTCOLOR);
        r.DrawTxtRect(options[i], static_cast<float>(x), top, static_cast<float>(W), static_cast<float>(ih), 1, 1,
                      shadow);
      }
    }

    bool clicked = MouseHit(MOUSE_LEFT) > 0;
    const int32_t mouseX = r.GetMouseX(), mouseY = r.GetMouseY();
    // A resting pointer is ignored, otherwise it would undo each selection made with the keys.
    if (mouseX != lastX || mouseY != lastY || clicked) {
      const bool inside = x <= mouseX && mouseX < x + W && y <= mouseY && mouseY < y + H;
      // With rows from 110 and ih = 20, mouseY 135 gives 25 / 20 = 1. The half row below the last
      // option gives count, which the next test rejects together with its click.
      const int32_t index = inside ? (mouseY - (y + ih / 2)) / ih : -1;
      if (index < 0 || index >= count) {
        clicked = false;
      } else if (index != selection) {
        selection = index;
        blink = 0;
      }
    }

    if (Repeated(KEY_UP)) {
      // Adding count keeps the dividend from going negative: with three options, up from 0 gives
      // 2.
      selection = (count + selection - 1) % count;
      blink = 0;
    } else if (Repeated(KEY_DOWN)) {
      selection = (count + selection + 1) % count;
      blink = 0;
    } else if (KeyHit(KEY_ENTER) || clicked) {
      Forget();
      return selection;
    } else if (KeyHit(KEY_ESCAPE)) {
      Forget();
      return -1;
    }
    r.Refresh();
    blink = (blink + 1) % BLINK_FRAMES;
    lastX = mouseX;
    lastY = mouseY;
  }
}

}  // namespace mx
