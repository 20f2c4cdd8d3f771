#pragma once
// A push button drawn as a bevel; Focus shows it pressed until the next key.
#include <cstdint>
#include <string>

#include "platform/object.h"

namespace mx {

class TButton : public TObject {
  MX_TYPE(TButton, TObject)

public:
  std::string Caption;
  int32_t X = 0, Y = 0, W = 0, H = 0;

  static Ref<TButton> Create(const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h);
  void Draw(bool pressed);
  // The code of the key that was hit; 0 when the program is asked to end meanwhile.
  int32_t Focus();
};

}  // namespace mx
