/*
 * Writes objects as self-describing records and reads them back by looking up class and field
 * names in the runtime type tables. A record is the class name, a field count, then name, type
 * name and value for each field. A list is an object count, then for each object its record, a
 * link count and the links as field name and serial number. One TRecordReader serves a whole list,
 * so its broken state stops the nested loops. Links are set in a second step, since an object may
 * point to one that comes later in the stream.
 */
#include "world/serialization.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/log.h"
#include "platform/type_id.h"
#include "world/level_object.h"

namespace mx {

namespace {

constexpr char Q = '"';
constexpr const char* NOTHING_READ = "NOTHING (no data was read - this may cause the game to crash!)";

// Maps a stored type name back to its kind through KindName, which also supplies the names the
// writer stores; nothing for a name that is no basic kind.
std::optional<FieldKind> BasicKindNamed(std::string_view name) {
  for (FieldKind k : {FieldKind::Byte, FieldKind::Short, FieldKind::Int, FieldKind::Long, FieldKind::Float,
                      FieldKind::Double, FieldKind::String})
    if (name == KindName(k)) return k;
  return std::nullopt;
}

// Only object fields whose class extends TLevelObject count as links; WriteLevelObjects passes
// over the other object fields.
bool IsLevelObjectField(const TField& field) {
  const TTypeId* type = field.ObjectType();
  return type && type->Extends(TLevelObject::StaticType());
}

// The widths must match those in TRecordReader::Value, since a record stores no sizes: a Short
// takes 2 bytes, a Long 8.
void WriteValue(TStream& stream, const TValue& v) {
  switch (v.Kind) {
    case FieldKind::Byte: stream.WriteByte(static_cast<uint8_t>(v.Int)); break;
    case FieldKind::Short: stream.WriteShort(static_cast<uint16_t>(v.Int)); break;
    case FieldKind::Int: stream.WriteInt(static_cast<int32_t>(v.Int)); break;
    case FieldKind::Long: stream.WriteLong(v.Int); break;
    case FieldKind::Float: stream.WriteFloat(static_cast<float>(v.Real)); break;
    case FieldKind::Double: stream.WriteDouble(v.Real); break;
    case FieldKind::String: stream.WriteLenString(v.Text); break;
    default: break;
  }
}

// Reads records from untrusted bytes: every value is checked against the bytes left, and once
// the stream runs short the reader stays broken, so nothing half-read is used.
class TRecordReader {
public:
  explicit TRecordReader(TStream& stream) : _S(stream) {}

  bool Broken() const { return _Broken; }

  // Also fails when an earlier read has broken the reader, so calls can be chained and tested
  // together.
  bool Text(std::string& out) {
    if (_Broken || !_S.ReadLenString(out)) _Broken = true;
    return !_Broken;
  }

  std::optional<int32_t> Int() {
    if (!_Need(4)) return std::nullopt;
    return _S.ReadInt();
  }

  std::optional<TValue> Value(FieldKind kind) {
    switch (kind) {
      case FieldKind::Byte: return _Need(1) ? std::optional(TValue::OfLong(_S.ReadByte(), kind)) : std::nullopt;
      case FieldKind::Short: return _Need(2) ? std::optional(TValue::OfLong(_S.ReadShort(), kind)) : std::nullopt;
      case FieldKind::Int: return _Need(4) ? std::optional(TValue::OfLong(_S.ReadInt(), kind)) : std::nullopt;
      case FieldKind::Long: return _Need(8) ? std::optional(TValue::OfLong(_S.ReadLong(), kind)) : std::nullopt;
      case FieldKind::Float: return _Need(4) ? std::optional(TValue::OfDouble(_S.ReadFloat(), kind)) : std::nullopt;
      case FieldKind::Double: return _Need(8) ? std::optional(TValue::OfDouble(_S.ReadDouble(), kind)) : std::nullopt;
      case FieldKind::String: {
        std::string text;
        return Text(text) ? std::optional(TValue::OfText(std::move(text))) : std::nullopt;
      }
      default: return std::nullopt;
    }
  }

