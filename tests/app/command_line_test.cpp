#include <gtest/gtest.h>

#include <algorithm>

#include "program_runner.h"

namespace mx {
namespace {

using test::RunMarnovex;

TEST(CommandLine, HelpAndModeListSucceedAndUnknownSwitchFails) {
  test::TResult help = RunMarnovex("-?");
  EXPECT_EQ(help.Code, 0);
  EXPECT_EQ(help.Out.rfind("\nMARNOVEX - Kommandozeilenparameter:\n\nMARNOVEX [/W(IDTH) <x>]", 0), 0u) << help.Out;
  EXPECT_EQ(std::count(help.Out.begin(), help.Out.end(), '\n'), 22);

  test::TResult modes = RunMarnovex("-lm");
  EXPECT_EQ(modes.Code, 0);
  // The tests run on SDL's offscreen driver, which offers no mode that could be opened.
  EXPECT_EQ(modes.Out, "Graphics modes available (WIDTH, HEIGHT, BPP, HZ):\n");

  test::TResult bad = RunMarnovex("-Foo");
  EXPECT_NE(bad.Code, 0);
  EXPECT_EQ(bad.Out, "");
  EXPECT_EQ(bad.Err, "Unbekannter Parameter: \"foo\" Verwenden Sie \"/?\" um mehr zu erfahren.\n");
}

}  // namespace
}  // namespace mx
