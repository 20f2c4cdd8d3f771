/*
 * Keeps one process-wide table of class descriptions and answers questions about names,
 * inheritance and members from it. A class registers itself inside a function-local static, and
 * asking for its base's type first puts the base in the table before it. The new type copies its
 * base's field and method lists once, so a member added to the base later does not reach it.
 * Object and Invoke walk the same super chain before they hand out an argument or make a call.
 */
#include "platform/type_id.h"

#include <algorithm>
#include <unordered_map>

#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

struct TTypeRegistry {
  std::vector<std::unique_ptr<TTypeId>> Types;
  std::unordered_map<std::string, const TTypeId*> ByName;  // upper-case names; only looked up
};

// Types live until the process ends: objects destroyed at exit may still ask for theirs.
TTypeRegistry& Registry() {
  static TTypeRegistry& registry = *new TTypeRegistry;
  return registry;
}

template <class T>
const T* FindByName(const std::vector<const T*>& list, std::string_view name, bool matchCase) {
  // Newest first, so a derived class's member wins over a base member of the same name.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (matchCase ? (*it)->Name() == name : SameText((*it)->Name(), name)) return *it;
  return nullptr;
}

}  // namespace

const TTypeId& TObject::StaticType() {
  static const TTypeId& type = TTypeId::_Register("TObject", nullptr, []() { return New<TObject>(); });
  return type;
}

const TTypeId& TObject::Type() const { return StaticType(); }

TTypeId::TTypeId(std::string name, const TTypeId* super, TFactory factory)
    : _Name(std::move(name)), _Super(super), _Factory(factory) {
  if (_Super) {
    _Fields = _Super->_Fields;
    _Methods = _Super->_Methods;
  }
}

TTypeId& TTypeId::_Register(std::string name, const TTypeId* super, TFactory factory) {
  TTypeRegistry& r = Registry();
  // The vector owns each type through a pointer, so its growth never moves a type and references
  // to it stay valid.
  auto& type = r.Types.emplace_back(std::unique_ptr<TTypeId>(new TTypeId(std::move(name), super, factory)));
  // On a duplicate name emplace keeps the older entry: ForName goes on finding the first type,
  // while the second is still owned and linked to its base.
  if (!r.ByName.emplace(Upper(type->_Name), type.get()).second)
    StdErr("Type name registered twice: " + type->_Name + "\n");
  if (super) const_cast<TTypeId*>(super)->_Derived.push_back(type.get());
  return *type;
}

const TTypeId* TTypeId::ForName(std::string_view name) {
  const auto& byName = Registry().ByName;
  auto it = byName.find(Upper(name));
  return it == byName.end() ? nullptr : it->second;
}

bool TTypeId::_ExtendsBase(const TTypeId& other) const {
  for (const TTypeId* t = _Super; t; t = t->_Super)
    if (t == &other) return true;
  return false;
}

const TField* TTypeId::FindField(std::string_view name, bool matchCase) const {
  return FindByName(_Fields, name, matchCase);
}

const TMethod* TTypeId::FindMethod(std::string_view name, bool matchCase) const {
  return FindByName(_Methods, name, matchCase);
}

void TTypeId::_AddField(std::unique_ptr<TField> field) {
  field->_Owner = this;
  // The raw pointer must be taken before the move on the next line empties the parameter.
  _Fields.push_back(field.get());
  _OwnFields.push_back(std::move(field));
}

void TTypeId::_AddMethod(std::unique_ptr<TMethod> method) {
  method->_Owner = this;
  // An override takes over the inherited slot: with A and B inherited, registering "b" gives A, b
  // and not three entries.
  auto slot = std::find_if(_Methods.begin(), _Methods.end(),
                           [&](const TMethod* m) { return SameText(m->Name(), method->Name()); });
  if (slot != _Methods.end()) *slot = method.get();
  else _Methods.push_back(method.get());
  _OwnMethods.push_back(std::move(method));
}

const TValue& TValueArgs::_At(size_t i) const {
  static const TValue none;
  return i < _Values.size() ? _Values[i] : none;
}

TObject* TValueArgs::Object(size_t i, const TTypeId& cls) const {
  const Ref<TObject>& obj = _At(i).Object;
  // A null object passes unchecked and is returned as null.
  if (obj && !obj->Type().Extends(cls)) throw std::invalid_argument(BadArgument(_Method, i, obj->Type().Name()));
  return obj.Get();
}

std::string BadArgument(const TMethod& method, size_t i, std::string_view got) {
  std::string expected = i < method.Params().size() ? method.Params()[i].TypeName() : "no argument";
  // Arguments are indexed from 0 but reported from 1.
  return "bad argument #" + std::to_string(i + 1) + " to '" + method.Name() + "' (" + expected + " expected, got " +
         std::string(got) + ")";
}

TValue TMethod::Invoke(TObject& self, const TArgs& args) const {
  // The owner is the class that registered the method, so an override demands an object of the
  // overriding class.
  if (!self.Type().Extends(*_Owner))
    throw std::invalid_argument("calling '" + _Name + "' on bad self (" + _Owner->Name() + " expected, got " +
                                self.Type().Name() + ")");
  return _Invoke(self, args);
}

}  // namespace mx
