/*
 * Wraps the POSIX file calls and takes paths apart as text. Calls that reach the disk turn Latin-1
 * paths into UTF-8, and names that come back are turned the other way. The splitting helpers look
 * only at the string, so they also work for paths that do not exist.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/text.h"

namespace mx {

FileKind FileType(const std::string& path) {
  struct stat st;
  // stat follows links, so a link counts as what it points to and a broken one as FILETYPE_NONE.
  if (path.empty() || stat(Latin1ToUtf8(path).c_str(), &st) != 0) return FILETYPE_NONE;
  if (S_ISDIR(st.st_mode)) return FILETYPE_DIR;
  // Devices, pipes and sockets count as FILETYPE_NONE.
  return S_ISREG(st.st_mode) ? FILETYPE_FILE : FILETYPE_NONE;
}

int64_t FileSize(const std::string& path) {
  struct stat st;
  // Folders also give -1, so 0 means an empty file.
  if (path.empty() || stat(Latin1ToUtf8(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

std::vector<std::string> ReadDir(const std::string& path) {
  std::vector<std::string> names;
  DIR* d = opendir(Latin1ToUtf8(path.empty() ? "." : path).c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(Utf8ToLatin1(n));
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

bool CreateDir(const std::string& path) {
  if (path.empty()) return false;
  if (FileType(path) == FILETYPE_DIR) return true;
  std::string parent = ExtractDir(path);
  // Recursion ends at an existing folder, at a bare name or at the root, whose parent is itself. A
  // failed parent needs no test here, since mkdir then fails as well.
  if (!parent.empty() && parent != path && FileType(parent) != FILETYPE_DIR) CreateDir(parent);
  // The folder may exist by now: another process made it, or the path was "a/b/" and the recursion
  // already created "a/b".
  return mkdir(Latin1ToUtf8(path).c_str(), 0777) == 0 || (errno == EEXIST && FileType(path) == FILETYPE_DIR);
}

bool DeleteFile(const std::string& path) { return FileType(path) == FILETYPE_FILE && unlink(Latin1ToUtf8(path).c_str()) == 0; }

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string CurrentDir() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? Utf8ToLatin1(buf) : std::string(".");
}

std::string AbsolutePath(const std::string& path) {
  std::string full = IsAbsolutePath(path) ? path : CurrentDir() + "/" + path;
  // Fold "." and ".." segments textually.
  std::vector<std::string> parts;
  size_t i = 0;
  // "/a/./b/../c" leaves the parts a and c, giving "/a/c". A ".." at the root is dropped. The last
  // segment sets i past the end, which stops the loop.
  while (i <= full.size()) {
    size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string seg = full.substr(i, j - i);
    if (seg == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    i = j + 1;
  }
  std::string out;
  for (auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string StripDir(const std::string& path) {
  size_t k = path.find_last_of('/');
  return k == std::string::npos ? path : path.substr(k + 1);
}

std::string ExtractDir(const std::string& path) {
  size_t k = path.find_last_of('/');
  if (k == std::string::npos) return "";
  // "/x" gives "/", not an empty string, which would mean the path has no folder.
  return k == 0 ? "/" : path.substr(0, k);
}

std::string ExtractExt(const std::string& path) {
  std::string name = StripDir(path);
  size_t k = name.find_last_of('.');
  return k == std::string::npos ? "" : name.substr(k + 1);
}

std::string StripExt(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder name, so "a.b/c" comes back unchanged.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string StripAll(const std::string& path) { return StripExt(StripDir(path)); }

}  // namespace mx
