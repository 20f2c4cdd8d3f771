#pragma once
// The eight best scores and, in the same file "scores.dat", what the player has earned across
// games: unlocked difficulties and help texts, and the best time of each level.
#include <cstdint>
#include <string>
#include <array>
#include <vector>

#include "platform/object.h"
#include "platform/stream.h"

namespace mx {

class THighScoreEntry : public TObject {
  MX_TYPE(THighScoreEntry, TObject)

public:
  std::string Name;
  int32_t Score = 0;
  int32_t Info = 0;

  Ref<THighScoreEntry> Clone() const;
};

class THighScoreList : public TObject {
  MX_TYPE(THighScoreList, TObject)

public:
  static constexpr int MaxEntries = 8;

  using TTable = std::array<Ref<THighScoreEntry>, MaxEntries>;

  TTable Defaults;
  // Best first; empty entries until a load fills them.
  TTable Entries;
  TTable SpeedEntries;
  std::vector<int32_t> BestLevelTimes;
  std::vector<uint8_t> ModesUnlocked;
  std::vector<uint8_t> TextsUnlocked;

  THighScoreList();

  bool IsHighScore(int32_t score) const;
  // The place 0 to 7 the score took, or MaxEntries when it is too low to enter.
  int32_t Insert(const std::string& name, int32_t score, int32_t info);
  // Places outside the table are ignored.
  void SetName(const std::string& name, int32_t place);
  void LoadDefaults();
  // A missing or damaged file gives the default table; the unlock parts read before the
  // damage are kept.
  void LoadFromFile(const std::string& path);
  // Written atomically; false (and the old file untouched) when it could not be written.
  bool SaveToFile(const std::string& path) const;

private:
  bool _ReadUnlocks(TStream& in);
};

}  // namespace mx
