/*
 * Connects the path manager's loading methods to the platform's readers by filling three slots of
 * the shared DataLoaders table; until this has run, these slots supply no picture or font.
 */
#include "core/picture_loaders.h"

#include "core/data_loaders.h"
#include "platform/fonts/image_font.h"
#include "platform/graphics/image.h"

namespace mx {

void RegisterPictureLoaders() {
  DataLoaders().Image = [](const TStreamSource& source, int32_t flags) -> Ref<TObject> {
    return LoadImage(source, flags);
  };
  DataLoaders().AnimImage = [](const TStreamSource& source, int32_t cellWidth, int32_t cellHeight, int32_t first,
                               int32_t count, int32_t flags) -> Ref<TObject> {
    return LoadAnimImage(source, cellWidth, cellHeight, first, count, flags);
  };
  // The size arrives as a whole number and is converted to the float LoadImageFont takes.
  DataLoaders().Font = [](const TStreamSource& source, int32_t size, int32_t style) -> Ref<TObject> {
    return LoadImageFont(source, static_cast<float>(size), style);
  };
}

}  // namespace mx
