#pragma once
// The cache of everything loaded by name: pictures, animation strips, white silhouette strips,
// audio samples and sounds. A second request for the same key returns the same object; a
// failed load is not remembered, so a later request tries again.
#include <cstdint>
#include <map>
#include <string>

#include "platform/audio/sound.h"
#include "platform/graphics/image.h"

namespace mx {

class TRessourceManager : public TObject {
  MX_TYPE(TRessourceManager, TObject)

public:
  // Samples and sounds are keyed by the upper-cased name, pictures by the name as given.
  std::map<std::string, Ref<TAudioSample>> SampleMap;
  std::map<std::string, Ref<TSound>> SoundMap;
  std::map<std::string, Ref<TImage>> ImageMap;

  // The one cache, made on the first call and kept in ResMan.
  static Ref<TRessourceManager> Create();

  Ref<TAudioSample> GetSample(const std::string& name);
  // loop 1 gives the looping sound; both sounds of one file share its sample.
  Ref<TSound> GetSound(const std::string& name, int32_t loop);
  Ref<TImage> GetImage(const std::string& name);
  // All cells of the picture, when cellW by cellH divides it into at least minCount.
  Ref<TImage> GetAnimImageEx(const std::string& name, int32_t cellW, int32_t cellH, int32_t minCount);
  Ref<TImage> GetAnimImage(const std::string& name, int32_t cellW, int32_t cellH, int32_t first, int32_t count);
  // The strip with every pixel white, its alpha kept.
  Ref<TImage> GetWhiteAnimImage(const std::string& name, int32_t cellW, int32_t cellH, int32_t first, int32_t count);
  // Objects still held elsewhere stay alive there.
  void UnloadAll();
};

// Empty until Create.
extern Ref<TRessourceManager> ResMan;

}  // namespace mx
