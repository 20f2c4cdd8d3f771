#pragma once
// Root of every program class: an intrusive reference count shared by Ref<T>, a weak link for
// handles that must not keep an object alive, and the object's run-time type.
#include <cstdint>
#include <utility>

namespace mx {

class TTypeId;
class TObject;

// Shared by the WeakRefs of one object; Target becomes null when the object goes.
struct TWeakLink {
  TObject* Target;
  int Count;
};

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) {}
  TObject& operator=(const TObject&) { return *this; }
  virtual ~TObject() { _DetachWeak(); }

  // The type table of the object's class (type_id.h); classes declare it with MX_TYPE.
  static const TTypeId& StaticType();
  virtual const TTypeId& Type() const;

  void Retain() const { ++_RefCount; }
  void Release() const {
    if (--_RefCount != 0) return;
    _DetachWeak();  // no weak handle may revive an object that is being destroyed
    delete this;
  }
  int RefCount() const { return _RefCount; }

private:
  template <class T>
  friend class WeakRef;

  TWeakLink* _WeakLink() const {
    if (!_Weak) _Weak = new TWeakLink{const_cast<TObject*>(this), 1};
    return _Weak;
  }
  void _DetachWeak() const {
    if (!_Weak) return;
    _Weak->Target = nullptr;
    if (--_Weak->Count == 0) delete _Weak;
    _Weak = nullptr;
  }

  mutable int _RefCount = 0;
  mutable TWeakLink* _Weak = nullptr;
};

// Declares a registered class's type at the top of its body. The table itself is written in the
// class's .cpp as the body of StaticType (see type_id.h).
#define MX_TYPE(Class, Base)                          \
public:                                               \
  using Self = Class;                                 \
  using Super = Base;                                 \
  static constexpr const char* TypeName = #Class;     \
  static const ::mx::TTypeId& StaticType();           \
  const ::mx::TTypeId& Type() const override { return StaticType(); }

// Owning pointer: the object lives while at least one Ref holds it.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : _p(p) { if (_p) _p->Retain(); }
  Ref(const Ref& o) : Ref(o._p) {}
  Ref(Ref&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}
  ~Ref() { if (_p) _p->Release(); }

  Ref& operator=(Ref o) noexcept {
    std::swap(_p, o._p);
    return *this;
  }

  T* Get() const { return _p; }
  T* operator->() const { return _p; }
  T& operator*() const { return *_p; }
  explicit operator bool() const { return _p != nullptr; }
  bool operator==(const Ref& o) const { return _p == o._p; }
  bool operator==(std::nullptr_t) const { return _p == nullptr; }

private:
  T* _p = nullptr;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

template <class T, class U>
Ref<T> RefCast(const Ref<U>& o) {
  return Ref<T>(dynamic_cast<T*>(o.Get()));
}

// A handle that does not own: it reads as null once its object is destroyed. Back-links (an
// object to its list, map or camera) use it, so a removed object never leaves a dangling pointer.
template <class T>
class WeakRef {
public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* p) : _Link(p ? static_cast<const TObject*>(p)->_WeakLink() : nullptr) { _Hold(); }
  WeakRef(const Ref<T>& r) : WeakRef(r.Get()) {}
  WeakRef(const WeakRef& o) : _Link(o._Link) { _Hold(); }
  WeakRef(WeakRef&& o) noexcept : _Link(std::exchange(o._Link, nullptr)) {}
  ~WeakRef() { _Drop(); }

  WeakRef& operator=(WeakRef o) noexcept {
    std::swap(_Link, o._Link);
    return *this;
  }

  T* Get() const { return _Link && _Link->Target ? static_cast<T*>(_Link->Target) : nullptr; }
  Ref<T> Lock() const { return Ref<T>(Get()); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

private:
  void _Hold() { if (_Link) ++_Link->Count; }
  void _Drop() {
    if (_Link && --_Link->Count == 0) delete _Link;
    _Link = nullptr;
  }

  TWeakLink* _Link = nullptr;
};

}  // namespace mx
