#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/test_support.h"

namespace mx {
namespace {

struct TResult {
  int Code;
  std::string Out, Err;
};

// Runs the program beside its staged data, with a user folder of its own.
TResult RunProgram(const std::string& args) {
  test::TTempDir dir;
  const std::filesystem::path program(MARNOVEX_PROGRAM);
  const std::string command = "cd '" + program.parent_path().string() + "' && ./" + program.filename().string() +
                              " -userpath '" + dir.Path() + "' " + args + " >'" + (dir / "out") + "' 2>'" +
                              (dir / "err") + "'";
  const int code = test::Shell(command);
  return {code, test::ReadFileBytes(dir / "out"), test::ReadFileBytes(dir / "err")};
}

TEST(CommandLine, HelpAndModeListSucceedAndUnknownSwitchFails) {
  TResult help = RunProgram("-?");
  EXPECT_EQ(help.Code, 0);
  EXPECT_EQ(help.Out.rfind("\nMARNOVEX - Kommandozeilenparameter:\n\nMARNOVEX [/W(IDTH) <x>]", 0), 0u) << help.Out;
  EXPECT_EQ(std::count(help.Out.begin(), help.Out.end(), '\n'), 22);

  TResult modes = RunProgram("-lm");
  EXPECT_EQ(modes.Code, 0);
  // The tests run on SDL's offscreen driver, which offers no mode that could be opened.
  EXPECT_EQ(modes.Out, "Graphics modes available (WIDTH, HEIGHT, BPP, HZ):\n");

  TResult bad = RunProgram("-Foo");
  EXPECT_NE(bad.Code, 0);
  EXPECT_EQ(bad.Out, "");
  EXPECT_EQ(bad.Err, "Unbekannter Parameter: \"foo\" Verwenden Sie \"/?\" um mehr zu erfahren.\n");
}

}  // namespace
}  // namespace mx
