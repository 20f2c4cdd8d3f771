/*
 * Converts values between the field kinds and moves them in and out of object members. The
 * accessors of TField first check the object against the owner type, then branch on the field's
 * kind and call the matching typed hook, such as _GetInt or _SetReal, which the derived field
 * class supplies. Set branches on the kind of the value instead and hands over to SetLong,
 * SetDouble, SetText or SetObject. A mismatch shows up as zero, empty, null or false, not as an
 * error.
 */
#include "platform/field.h"

#include "platform/text.h"
#include "platform/type_id.h"

namespace mx {

const char* KindName(FieldKind kind) {
  // Indexed by the enum's value, so the order must follow FieldKind.
  static const char* const names[] = {"Byte", "Short", "Int", "Long", "Float", "Double", "String", "Object", "Other"};
  return names[static_cast<int>(kind)];
}

int64_t WrapToKind(int64_t v, FieldKind kind) {
  // 300 becomes 44 as a Byte; -1 becomes 255 as a Byte and 65535 as a Short, but stays -1 as an
  // Int.
  switch (kind) {
    case FieldKind::Byte: return static_cast<uint8_t>(v);
    case FieldKind::Short: return static_cast<uint16_t>(v);
    case FieldKind::Int: return static_cast<int32_t>(v);
    default: return v;
  }
}

TValue TValue::OfText(std::string v) {
  TValue r;
  r.Kind = FieldKind::String;
  r.Text = std::move(v);
  return r;
}

TValue TValue::OfObject(Ref<TObject> v) {
  TValue r;
  r.Kind = FieldKind::Object;
  r.Object = std::move(v);
  return r;
}

int64_t TValue::AsLong() const {
  if (IsIntegerKind(Kind)) return Int;
  if (IsRealKind(Kind)) return TruncToLong(Real);
  if (Kind == FieldKind::String) return TextToLong(Text);
  return 0;
}

double TValue::AsDouble() const {
  if (IsIntegerKind(Kind)) return static_cast<double>(Int);
  if (IsRealKind(Kind)) return Real;
  if (Kind == FieldKind::String) return TextToDouble(Text);
  return 0;
}

float TValue::AsFloat() const {
  // Text and integers go to float in one step, since a detour through double could round twice.
  if (Kind == FieldKind::String) return TextToFloat(Text);
  if (IsIntegerKind(Kind)) return static_cast<float>(Int);
  return static_cast<float>(AsDouble());
}

std::string TValue::AsText() const {
  if (IsIntegerKind(Kind)) return IntToText(Int);
  // Real holds a float widened to double; narrowing it back picks the float text form.
  if (Kind == FieldKind::Float) return FloatToText(static_cast<float>(Real));
  if (Kind == FieldKind::Double) return DoubleToText(Real);
  if (Kind == FieldKind::String) return Text;
  return {};
}

std::string TValueType::TypeName() const {
  // The class, when there is one, wins over Name. "Int" with a depth of 2 gives "Int[][]".
  std::string name = Class ? Class().Name() : Name;
  for (int i = 0; i < ArrayDepth; ++i) name += "[]";
  return name;
}

// Null for an array of objects too, because its kind is Other even though Class is set.
const TTypeId* TValueType::ObjectType() const { return Kind == FieldKind::Object && Class ? &Class() : nullptr; }

// The member field casts objects without a check of its own, so this test must come before every
// hook call. It needs _Owner to be set.
bool TField::_Fits(const TObject& obj) const { return obj.Type().Extends(*_Owner); }

TValue TField::Get(const TObject& obj) const {
  if (!_Fits(obj)) return {};
  FieldKind k = Kind();
  if (IsIntegerKind(k)) return TValue::OfLong(_GetInt(obj), k);
  if (IsRealKind(k)) return TValue::OfDouble(_GetReal(obj), k);
  if (k == FieldKind::String) return TValue::OfText(_GetStr(obj));
  if (k == FieldKind::Object) return TValue::OfObject(_GetObj(obj));
  return {};
}

int64_t TField::GetLong(const TObject& obj) const {
  if (!_Fits(obj)) return 0;
  FieldKind k = Kind();
  if (IsIntegerKind(k)) return _GetInt(obj);
  if (IsRealKind(k)) return TruncToLong(_GetReal(obj));
  if (k == FieldKind::String) return TextToLong(_GetStr(obj));
  return 0;
}

double TField::GetDouble(const TObject& obj) const {
  if (!_Fits(obj)) return 0;
  FieldKind k = Kind();
  if (IsIntegerKind(k)) return static_cast<double>(_GetInt(obj));
  if (IsRealKind(k)) return _GetReal(obj);
  if (k == FieldKind::String) return TextToDouble(_GetStr(obj));
  return 0;
}

// A mismatched object makes Get return kind Other, whose text is empty.
std::string TField::GetText(const TObject& obj) const { return Get(obj).AsText(); }

Ref<TObject> TField::GetObject(const TObject& obj) const {
  return Kind() == FieldKind::Object && _Fits(obj) ? _GetObj(obj) : nullptr;
}

bool TField::Set(TObject& obj, const TValue& v) const {
  if (IsIntegerKind(v.Kind)) return SetLong(obj, v.Int);
  // SetDouble would format the widened double, and 0.1f widened is about 0.100000001, so a float
  // is turned to text here.
  if (v.Kind == FieldKind::Float && Kind() == FieldKind::String) return SetText(obj, FloatToText(static_cast<float>(v.Real)));
  if (IsRealKind(v.Kind)) return SetDouble(obj, v.Real);
  if (v.Kind == FieldKind::String) return SetText(obj, v.Text);
  if (v.Kind == FieldKind::Object) return SetObject(obj, v.Object);
  return false;
}

bool TField::SetLong(TObject& obj, int64_t v) const {
  if (!_Fits(obj)) return false;
  FieldKind k = Kind();
  // The hook casts to the member's type, so 300 put into a uint8_t member is stored as 44.
  if (IsIntegerKind(k)) _SetInt(obj, v);
  else if (IsRealKind(k)) _SetReal(obj, static_cast<double>(v));
  else if (k == FieldKind::String) _SetStr(obj, IntToText(v));
  else return false;
  return true;
}

bool TField::SetDouble(TObject& obj, double v) const {
  if (!_Fits(obj)) return false;
  FieldKind k = Kind();
  if (IsIntegerKind(k)) _SetInt(obj, TruncToLong(v));
  else if (IsRealKind(k)) _SetReal(obj, v);
  else if (k == FieldKind::String) _SetStr(obj, DoubleToText(v));
  else return false;
  return true;
}

bool TField::SetText(TObject& obj, std::string_view v) const {
  if (!_Fits(obj)) return false;
  switch (Kind()) {
    case FieldKind::Byte:
    case FieldKind::Short:
    // These three kinds share the Int reader; the cast in the hook then narrows the number to the
    // member's width.
    case FieldKind::Int: _SetInt(obj, TextToInt(v)); break;
    case FieldKind::Long: _SetInt(obj, TextToLong(v)); break;
    // Straight from the text, so a float is not rounded twice.
    case FieldKind::Float: _SetReal(obj, TextToFloat(v)); break;
    case FieldKind::Double: _SetReal(obj, TextToDouble(v)); break;
    case FieldKind::String: _SetStr(obj, v); break;
    default: return false;
  }
  return true;
}

bool TField::SetObject(TObject& obj, const Ref<TObject>& v) const {
  if (Kind() != FieldKind::Object || !_Fits(obj)) return false;
  // Null passes and clears the reference. Other objects must match the declared class, because
  // _SetObj casts the pointer unchecked.
  if (v && !v->Type().Extends(*ObjectType())) return false;
  _SetObj(obj, v);
  return true;
}

void TField::Copy(const TObject& from, TObject& to) const {
  if (_Fits(from) && _Fits(to)) _Copy(from, to);
}

}  // namespace mx
