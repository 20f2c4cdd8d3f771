#pragma once
// Hands the path manager the platform's readers for pictures, animation strips and fonts.
namespace mx {

void RegisterPictureLoaders();

}  // namespace mx
