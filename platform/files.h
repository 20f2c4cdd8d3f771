#pragma once
// File-system helpers; paths are Latin-1 and use "/".
#include <cstdint>
#include <string>
#include <vector>

namespace mx {

enum FileKind { FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2 };

FileKind FileType(const std::string& path);
// -1 when the file does not exist.
int64_t FileSize(const std::string& path);
// Files and folders in a folder, without "." and ".."; sorted by byte value.
std::vector<std::string> ReadDir(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateDir(const std::string& path);
bool DeleteFile(const std::string& path);
bool IsAbsolutePath(const std::string& path);
// The absolute form of a path, without resolving links; the path need not exist.
std::string AbsolutePath(const std::string& path);
// "a/b/c.txt": StripDir "c.txt", StripExt "a/b/c", StripAll "c", ExtractDir "a/b", ExtractExt "txt".
std::string StripDir(const std::string& path);
std::string StripExt(const std::string& path);
std::string StripAll(const std::string& path);
std::string ExtractDir(const std::string& path);
std::string ExtractExt(const std::string& path);
std::string CurrentDir();

}  // namespace mx
