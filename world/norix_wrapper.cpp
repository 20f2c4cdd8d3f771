/*
 * Gives scripts a few small helpers for input, null tests, text and type names. The object holds
 * no state of its own: each method works on its arguments or on the global input handler.
 */
#include "world/norix_wrapper.h"

#include <stdexcept>

#include "core/input_handler.h"
#include "platform/text.h"

namespace mx {

const TTypeId& TNorixWrapper::StaticType() {
  static const TTypeId& type = DefineType<TNorixWrapper>()
                                   .MX_METHOD(GotInput)
                                   .MX_METHOD(IsNull)
                                   .MX_METHOD(Concat)
                                   .MX_METHOD(StrToInt)
                                   .MX_METHOD(GetTypeName);
  return type;
}

int32_t TNorixWrapper::GotInput() {
  // Thrown rather than answered: a script asking before start-up made the handler has a bug.
  if (!InputHandler) throw std::runtime_error("GotInput: the input handler has not been started");
  // The answer is a number, and Lua takes 0 as true, so a script has to compare it with 0.
  return InputHandler->GotAnyInput() ? 1 : 0;
}

// Like GotInput this gives 1 or 0, not a boolean.
int32_t TNorixWrapper::IsNull(TObject* obj) { return obj ? 0 : 1; }

std::string TNorixWrapper::Concat(const std::string& a, const std::string& b) { return a + b; }

int32_t TNorixWrapper::StrToInt(const std::string& text) { return TextToInt(text); }

// A null object is answered with an empty text, so a script need not call IsNull first.
std::string TNorixWrapper::GetTypeName(TObject* obj) { return obj ? obj->Type().Name() : std::string(); }

}  // namespace mx
