/*
 * Pulls mixed samples on demand and makes WAV and Ogg files by running sox and oggenc through
 * Shell.
 */
#include "support/audio_support.h"

#include <filesystem>

#include "support/test_support.h"

namespace mx::test {

std::vector<int16_t> PullMix(int32_t frames) {
  // Each frame holds a left and a right sample, so 100 frames need 200 values.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  MixAudio(out.data(), frames);
  return out;
}

bool MakeWav(const std::string& path, const std::string& format, const std::string& synth) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // No dither, so the same command always gives the same samples.
  return Shell("sox -D -n " + format + " '" + path + "' " + synth) == 0;
}

bool MakeOgg(const std::string& path, const std::string& format, const std::string& synth) {
  const std::string wav = path + ".source.wav";
  // MakeWav also creates the folder, and oggenc is not started when it fails.
  const bool made = MakeWav(wav, format, synth) && Shell("oggenc -Q -o '" + path + "' '" + wav + "'") == 0;
  // The intermediate WAV goes away whether or not the encoding worked.
  std::filesystem::remove(wav);
  return made;
}

}  // namespace mx::test
