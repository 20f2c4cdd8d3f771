#pragma once
// Shared helpers of the test programs: temporary folders, captured output, a catchable end.
#include <string>
#include <vector>

#include "platform/system.h"

namespace mx::test {

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  const std::string& Path() const { return _Path; }
  std::string operator/(const std::string& name) const { return _Path + "/" + name; }

private:
  std::string _Path;
};

// Collects standard output and error while it lives.
class TCapture {
public:
  TCapture() { SetOutputCapture(&Out, &Err); }
  ~TCapture() { SetOutputCapture(nullptr, nullptr); }
  std::string Out, Err;
};

// Makes End throw ProgramEnd while it lives.
class TEndThrows {
public:
  TEndThrows() {
    SetEndHandler([](int code) { throw ProgramEnd{code}; });
  }
  ~TEndThrows() { SetEndHandler(nullptr); }
};

// Installs a virtual clock while it lives.
class TClockScope {
public:
  TClockScope() { SetClock(&Clock); }
  ~TClockScope() { SetClock(nullptr); }
  TVirtualClock Clock;
};

// Writes bytes to a file, creating its folders.
void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
// Runs a shell command; returns its exit status.
int Shell(const std::string& command);

}  // namespace mx::test
