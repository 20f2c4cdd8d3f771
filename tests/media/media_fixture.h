#pragma once
// A data folder of a test's own with the real picture and sound loaders, counted, and the log.
#include <gtest/gtest.h>

#include <string>

#include "core/audio_loaders.h"
#include "core/data_loaders.h"
#include "core/log.h"
#include "core/path_manager.h"
#include "media/resource_manager.h"
#include "media/sound_manager.h"
#include "platform/files.h"
#include "platform/graphics/image.h"
#include "platform/graphics/png.h"
#include "support/test_support.h"

namespace mx::test {

class TMediaFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResetPathManager();
    CreateDir(Dir / "Data");
    PathManager.AddPath(Dir / "Data");
    RegisterAudioLoaders();
    auto sample = DataLoaders().AudioSample;
    DataLoaders().AudioSample = [this, sample](const TStreamSource& s) {
      ++SampleLoads;
      return sample(s);
    };
    DataLoaders().Image = [this](const TStreamSource& s, int32_t flags) -> Ref<TObject> {
      ++ImageLoads;
      return LoadImage(s, flags);
    };
    DataLoaders().AnimImage = [this](const TStreamSource& s, int32_t w, int32_t h, int32_t first, int32_t count,
                                     int32_t flags) -> Ref<TObject> {
      ++ImageLoads;
      return LoadAnimImage(s, w, h, first, count, flags);
    };
    SetLogFileName(Dir / "log.txt");
    OpenLog(false);
  }
  void TearDown() override {
    if (SoundMan) SoundMan->_Shutdown();
    SoundMan = nullptr;
    ResMan = nullptr;
    CloseLog();
    ResetPathManager();
    DataLoaders() = {};
  }

  // What was logged since SetUp, without the header.
  std::string LogBody() {
    const std::string text = ReadFileBytes(Dir / "log.txt");
    size_t at = 0;
    for (int i = 0; i < 5 && at != std::string::npos; ++i) at = text.find('\n', at) + 1;
    std::string body;
    for (char c : text.substr(at))
      if (c != '\r') body += c;
    return body;
  }

  // A PNG in the data folder with the colour of each pixel given by fill(x, y) (0xAARRGGBB).
  template <class Fill>
  void MakePicture(const std::string& name, int width, int height, Fill fill) {
    Ref<TPixmap> p = TPixmap::Create(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p->WritePixel(x, y, fill(x, y));
    const std::string path = Dir / ("Data/" + name);
    CreateDir(ExtractDir(path));
    ASSERT_TRUE(SavePixmapPNG(*p, path, 6));
  }

  TTempDir Dir;
  int SampleLoads = 0;
  int ImageLoads = 0;
};

}  // namespace mx::test
