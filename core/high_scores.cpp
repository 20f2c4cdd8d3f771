/*
 * Keeps a sorted score table and stores it, together with the unlock data, in one big-endian file.
 * Insert holds the table in descending order, and IsHighScore depends on that order because it
 * looks at the last row alone. LoadFromFile and SaveToFile must agree on the layout: eight rows, a
 * sum over the scores, then three counted parts. Loading replaces the table as a whole or falls
 * back to copies of Defaults, while the unlock parts go into their members as they are read.
 */
#include "core/high_scores.h"

#include <algorithm>

#include "platform/type_id.h"

namespace mx {

namespace {

Ref<THighScoreEntry> NewEntry(const std::string& name, int32_t score, int32_t info) {
  Ref<THighScoreEntry> e = New<THighScoreEntry>();
  e->Name = name;
  e->Score = score;
  e->Info = info;
  return e;
}

// Each slot gets an object of its own; with a shared one, SetName would rename several rows at
// once.
void FillEmpty(THighScoreList::TTable& table) {
  for (auto& e : table) e = New<THighScoreEntry>();
}

// A count whose elements cannot all lie in the rest of the file marks the file as damaged, so
// a broken or hostile file never makes us allocate more than it holds.
bool ReadCount(TStream& in, int64_t elementSize, int32_t& count) {
  // The count itself takes four bytes, so they must be there before it is read.
  if (in.BytesLeft() < 4) return false;
  count = in.ReadInt();
  // Dividing avoids the overflow that count * elementSize could bring. With 10 bytes left and
  // 4-byte elements the limit is 10 / 4 = 2, so a count of 3 is refused.
  return count >= 0 && count <= in.BytesLeft() / elementSize;
}

bool ReadBytesPart(TStream& in, std::vector<uint8_t>& out) {
  int32_t count = 0;
  if (!ReadCount(in, 1, count)) return false;
  // Filled apart from the output, so a short read leaves the caller's old contents in place.
  std::vector<uint8_t> part(static_cast<size_t>(count));
  if (in.Read(part.data(), count) != count) return false;
  out = std::move(part);
  return true;
}

bool ReadIntsPart(TStream& in, std::vector<int32_t>& out) {
  int32_t count = 0;
  if (!ReadCount(in, 4, count)) return false;
  std::vector<int32_t> part(static_cast<size_t>(count));
  // ReadCount has already made sure that all these bytes are there.
  for (auto& v : part) v = in.ReadInt();
  out = std::move(part);
  return true;
}

}  // namespace

const TTypeId& THighScoreEntry::StaticType() {
  static const TTypeId& type = DefineType<THighScoreEntry>().MX_FIELD(Name).MX_FIELD(Score).MX_FIELD(Info).MX_METHOD(Clone);
  return type;
}

const TTypeId& THighScoreList::StaticType() {
  static const TTypeId& type = DefineType<THighScoreList>()
                                   .Field("Defaults", &THighScoreList::Defaults, "THighScoreEntry[]")
                                   .Field("Entries", &THighScoreList::Entries, "THighScoreEntry[]")
                                   .Field("SpeedEntries", &THighScoreList::SpeedEntries, "THighScoreEntry[]")
                                   .MX_FIELD(BestLevelTimes)
                                   .MX_FIELD(ModesUnlocked)
                                   .MX_FIELD(TextsUnlocked)
                                   .MX_METHOD(IsHighScore)
                                   .MX_METHOD(Insert)
                                   .MX_METHOD(SetName)
                                   .MX_METHOD(LoadDefaults)
                                   .MX_METHOD(LoadFromFile)
                                   .MX_METHOD(SaveToFile);
  return type;
}

Ref<THighScoreEntry> THighScoreEntry::Clone() const { return NewEntry(Name, Score, Info); }

THighScoreList::THighScoreList() {
  FillEmpty(Defaults);
  FillEmpty(Entries);
  FillEmpty(SpeedEntries);
}

// A tie with the last row does not qualify, which matches Insert: a score of 0 does not enter a
// table of empty rows.
bool THighScoreList::IsHighScore(int32_t score) const { return score > Entries[MaxEntries - 1]->Score; }

int32_t THighScoreList::Insert(const std::string& name, int32_t score, int32_t info) {
  for (int32_t place = 0; place < MaxEntries; ++place) {
    // Equal scores stay ahead of the new one. With 90, 70, 70, 50 at the top, a new 70 takes place
    // 3.
    if (Entries[place]->Score >= score) continue;
    // Shifts the rows from place on down by one and drops the last. The ranges overlap, so the
    // move has to run from the back. At place 7 the range is empty and the last row is simply
    // replaced.
    std::move_backward(Entries.begin() + place, Entries.end() - 1, Entries.end());
    Entries[place] = NewEntry(name, score, info);
    return place;
  }
  // SetName ignores this value, so a caller may pass the result on unchecked.
  return MaxEntries;
}

void THighScoreList::SetName(const std::string& name, int32_t place) {
  if (place < 0 || place >= MaxEntries) return;
  Entries[place]->Name = name;
}

// Clones keep a later SetName on Entries from changing the defaults. A null default gives an empty
// row.
void THighScoreList::LoadDefaults() {
  for (int i = 0; i < MaxEntries; ++i) Entries[i] = Defaults[i] ? Defaults[i]->Clone() : New<THighScoreEntry>();
}

// Older files end after the check or after any later part; what they lack keeps its contents.
bool THighScoreList::_ReadUnlocks(TStream& in) {
  // The parts have no tags and are known by their order alone, so a new part can only be added at
  // the end.
  if (in.BytesLeft() == 0) return true;
  if (!ReadBytesPart(in, ModesUnlocked)) return false;
  if (in.BytesLeft() == 0) return true;
  if (!ReadIntsPart(in, BestLevelTimes)) return false;
  if (in.BytesLeft() == 0) return true;
  return ReadBytesPart(in, TextsUnlocked);
}

void THighScoreList::LoadFromFile(const std::string& path) {
  Ref<TStream> file = ReadStream(path);
  if (!file) {
    LoadDefaults();
    return;
  }
  Ref<TStream> in = New<TBigEndianStream>(file);
  // Rows are collected here first, so Entries is not touched until the whole file has passed.
  TTable rows;
  uint32_t sum = 0;  // the check adds up with wrap-around
  bool damaged = false;
  for (auto& row : rows) {
    row = New<THighScoreEntry>();
    // Score and Info need 8 bytes together.
    if (!in->ReadLenString(row->Name) || in->BytesLeft() < 8) {
      damaged = true;
      break;
    }
    row->Score = in->ReadInt();
    row->Info = in->ReadInt();
    // Only the scores enter the sum, not names or Info; SaveToFile has to add up the same values.
    sum += static_cast<uint32_t>(row->Score);
  }
  damaged = damaged || in->BytesLeft() < 4;
  // The short circuit leaves the sum unread when the file is damaged.
  const bool valid = !damaged && static_cast<uint32_t>(in->ReadInt()) == sum;
  // The unlocks count even when the sum is off; a damaged table leaves nothing to read after it.
  if (!damaged) damaged = !_ReadUnlocks(*in);
  in->Close();
  // Damage in the unlock parts rejects the score table too, even when its sum is right.
  if (valid && !damaged)
    Entries = rows;
  else
    LoadDefaults();
}

bool THighScoreList::SaveToFile(const std::string& path) const {
  Ref<TAtomicFile> file = TAtomicFile::Create(path);
  if (!file) return false;
  Ref<TStream> out = New<TBigEndianStream>(file);
  // Unsigned, so that large scores wrap instead of overflowing: three scores of 2000000000 give
  // 1705032704.
  uint32_t sum = 0;
  for (const auto& e : Entries) {
    out->WriteLenString(e->Name);
    out->WriteInt(e->Score);
    out->WriteInt(e->Info);
    sum += static_cast<uint32_t>(e->Score);
  }
  out->WriteInt(static_cast<int32_t>(sum));
  // Each part starts with its element count, which ReadCount expects, in the order _ReadUnlocks
  // reads them.
  out->WriteInt(static_cast<int32_t>(ModesUnlocked.size()));
  out->Write(ModesUnlocked.data(), static_cast<int64_t>(ModesUnlocked.size()));
  out->WriteInt(static_cast<int32_t>(BestLevelTimes.size()));
  for (int32_t t : BestLevelTimes) out->WriteInt(t);
  out->WriteInt(static_cast<int32_t>(TextsUnlocked.size()));
  out->Write(TextsUnlocked.data(), static_cast<int64_t>(TextsUnlocked.size()));
  // The single writes are not checked; the result of Commit is what the caller gets.
  return file->Commit();
}

}  // namespace mx
