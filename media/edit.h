#pragma once
// A one-line edit field. It draws where the caller asks and edits only inside EditText,
// which takes the keyboard until Enter, Tab or Escape.
#include <cstdint>
#include <string>

#include "platform/object.h"

namespace mx {

class TEdit : public TObject {
  MX_TYPE(TEdit, TObject)

public:
  std::string Text;
  int32_t TextColor = 0;  // 0xRRGGBB of the text, the border and the cursor
  int32_t BackColor = 0;  // 0xRRGGBB; negative: no background
  int32_t X = 0, Y = 0, W = 0, H = 0;
  int32_t Filter = 0;  // non-zero: digits only
  uint8_t DrawBorder = 0;

  static Ref<TEdit> Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t textColor, int32_t backColor);
  // A negative offset scrolls the text to the left.
  void Draw(int32_t offset);
  // 13 when Enter or Tab ended it, 27 for Escape, which puts back the text on entry.
  int32_t EditText();
};

}  // namespace mx
