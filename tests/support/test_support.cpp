/*
 * Gives the tests temporary folders, whole-file reads and writes, and shell commands.
 */
#include "support/test_support.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mx::test {

TTempDir::TTempDir() {
  std::string tmpl = "/tmp/marnovex-test-XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs a writable buffer.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  _Path = tmpl;
}

TTempDir::~TTempDir() {
  // With an error code remove_all reports failure there instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_Path, ec);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

int Shell(const std::string& command) {
  int rc = std::system(command.c_str());
  // A command ended by a signal has no exit status and gives -1.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace mx::test
