#include "platform/message_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system.h"
#include "support/test_support.h"

namespace mx {
namespace {

// The tests run on SDL's offscreen driver, where no box can be shown: the boxes must decline
// so that the text reaches standard error and the scripted answer counts.
TEST(MessageBoxes, WithoutADisplayTheTextGoesToStandardErrorWithTheThirdLabel) {
  UseDisplayMessageBoxes();
  SetAppTitle("MARNOVEX");
  test::TCapture capture;
  setenv("MARNOVEX_BOX_ANSWER", "1", 1);
  EXPECT_EQ(AskYesNoCancel("Switch?", "Abort"), 1);
  unsetenv("MARNOVEX_BOX_ANSWER");
  EXPECT_EQ(AskYesNoCancel("Again?", "Abort"), -1);
  ShowErrorBox("CRITICAL ERROR:");
  SetNativeMessageBoxes(std::nullopt);
  EXPECT_EQ(capture.Err,
            "MARNOVEX: Switch?\n[Yes/No/Abort]\nMARNOVEX: Again?\n[Yes/No/Abort]\nMARNOVEX: CRITICAL ERROR:\n");
}

}  // namespace
}  // namespace mx
