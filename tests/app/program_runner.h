#pragma once
// Runs the built program beside its staged sample data, with a user folder of its own.
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace mx::test {

struct TResult {
  int Code;
  std::string Out, Err;
};

inline TResult RunMarnovex(const std::string& args, const std::string& input = "") {
  TTempDir dir;
  WriteFileBytes(dir / "in", input);
  const std::filesystem::path program(MARNOVEX_PROGRAM);
  const std::string command = "cd '" + program.parent_path().string() + "' && SDL_VIDEODRIVER=offscreen ./" +
                              program.filename().string() + " -userpath '" + dir.Path() + "' " + args + " <'" +
                              (dir / "in") + "' >'" + (dir / "out") + "' 2>'" + (dir / "err") + "'";
  const int code = Shell(command);
  return {code, ReadFileBytes(dir / "out"), ReadFileBytes(dir / "err")};
}

}  // namespace mx::test
