#pragma once
// Root of every program class: an intrusive reference count shared by Ref<T>.
#include <cstdint>
#include <utility>

namespace mx {

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) : _RefCount(0) {}
  TObject& operator=(const TObject&) { return *this; }
  virtual ~TObject() = default;

  void Retain() const { ++_RefCount; }
  void Release() const {
    if (--_RefCount == 0) delete this;
  }
  int RefCount() const { return _RefCount; }

private:
  mutable int _RefCount = 0;
};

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

}  // namespace mx
