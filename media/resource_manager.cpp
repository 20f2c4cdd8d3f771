/*
 * Turns a name and its loading options into a text key, looks that key up in one of three maps and
 * goes to PathManager only on a miss. Sounds are built on samples from the same cache, while whole
 * pictures, strips and white strips share one map and are kept apart by the form of their keys.
 * Strips also have their cell size checked before loading. Results are shared objects, so changing
 * the pixels of one changes it for every holder.
 */
#include "media/resource_manager.h"

#include "core/log.h"
#include "core/path_manager.h"
#include "platform/text.h"
#include "platform/type_id.h"

namespace mx {

Ref<TRessourceManager> ResMan;

namespace {

std::string Num(int32_t v) { return IntToText(v); }

// Keeps zero and negative sizes from the loaders and from the divisions in GetAnimImageEx.
bool CellSizeValid(int32_t cellW, int32_t cellH) {
  if (cellW > 0 && cellH > 0) return true;
  LogLine("ResMan :: ERROR: Tried to load image with CellWidth=" + Num(cellW) + ", CellHeight=" + Num(cellH));
  return false;
}

// The cached object under key, else what load gives, stored when there is one.
template <class T, class Load>
Ref<T> Cached(std::map<std::string, Ref<T>>& map, const std::string& key, Load load) {
  if (auto it = map.find(key); it != map.end()) return it->second;
  Ref<T> made = load();
  if (made) map[key] = made;
  return made;
}

}  // namespace

const TTypeId& TRessourceManager::StaticType() {
  // A function's static is set up on the first call only, so the type is defined once.
  static const TTypeId& type = DefineType<TRessourceManager>()
                                   .Field("SampleMap", &Self::SampleMap, "TMap")
                                   .Field("SoundMap", &Self::SoundMap, "TMap")
                                   .Field("ImageMap", &Self::ImageMap, "TMap")
                                   .MX_METHOD(GetSample)
                                   .MX_METHOD(GetSound)
                                   .MX_METHOD(GetImage)
                                   .MX_METHOD(GetAnimImageEx)
                                   .MX_METHOD(GetAnimImage)
                                   .MX_METHOD(GetWhiteAnimImage)
                                   .MX_METHOD(UnloadAll);
  return type;
}

Ref<TRessourceManager> TRessourceManager::Create() {
  if (!ResMan) ResMan = New<TRessourceManager>();
  return ResMan;
}

Ref<TAudioSample> TRessourceManager::GetSample(const std::string& name) {
  // Only the key is upper-cased; the loader gets the name as it was written.
  return Cached(SampleMap, Upper(name), [&] { return RefCast<TAudioSample>(PathManager.LoadAudioSampleEx(name)); });
}

Ref<TSound> TRessourceManager::GetSound(const std::string& name, int32_t loop) {
  // The prefix keeps the two sounds of a file apart in one map: "Boom.ogg" is stored as "BOOM.OGG"
  // and, looping, as "l*BOOM.OGG".
  const std::string key = (loop ? "l*" : "") + Upper(name);
  return Cached(SoundMap, key, [&] { return TSound::Create(GetSample(name), loop ? SOUND_LOOP : 0); });
}

Ref<TImage> TRessourceManager::GetImage(const std::string& name) {
  return Cached(ImageMap, name,
                [&] { return RefCast<TImage>(PathManager.LoadImageEx(name, DEFAULT_IMAGE_FLAGS)); });
}

Ref<TImage> TRessourceManager::GetAnimImage(const std::string& name, int32_t cellW, int32_t cellH, int32_t first,
                                            int32_t count) {
  // Every argument that shapes the strip is in the key, as in "hero.png:16:16:0:4". An argument
  // left out would let one request receive another's strip.
  const std::string key = name + ":" + Num(cellW) + ":" + Num(cellH) + ":" + Num(first) + ":" + Num(count);
  // A hit needs no size check: strips are stored only after passing it.
  if (auto it = ImageMap.find(key); it != ImageMap.end()) return it->second;
  if (!CellSizeValid(cellW, cellH)) return nullptr;
  return Cached(ImageMap, key, [&] {
    return RefCast<TImage>(PathManager.LoadAnimImageEx(name, cellW, cellH, first, count, DEFAULT_IMAGE_FLAGS));
  });
}

Ref<TImage> TRessourceManager::GetAnimImageEx(const std::string& name, int32_t cellW, int32_t cellH,
                                              int32_t minCount) {
  // The "m" marks a minimum, so this key cannot meet one of GetAnimImage, which has two numbers at
  // its end.
  const std::string key = name + ":" + Num(cellW) + ":" + Num(cellH) + ":m" + Num(minCount);
  if (auto it = ImageMap.find(key); it != ImageMap.end()) return it->second;
  if (!CellSizeValid(cellW, cellH)) return nullptr;
  // Loaded only to be measured and past the cache, so the whole picture does not stay in ImageMap.
  const Ref<TImage> whole = RefCast<TImage>(PathManager.LoadImageEx(name, DEFAULT_IMAGE_FLAGS));
  if (!whole || whole->Width % cellW != 0 || whole->Height % cellH != 0) return nullptr;
  // A 64 by 32 picture in cells of 16 by 16 has 4 times 2, or 8 cells. With minCount 4 all 8 are
  // returned, with 9 none.
  const int64_t cells = int64_t{whole->Width / cellW} * (whole->Height / cellH);
  if (cells < minCount) return nullptr;
  // Taken through GetAnimImage, so requests with different minimums share one strip, stored under
  // its own key and one for each minimum.
  Ref<TImage> strip = GetAnimImage(name, cellW, cellH, 0, static_cast<int32_t>(cells));
  if (strip) ImageMap[key] = strip;
  return strip;
}

Ref<TImage> TRessourceManager::GetWhiteAnimImage(const std::string& name, int32_t cellW, int32_t cellH, int32_t first,
                                                 int32_t count) {
  // The "W" keeps the white strip from being found as the coloured one with the same numbers.
  const std::string key =
      name + ":W:" + Num(cellW) + ":" + Num(cellH) + ":" + Num(first) + ":" + Num(count);
  if (auto it = ImageMap.find(key); it != ImageMap.end()) return it->second;
  if (!CellSizeValid(cellW, cellH)) return nullptr;
  // A strip of its own: whitening the cached sprite strip would whiten the sprite too.
  Ref<TImage> strip =
      RefCast<TImage>(PathManager.LoadAnimImageEx(name, cellW, cellH, first, count, DEFAULT_IMAGE_FLAGS));
  if (!strip) return nullptr;
  for (int i = 0; i < strip->Frames(); ++i) {
    Ref<TPixmap> pixels = strip->Lock(i);
    if (!pixels) continue;
    // An alpha-only pixel reads as white with its alpha.
    if (Ref<TPixmap> alpha = pixels->Convert(PF_A8)) pixels->Paste(*alpha, 0, 0);
    strip->Unlock(i);
  }
  // Stored only once all its frames are done, so no one receives a strip that is still partly
  // coloured.
  ImageMap[key] = strip;
  return strip;
}

// The cache itself stays usable. A later request loads a new object, which is then not the same as
// one still held from before.
void TRessourceManager::UnloadAll() {
  SoundMap.clear();
  SampleMap.clear();
  ImageMap.clear();
}

}  // namespace mx
