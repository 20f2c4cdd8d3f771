/*
 * Registers the font types and keeps the loader chain, which LoadFont walks from the front until
 * one loader returns a font.
 */
#include "platform/fonts/font.h"

#include <vector>

#include "platform/fonts/freetype_font.h"
#include "platform/type_id.h"

namespace mx {

const TTypeId& TGlyph::StaticType() {
  static const TTypeId& type = DefineType<TGlyph>();
  return type;
}

const TTypeId& TFont::StaticType() {
  static const TTypeId& type = DefineType<TFont>();
  return type;
}

const TTypeId& TFontLoader::StaticType() {
  static const TTypeId& type = DefineType<TFontLoader>();
  return type;
}

namespace {
std::vector<Ref<TFontLoader>>& Loaders() {
  // Built on first use. Later loaders go in front, so the FreeType loader stays last as the
  // fallback.
  static std::vector<Ref<TFontLoader>> loaders{New<TFreeTypeFontLoader>()};
  return loaders;
}
}  // namespace

void AddFontLoader(Ref<TFontLoader> loader) {
  // Null is dropped here because LoadFont calls every entry unchecked.
  if (loader) Loaders().insert(Loaders().begin(), std::move(loader));
}

Ref<TFont> LoadFont(const TStreamSource& source, float size, int style) {
  for (const auto& loader : Loaders())
    if (auto font = loader->LoadFont(source, size, style)) return font;
  return nullptr;
}

}  // namespace mx
