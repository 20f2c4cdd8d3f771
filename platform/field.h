#pragma once
// Kinds and values of the type registry, and the fields of a type: read and written by name,
// as text or typed, by the actor factory, save games, cloning, scripts and the type inspector.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/object.h"

namespace mx {

// The seven basic kinds are the ones save games store; their names are written into the files.
// Byte = uint8_t, Short = uint16_t, Int = int32_t, Long = int64_t, String = Latin-1 std::string.
enum class FieldKind : uint8_t { Byte, Short, Int, Long, Float, Double, String, Object, Other };

// "Byte", "Short", "Int", "Long", "Float", "Double", "String", "Object", "Other".
const char* KindName(FieldKind kind);
constexpr bool IsBasicKind(FieldKind k) { return k <= FieldKind::String; }
constexpr bool IsIntegerKind(FieldKind k) { return k <= FieldKind::Long; }
constexpr bool IsRealKind(FieldKind k) { return k == FieldKind::Float || k == FieldKind::Double; }

// Toward zero; NaN gives 0 and values beyond the range give its ends.
inline int64_t TruncToLong(double v) {
  if (v != v) return 0;
  if (v >= 9223372036854775807.0) return INT64_MAX;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(v);
}
// Keeps the low bits that an integer kind holds (Byte and Short unsigned, Int signed).
int64_t WrapToKind(int64_t v, FieldKind kind);

// One value of any kind, as fields give it and methods take and return it. Kind Other holds
// nothing (no result, no argument).
struct TValue {
  FieldKind Kind = FieldKind::Other;
  int64_t Int = 0;        // Byte, Short, Int, Long
  double Real = 0;        // Float, Double
  std::string Text;       // String
  Ref<TObject> Object;    // Object (may be null)

  static TValue OfLong(int64_t v, FieldKind kind = FieldKind::Long) {
    TValue r;
    r.Kind = kind;
    r.Int = v;
    return r;
  }
  static TValue OfDouble(double v, FieldKind kind = FieldKind::Double) {
    TValue r;
    r.Kind = kind;
    r.Real = v;
    return r;
  }
  static TValue OfText(std::string v);
  static TValue OfObject(Ref<TObject> v);

  // Conversions between the kinds: numbers through the engine's text forms (FloatToText,
  // DoubleToText) and text-to-number readers; reals to integers toward zero.
  int64_t AsLong() const;
  double AsDouble() const;
  float AsFloat() const;
  std::string AsText() const;
};

// What a field, parameter or result holds, and the type name the inspector and save files show.
struct TValueType {
  FieldKind Kind = FieldKind::Other;
  // The declared class of an object or of array items; asked for only when needed, so two
  // classes may refer to each other in their tables.
  const TTypeId& (*Class)() = nullptr;
  std::string Name;  // when there is no class: "Int", "Void", "TImage", ...
  int ArrayDepth = 0;

  std::string TypeName() const;
  const TTypeId* ObjectType() const;
};

// Member types the registry understands by themselves; anything else needs a type name.
template <class T>
struct TTypeTraits {};
template <class T>
concept KnownType = requires { TTypeTraits<T>::Get(); };

inline TValueType BasicType(FieldKind kind) { return TValueType{kind, nullptr, KindName(kind), 0}; }
template <> struct TTypeTraits<uint8_t> { static TValueType Get() { return BasicType(FieldKind::Byte); } };
template <> struct TTypeTraits<uint16_t> { static TValueType Get() { return BasicType(FieldKind::Short); } };
template <> struct TTypeTraits<int32_t> { static TValueType Get() { return BasicType(FieldKind::Int); } };
template <> struct TTypeTraits<int64_t> { static TValueType Get() { return BasicType(FieldKind::Long); } };
template <> struct TTypeTraits<float> { static TValueType Get() { return BasicType(FieldKind::Float); } };
template <> struct TTypeTraits<double> { static TValueType Get() { return BasicType(FieldKind::Double); } };
template <> struct TTypeTraits<std::string> { static TValueType Get() { return BasicType(FieldKind::String); } };
template <class T>
struct TTypeTraits<Ref<T>> {
  static TValueType Get() { return TValueType{FieldKind::Object, &T::StaticType, "", 0}; }
};
template <class T>
struct TTypeTraits<WeakRef<T>> : TTypeTraits<Ref<T>> {};
template <KnownType T>
struct TTypeTraits<std::vector<T>> {
  static TValueType Get() {
    TValueType t = TTypeTraits<T>::Get();
    t.Kind = FieldKind::Other;
    ++t.ArrayDepth;
    return t;
  }
};

// A declared member of a type. Accessors take an object of the owner type or a derived one; on
// any other object, or a value the field cannot hold, they do nothing (setters return false).
class TField {
public:
  TField(std::string name, TValueType type) : _Name(std::move(name)), _Type(std::move(type)) {}
  virtual ~TField() = default;
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const std::string& Name() const { return _Name; }
  FieldKind Kind() const { return _Type.Kind; }
  const TValueType& ValueType() const { return _Type; }
  std::string TypeName() const { return _Type.TypeName(); }
  const TTypeId* ObjectType() const { return _Type.ObjectType(); }
  const TTypeId& Owner() const { return *_Owner; }

