#pragma once
// Hands the path manager the platform's readers for audio samples and the sounds made of them.
namespace mx {

void RegisterAudioLoaders();

}  // namespace mx
