#pragma once
// Methods of a type, called by name with arguments converted to the declared kinds. A method is
// bound through its member-function pointer, so calling a base's method runs the override.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/field.h"

namespace mx {

class TMethod;

// Where the arguments of a call come from: a list of values, or a script's stack. Each getter
// converts to the kind asked for; an argument that cannot be converted (or is missing, for the
// list) gives 0, "" or null, except where a reader throws std::invalid_argument.
class TArgs {
public:
  virtual ~TArgs() = default;
  virtual int64_t Long(size_t i) const = 0;
  virtual double Double(size_t i) const = 0;
  virtual float Float(size_t i) const = 0;
  virtual std::string Text(size_t i) const = 0;
  // The object when it is of the class; throws std::invalid_argument for any other.
  virtual TObject* Object(size_t i, const TTypeId& cls) const = 0;
};

// Arguments from a list of values; missing ones count as nothing.
class TValueArgs final : public TArgs {
public:
  TValueArgs(const TMethod& method, std::span<const TValue> values) : _Method(method), _Values(values) {}
  int64_t Long(size_t i) const override { return _At(i).AsLong(); }
  double Double(size_t i) const override { return _At(i).AsDouble(); }
  float Float(size_t i) const override { return _At(i).AsFloat(); }
  std::string Text(size_t i) const override { return _At(i).AsText(); }
  TObject* Object(size_t i, const TTypeId& cls) const override;

private:
  const TValue& _At(size_t i) const;
  const TMethod& _Method;
  std::span<const TValue> _Values;
};

// "bad argument #1 to 'Hit' (TActor expected, got TCamera)"; arguments count from 1.
std::string BadArgument(const TMethod& method, size_t i, std::string_view got);

// How a parameter or result type of a bound method is converted. Integers take the kind of their
// width; bool is an Int of 1 or 0, since scripts know only the seven kinds.
template <class P>
struct TParamTraits {
  using D = std::remove_cvref_t<P>;
  static_assert(std::is_arithmetic_v<D> || std::is_same_v<D, std::string> ||
                    std::is_same_v<D, std::string_view>,
                "a method parameter or result must be a number, a string, a Ref or a pointer to an object");

  static constexpr FieldKind Kind() {
    if constexpr (std::is_same_v<D, bool>) return FieldKind::Int;
    else if constexpr (std::is_integral_v<D>)
      return sizeof(D) == 1 ? FieldKind::Byte
             : sizeof(D) == 2 ? FieldKind::Short
             : sizeof(D) == 4 ? FieldKind::Int
                              : FieldKind::Long;
    else if constexpr (std::is_same_v<D, float>) return FieldKind::Float;
    else if constexpr (std::is_floating_point_v<D>) return FieldKind::Double;
    else return FieldKind::String;
  }
  static TValueType Type() { return BasicType(Kind()); }

  // Held for the duration of the call; converts to P.
  static auto From(const TArgs& args, size_t i) {
    if constexpr (std::is_same_v<D, bool>) return args.Long(i) != 0;
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(args.Long(i));
    else if constexpr (std::is_same_v<D, float>) return args.Float(i);
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(args.Double(i));
    else return args.Text(i);
  }
  static TValue ToValue(const D& r) {
    if constexpr (std::is_same_v<D, bool>) return TValue::OfLong(r ? 1 : 0, FieldKind::Int);
    else if constexpr (std::is_integral_v<D>) return TValue::OfLong(static_cast<int64_t>(r), Kind());
    else if constexpr (std::is_floating_point_v<D>) return TValue::OfDouble(r, Kind());
    else return TValue::OfText(std::string(r));
  }
};

template <class T>
struct TObjectParamTraits {
  static TValueType Type() { return TTypeTraits<Ref<T>>::Get(); }
  static T* From(const TArgs& args, size_t i) { return static_cast<T*>(args.Object(i, T::StaticType())); }
  static TValue ToValue(T* r) { return TValue::OfObject(Ref<TObject>(r)); }
};
template <class T>
struct TParamTraits<T*> : TObjectParamTraits<T> {};
template <class T>
struct TParamTraits<T* const> : TObjectParamTraits<T> {};
template <class T>
struct TParamTraits<Ref<T>> : TObjectParamTraits<T> {
  static Ref<T> From(const TArgs& args, size_t i) { return Ref<T>(TObjectParamTraits<T>::From(args, i)); }
  static TValue ToValue(const Ref<T>& r) { return TValue::OfObject(Ref<TObject>(r.Get())); }
};
template <class T>
struct TParamTraits<const Ref<T>&> : TParamTraits<Ref<T>> {};
template <class T>
struct TParamTraits<const Ref<T>> : TParamTraits<Ref<T>> {};

class TMethod {
public:
  TMethod(std::string name, TValueType result, std::vector<TValueType> params)
      : _Name(std::move(name)), _Result(std::move(result)), _Params(std::move(params)) {}
  virtual ~TMethod() = default;
  TMethod(const TMethod&) = delete;
  TMethod& operator=(const TMethod&) = delete;