  Ref<TObject> Object();

private:
  bool _Need(int64_t n) {
    // With 3 bytes left, a request for 4 breaks the reader before anything is taken from the
    // stream.
    if (!_Broken && _S.BytesLeft() < n) _Broken = true;
    return !_Broken;
  }
  void _Field(TObject* object, const std::string& className);

  TStream& _S;
  bool _Broken = false;
};

// Reads the name, type name and value of one field even when object is null or has no such field,
// because the next field starts right after the value.
void TRecordReader::_Field(TObject* object, const std::string& className) {
  std::string name, storedType;
  if (!Text(name) || !Text(storedType)) return;
  const TField* field = object ? object->Type().FindField(name) : nullptr;
  const std::optional<FieldKind> kind = BasicKindNamed(storedType);

  if (field && field->TypeName() == storedType) {
    // The names agree, but the type is no basic kind, so the size of its value is unknown and the
    // stream stays where it is.
    if (!kind) {
      LogLine("WARNING: reading unhandled Type " + (Q + storedType + Q) + " for Field " + (Q + name + Q) +
              " in Type " + (Q + className + Q));
      LogLine(" -> NO DATA READ!");
      return;
    }
    if (const std::optional<TValue> v = Value(*kind)) field->Set(*object, *v);
    return;
  }

  // The field is gone or has another type now: the value is read by its stored type and passed on
  // as text, so a stored integer can still reach a field that has become a string.
  std::optional<TValue> v;
  // A known type that yields no value means the stream ran short. An unknown type leaves v empty,
  // and the stream does not move.
  if (kind && !(v = Value(*kind))) return;
  const std::string text = v ? v->AsText() : NOTHING_READ;
  if (field) {
    LogLine("WARNING: reading " + (Q + storedType + Q) + " value for Field " + (Q + name + ":" + field->TypeName() + Q) +
            " in Type " + (Q + className + Q));
    // A value that was never read must not overwrite the constructor's.
    if (v) field->SetText(*object, text);
    return;
  }
  LogLine("WARNING: reading unknown Field " + (Q + name + ":" + storedType + Q) + " for Type " + (Q + className + Q));
  LogLine("Value: " + text);
}

Ref<TObject> TRecordReader::Object() {
  std::string className;
  // An empty class name ends the record here, before a field count is read.
  if (!Text(className) || className.empty()) return nullptr;
  const TTypeId* type = TTypeId::ForName(className);
  Ref<TObject> object = type ? type->NewObject() : nullptr;
  if (!object) LogLine("WARNING: reading unknown Type " + (Q + className + Q));

  // The loop also runs without an object, which brings the stream to the end of the record; a
  // negative count runs it zero times.
  const std::optional<int32_t> count = Int();
  for (int32_t i = 0; count && i < *count && !_Broken; ++i) _Field(object.Get(), className);
  // A broken reader drops the object, even if some of its fields were already set.
  if (!_Broken) return object;
  LogLine("WARNING: the stream ends inside Type " + (Q + className + Q));
  return nullptr;
}

// A link read with a list, set once every object of the list is there.
struct TReference {
  // May be null: the links of an object whose class is unknown are read to get past them, then
  // skipped when links are set.
  Ref<TObject> ReferringObject;
  std::string FieldName;
  int32_t ReferredSerialNumber = 0;
};

}  // namespace

void WriteSerializedObject(TStream* stream, const TObject* object) {
  if (!stream || !object) return;
  const TTypeId& type = object->Type();
  // Collected before writing, because the count stands ahead of the fields.
  std::vector<const TField*> stored;
  for (const TField* field : type.Fields())
    if (IsBasicKind(field->Kind())) stored.push_back(field);

  stream->WriteLenString(type.Name());
  stream->WriteInt(static_cast<int32_t>(stored.size()));
  for (const TField* field : stored) {
    stream->WriteLenString(field->Name());
    stream->WriteLenString(KindName(field->Kind()));
    WriteValue(*stream, field->Get(*object));
  }
}

Ref<TObject> ReadSerializedObject(TStream& stream) { return TRecordReader(stream).Object(); }

void WriteLevelObjects(TStream& stream, TObjectList& list) {
  std::vector<TLevelObject*> objects;
  list.ForEach([&](TLevelObject& o) { objects.push_back(&o); });
  // Numbers are given to the whole list before the first record is written, so a link to a later
  // object already finds its final number; numbers from an earlier save are overwritten.
  for (size_t i = 0; i < objects.size(); ++i) objects[i]->SerialNumber = static_cast<int32_t>(i + 1);
  // A link to an object outside the list is written as 0, which names no object: the number
  // that object carries may belong to another object of this list.
  const std::unordered_set<const TObject*> inList(objects.begin(), objects.end());

  stream.WriteInt(static_cast<int32_t>(objects.size()));
  for (const TLevelObject* object : objects) {
    WriteSerializedObject(&stream, object);
    // Gathered first, as the link count is written ahead of the links. Null links are left out, so
    // on reading those fields keep what the constructor gave them.
    std::vector<std::pair<const TField*, int32_t>> links;
    for (const TField* field : object->Type().Fields()) {
      if (!IsLevelObjectField(*field)) continue;
      const Ref<TObject> target = field->GetObject(*object);
      if (!target) continue;
      links.emplace_back(field, inList.contains(target.Get()) ? static_cast<TLevelObject&>(*target).SerialNumber : 0);
    }
    stream.WriteInt(static_cast<int32_t>(links.size()));
    for (const auto& [field, serial] : links) {
      stream.WriteLenString(field->Name());
      stream.WriteInt(serial);
    }
  }
}

Ref<TObjectList> ReadLevelObjects(TStream& stream) {
  Ref<TObjectList> list = New<TObjectList>();
  std::vector<Ref<TLevelObject>> objects;  // the list's objects, for their serial numbers
  std::vector<TReference> references;
  TRecordReader reader(stream);

  const std::optional<int32_t> count = reader.Int();
  for (int32_t i = 0; count && i < *count && !reader.Broken(); ++i) {
    const Ref<TObject> object = reader.Object();
    const std::optional<int32_t> links = reader.Int();
    for (int32_t k = 0; links && k < *links; ++k) {
      TReference ref{object, {}, 0};
      // A failed read leaves the reader broken, so leaving this loop ends the outer one too.
      if (!reader.Text(ref.FieldName)) break;
      const std::optional<int32_t> serial = reader.Int();
      if (!serial) break;
      ref.ReferredSerialNumber = *serial;
      references.push_back(std::move(ref));
    }
    // An object whose entry the stream cuts short is left out with the rest.
    if (reader.Broken() || !object || !object->Type().Extends(TLevelObject::StaticType())) continue;
    // The cast relies on the Extends test above.
    objects.emplace_back(static_cast<TLevelObject*>(object.Get()));
    list->Append(objects.back());
  }

  // The first object of a number wins; the map is only looked up, never walked.
  std::unordered_map<int32_t, TLevelObject*> bySerial;
  // The raw pointers stay valid because objects holds a reference to each until the function
  // returns.
  for (const Ref<TLevelObject>& o : objects) bySerial.emplace(o->SerialNumber, o.Get());
  for (const TReference& ref : references) {
    const auto target = bySerial.find(ref.ReferredSerialNumber);
    // A number that no object carries, such as the 0 written for an outside target, leaves the
    // field untouched.
    if (!ref.ReferringObject || target == bySerial.end()) continue;
    if (const TField* field = ref.ReferringObject->Type().FindField(ref.FieldName))
      field->SetObject(*ref.ReferringObject, Ref<TObject>(target->second));
  }
  return list;
}

}  // namespace mx
