/*
 * Connects the core's loading and graphics hooks to the platform functions. InitMediaUnits
 * registers the media types, fills in the picture and font loaders, and then installs the opener;
 * core code that uses these hooks needs this call first.
 */
#include "media/media_units.h"

#include "core/data_loaders.h"
#include "core/graphics_start.h"
#include "media/media_types.h"
#include "platform/fonts/image_font.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image.h"
#include "platform/type_id.h"

namespace mx {

namespace {

class TDisplayOpener : public TGraphicsOpener {
public:
  Ref<TGraphics> Open(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t) override {
    return OpenGraphics(width, height, depth, hertz);
  }
  int32_t Width() override { return GraphicsWidth(); }
  int32_t Height() override { return GraphicsHeight(); }
  // The mx:: prefix is needed: inside the class, plain Cls would name this method and call itself
  // without end.
  void Cls() override { mx::Cls(); }
  void Flip() override { mx::Flip(0); }
};

// Has static lifetime because SetGraphicsOpener is given only its address.
TDisplayOpener g_Opener;

}  // namespace

void InitMediaUnits() {
  RegisterMediaTypes();
  TDataLoaders& loaders = DataLoaders();
  loaders.Image = [](const TStreamSource& source, int32_t flags) -> Ref<TObject> { return LoadImage(source, flags); };
  loaders.AnimImage = [](const TStreamSource& source, int32_t cellWidth, int32_t cellHeight, int32_t first,
                         int32_t count, int32_t flags) -> Ref<TObject> {
    return LoadAnimImage(source, cellWidth, cellHeight, first, count, flags);
  };
  loaders.Font = [](const TStreamSource& source, int32_t size, int32_t style) -> Ref<TObject> {
    return LoadImageFont(source, static_cast<float>(size), style);
  };
  SetGraphicsOpener(&g_Opener);
}

}  // namespace mx