  const std::string& Name() const { return _Name; }
  // Kind Other with the name "Void" when the method returns nothing.
  const TValueType& Result() const { return _Result; }
  const std::vector<TValueType>& Params() const { return _Params; }
  const TTypeId& Owner() const { return *_Owner; }

  // Missing arguments count as nothing (0, "", null) and extra ones are ignored. Throws
  // std::invalid_argument when self or an object argument is not of the declared class, and
  // whatever the method itself throws.
  TValue Invoke(TObject& self, std::span<const TValue> args) const { return Invoke(self, TValueArgs(*this, args)); }
  TValue Invoke(TObject& self, const TArgs& args) const;

protected:
  virtual TValue _Invoke(TObject& self, const TArgs& args) const = 0;

private:
  friend class TTypeId;

  std::string _Name;
  TValueType _Result;
  std::vector<TValueType> _Params;
  const TTypeId* _Owner = nullptr;
};

template <class F>
struct TMethodTraits;
template <class C, class R, class... A>
struct TMethodTraits<R (C::*)(A...)> {
  using Class = C;
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct TMethodTraits<R (C::*)(A...) const> : TMethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct TMethodTraits<R (C::*)(A...) noexcept> : TMethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct TMethodTraits<R (C::*)(A...) const noexcept> : TMethodTraits<R (C::*)(A...)> {};

template <class F>
class TMemberMethod final : public TMethod {
  using Traits = TMethodTraits<F>;
  using C = typename Traits::Class;
  using R = typename Traits::Result;
  static constexpr size_t N = std::tuple_size_v<typename Traits::Args>;
  template <size_t I>
  using Arg = TParamTraits<std::tuple_element_t<I, typename Traits::Args>>;

public:
  TMemberMethod(std::string name, F fn) : TMethod(std::move(name), _ResultType(), _ParamTypes()), _Fn(fn) {}

private:
  static TValueType _ResultType() {
    if constexpr (std::is_void_v<R>) return TValueType{FieldKind::Other, nullptr, "Void", 0};
    else return TParamTraits<R>::Type();
  }
  static std::vector<TValueType> _ParamTypes() {
    return [&]<size_t... I>(std::index_sequence<I...>) {
      return std::vector<TValueType>{Arg<I>::Type()...};
    }(std::make_index_sequence<N>{});
  }

  TValue _Invoke(TObject& self, const TArgs& args) const override {
    C& obj = static_cast<C&>(self);
    return [&]<size_t... I>(std::index_sequence<I...>) {
      // The converted arguments live in a tuple, so text passed by reference outlives the call.
      // Braces convert them left to right, so the first bad argument is the one reported.
      std::tuple<decltype(Arg<I>::From(args, I))...> held{Arg<I>::From(args, I)...};
      if constexpr (std::is_void_v<R>) {
        (obj.*_Fn)(std::get<I>(held)...);
        return TValue{};
      } else {
        return TParamTraits<R>::ToValue((obj.*_Fn)(std::get<I>(held)...));
      }
    }(std::make_index_sequence<N>{});
  }

  F _Fn;
};

}  // namespace mx
