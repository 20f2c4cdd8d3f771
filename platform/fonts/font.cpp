#include "platform/fonts/font.h"

#include <vector>

#include "platform/fonts/freetype_font.h"

namespace mx {

namespace {
std::vector<Ref<TFontLoader>>& Loaders() {
  static std::vector<Ref<TFontLoader>> loaders{New<TFreeTypeFontLoader>()};
  return loaders;
}
}  // namespace

void AddFontLoader(Ref<TFontLoader> loader) {
  if (loader) Loaders().insert(Loaders().begin(), std::move(loader));
}

Ref<TFont> LoadFont(const TStreamSource& source, float size, int style) {
  for (const auto& loader : Loaders())
    if (auto font = loader->LoadFont(source, size, style)) return font;
  return nullptr;
}

}  // namespace mx
