#pragma once
// A renderer on a window of the test's own, with a data folder, a user folder and the log.
#include <gtest/gtest.h>

#include <string>

#include "core/global_consts.h"
#include "core/input_handler.h"
#include "core/log.h"
#include "core/path_manager.h"
#include "media/media_units.h"
#include "media/renderer.h"
#include "platform/files.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"
#include "platform/input.h"
#include "support/test_support.h"

namespace mx::test {

class TRendererFixture : public testing::Test {
protected:
  void SetUp() override {
    InitMediaUnits();
    InitInput();
    InputHandler = New<TInputHandler>();
    GlobalConsts = New<TGlobalConsts>();
    GlobalConsts->ColorTable = {0x112233, 0x00FF00, 0x0000FF};
    ResetPathManager();
    PathManager.SetUserPath(Dir / "user");
    CreateDir(Dir / "data/Graphics");
    PathManager.AddPath(Dir / "data");
    SetLogFileName(Dir / "log.txt");
    OpenLog(false);
  }
  void TearDown() override {
    Renderer = nullptr;
    InputHandler = nullptr;
    CloseGraphics();
    InstallBackend("");
    CloseLog();
    ResetPathManager();
    SetAutoImageFlags(MASKEDIMAGE | FILTEREDIMAGE);
  }
  // Opens a window and makes the renderer of a 320 by 240 screen in it.
  TRenderer& Open(int w, int h, int32_t intScale, int32_t keepRatio, const char* backend = "D3D7") {
    InstallBackend(backend);
    EXPECT_TRUE(OpenGraphics(w, h));
    TRenderer::Create(-1, -1);
    Renderer->CalcScales(intScale, keepRatio);
    return *Renderer;
  }
  // The lines logged since the log was opened, without its header and footer.
  std::string Logged() {
    CloseLog();
    std::string text = test::ReadFileBytes(Dir / "log.txt");
    OpenLog(false);
    const size_t start = NthLine(text, 5), end = text.rfind("\r\nLog closed: ");
    return start < end ? text.substr(start, end - start) : "";
  }
  static size_t NthLine(const std::string& text, int n) {
    size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i) at = text.find('\n', at) + 1;
    return at;
  }
  // The whole window as it stands.
  static Ref<TPixmap> Frame() { return GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight()); }
  test::TTempDir Dir;
};

}  // namespace mx::test
