#include "media/media_units.h"

#include "core/data_loaders.h"
#include "media/media_types.h"
#include "platform/fonts/image_font.h"
#include "platform/fonts/pic_font.h"
#include "platform/graphics/image.h"
#include "platform/type_id.h"

namespace mx {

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
  InitPicFontUnit();
}

}  // namespace mx
