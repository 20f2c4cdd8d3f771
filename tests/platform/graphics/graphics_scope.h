#pragma once
// Opens a graphics mode on one back-end for the length of a test.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"

namespace mx::test {

inline const char* const ALL_BACKENDS[] = {"GL", "D3D9", "D3D7"};

class TGraphicsScope {
public:
  TGraphicsScope(const std::string& backend, int width, int height) {
    InstallBackend(backend);
    Mode = OpenGraphics(width, height, 0, 60);
  }
  ~TGraphicsScope() {
    CloseGraphics();
    InstallBackend("");
  }
  TGraphicsScope(const TGraphicsScope&) = delete;

  Ref<TGraphics> Mode;
};

inline std::string BackendName(const testing::TestParamInfo<const char*>& info) { return info.param; }

inline Ref<TPixmap> GrabWindow() { return GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight()); }

}  // namespace mx::test
