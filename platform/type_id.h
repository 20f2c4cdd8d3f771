#pragma once
// Run-time type information: every registered class found by name (without regard to case) or
// by object, with its super and derived types, its fields and methods, and a factory.
//
// A class declares MX_TYPE(Class, Base) at the top of its body and writes its table, in
// declaration order, as the body of StaticType in its .cpp:
//
//   const TTypeId& TActor::StaticType() {
//     static const TTypeId& type = DefineType<TActor>()
//         .MX_FIELD(Action)
//         .Field("_seed", &TActor::_seed)
//         .MX_METHOD(SetVelocity);
//     return type;
//   }
//
// The library's Register...Types function calls StaticType of each class in declaration order;
// that order is the order of the derived types.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field.h"
#include "platform/method.h"

namespace mx {

class TTypeId {
public:
  using TFactory = Ref<TObject> (*)();

  TTypeId(const TTypeId&) = delete;
  TTypeId& operator=(const TTypeId&) = delete;

  static const TTypeId* ForName(std::string_view name);
  static const TTypeId* ForObject(const TObject* obj) { return obj ? &obj->Type() : nullptr; }

  const std::string& Name() const { return _Name; }
  const std::string& MetaData() const { return _MetaData; }
  const TTypeId* SuperType() const { return _Super; }
  // The types that directly extend this one, in the order they were registered.
  const std::vector<const TTypeId*>& DerivedTypes() const { return _Derived; }
  // True for the type itself and every type that derives from it.
  bool Extends(const TTypeId& other) const { return this == &other || _ExtendsBase(other); }

  // Null for abstract classes and classes without a default constructor.
  bool IsAbstract() const { return _Factory == nullptr; }
  Ref<TObject> NewObject() const { return _Factory ? _Factory() : nullptr; }

  // Fields of the class and its bases, base fields first, each class's in declaration order.
  // A field that repeats a base field's name is listed beside it; lookups find the newer one.
  const std::vector<const TField*>& Fields() const { return _Fields; }
  const TField* FindField(std::string_view name, bool matchCase = false) const;
  // Methods in slot order: inherited ones first; a method registered again by a derived class
  // (an override) takes its base's slot.
  const std::vector<const TMethod*>& Methods() const { return _Methods; }
  const TMethod* FindMethod(std::string_view name, bool matchCase = false) const;

private:
  template <class C>
  friend class TTypeBuilder;
  friend const TTypeId& TObject::StaticType();

  TTypeId(std::string name, const TTypeId* super, TFactory factory);
  bool _ExtendsBase(const TTypeId& other) const;
  static TTypeId& _Register(std::string name, const TTypeId* super, TFactory factory);
  void _AddField(std::unique_ptr<TField> field);
  void _AddMethod(std::unique_ptr<TMethod> method);

  std::string _Name;
  std::string _MetaData;
  const TTypeId* _Super;
  TFactory _Factory;
  std::vector<const TTypeId*> _Derived;
  std::vector<std::unique_ptr<TField>> _OwnFields;
  std::vector<std::unique_ptr<TMethod>> _OwnMethods;
  std::vector<const TField*> _Fields;
  std::vector<const TMethod*> _Methods;
};

// Writes one class's table; converts to the finished type.
template <class C>
class TTypeBuilder {
public:
  TTypeBuilder() : _Type(TTypeId::_Register(C::TypeName, &C::Super::StaticType(), _Factory())) {}

  TTypeBuilder& MetaData(std::string text) {
    _Type._MetaData = std::move(text);
    return *this;
  }

  // A member of the seven kinds, a Ref or WeakRef to an object, or a vector of those.
  template <class M, class D>
  TTypeBuilder& Field(std::string name, M D::*member) {
    static_assert(!std::is_same_v<M, bool>, "flags are uint8_t (kind Byte), never bool");
    static_assert(KnownType<M>, "a field of another type needs its type name: Field(name, member, type)");
    return _Field(std::move(name), member, TTypeTraits<M>::Get());
  }
  // Any other member ("other" fields): listed, copied by clones, neither saved nor set from text.
  template <class M, class D>
  TTypeBuilder& Field(std::string name, M D::*member, std::string typeName) {
    return _Field(std::move(name), member, TValueType{FieldKind::Other, nullptr, std::move(typeName), 0});
  }

  template <class F>
  TTypeBuilder& Method(std::string name, F fn) {
    static_assert(std::is_base_of_v<typename TMethodTraits<F>::Class, C>, "a method of this class or a base");
    _Type._AddMethod(std::make_unique<TMemberMethod<F>>(std::move(name), fn));
    return *this;
  }

  operator const TTypeId&() const { return _Type; }

private:
  static_assert(std::is_same_v<typename C::Self, C>, "declare MX_TYPE(Class, Base) in the class");
  static_assert(std::is_base_of_v<typename C::Super, C>);

  static TTypeId::TFactory _Factory() {
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
      return []() -> Ref<TObject> { return New<C>(); };
    else
      return nullptr;
  }

  template <class M, class D>
  TTypeBuilder& _Field(std::string name, M D::*member, TValueType type) {
    static_assert(std::is_base_of_v<D, C>, "a member of this class");
    M C::*own = member;
    _Type._AddField(std::make_unique<TMemberField<C, M>>(std::move(name), std::move(type), own));
    return *this;
  }

  TTypeId& _Type;
};

template <class C>
TTypeBuilder<C> DefineType() {
  return TTypeBuilder<C>();
}

// A field or method registered under its member's own name.
#define MX_FIELD(member) Field(#member, &Self::member)
#define MX_METHOD(member) Method(#member, &Self::member)

// The types of the platform library (the root object, the Lua classes, pictures and fonts).
void RegisterPlatformTypes();

}  // namespace mx