  TValue Get(const TObject& obj) const;
  int64_t GetLong(const TObject& obj) const;
  double GetDouble(const TObject& obj) const;
  std::string GetText(const TObject& obj) const;
  Ref<TObject> GetObject(const TObject& obj) const;

  // Numbers keep the width of the field's kind; reals go to integers toward zero; text is read
  // with the engine's text-to-number readers. An object must be of the declared class.
  bool Set(TObject& obj, const TValue& v) const;
  bool SetLong(TObject& obj, int64_t v) const;
  bool SetDouble(TObject& obj, double v) const;
  bool SetText(TObject& obj, std::string_view v) const;
  bool SetObject(TObject& obj, const Ref<TObject>& v) const;

  // The field's value from one object into another of the same type; objects and arrays are
  // shared, not duplicated.
  void Copy(const TObject& from, TObject& to) const;

protected:
  virtual int64_t _GetInt(const TObject&) const { return 0; }
  virtual double _GetReal(const TObject&) const { return 0; }
  virtual std::string _GetStr(const TObject&) const { return {}; }
  virtual Ref<TObject> _GetObj(const TObject&) const { return nullptr; }
  virtual void _SetInt(TObject&, int64_t) const {}
  virtual void _SetReal(TObject&, double) const {}
  virtual void _SetStr(TObject&, std::string_view) const {}
  virtual void _SetObj(TObject&, const Ref<TObject>&) const {}
  virtual void _Copy(const TObject& from, TObject& to) const = 0;

private:
  friend class TTypeId;
  bool _Fits(const TObject& obj) const;

  std::string _Name;
  TValueType _Type;
  const TTypeId* _Owner = nullptr;
};

template <class C, class M>
class TMemberField final : public TField {
public:
  TMemberField(std::string name, TValueType type, M C::*member)
      : TField(std::move(name), std::move(type)), _Member(member) {}

private:
  const M& _In(const TObject& o) const { return static_cast<const C&>(o).*_Member; }
  M& _In(TObject& o) const { return static_cast<C&>(o).*_Member; }

  int64_t _GetInt(const TObject& o) const override {
    if constexpr (std::is_integral_v<M>) return static_cast<int64_t>(_In(o));
    else return 0;
  }
  double _GetReal(const TObject& o) const override {
    if constexpr (std::is_floating_point_v<M>) return _In(o);
    else return 0;
  }
  std::string _GetStr(const TObject& o) const override {
    if constexpr (std::is_same_v<M, std::string>) return _In(o);
    else return {};
  }
  Ref<TObject> _GetObj(const TObject& o) const override {
    if constexpr (_IsRef) return Ref<TObject>(_In(o).Get());
    else if constexpr (_IsWeak) return Ref<TObject>(_In(o).Get());
    else return nullptr;
  }
  void _SetInt(TObject& o, int64_t v) const override {
    if constexpr (std::is_integral_v<M>) _In(o) = static_cast<M>(v);
  }
  void _SetReal(TObject& o, double v) const override {
    if constexpr (std::is_floating_point_v<M>) _In(o) = static_cast<M>(v);
  }
  void _SetStr(TObject& o, std::string_view v) const override {
    if constexpr (std::is_same_v<M, std::string>) _In(o).assign(v);
  }
  void _SetObj(TObject& o, const Ref<TObject>& v) const override {
    if constexpr (_IsRef || _IsWeak) {
      using T = std::remove_pointer_t<decltype(_In(o).Get())>;
      _In(o) = static_cast<T*>(v.Get());
    }
  }
  void _Copy(const TObject& from, TObject& to) const override {
    if constexpr (std::is_copy_assignable_v<M>) _In(to) = _In(from);
  }

  template <class X>
  struct _RefOf : std::false_type {};
  template <class X>
  struct _RefOf<Ref<X>> : std::true_type {};
  template <class X>
  struct _WeakOf : std::false_type {};
  template <class X>
  struct _WeakOf<WeakRef<X>> : std::true_type {};
  static constexpr bool _IsRef = _RefOf<M>::value;
  static constexpr bool _IsWeak = _WeakOf<M>::value;

  M C::*_Member;
};

}  // namespace mx
