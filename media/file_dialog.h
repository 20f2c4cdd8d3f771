#pragma once
// The file chooser of the editors and the text viewer, and the folder listing and text
// shortening it is drawn with.
#include <cstdint>
#include <string>
#include <vector>

namespace mx {

// Sub-folders in upper case (".." among them, so the list can climb), then the files whose
// extension passes the filter; with filesOnly only the files. Empty when unreadable.
std::vector<std::string> ListDirectory(const std::string& folder, const std::vector<std::string>& filter,
                                       bool filesOnly);
// An empty filter passes every extension; case does not count.
bool ExtensionMatches(const std::string& extension, const std::vector<std::string>& filter);
std::string GetRootDir(const std::string& path);
// The text, or as many leading characters as fit less two and "...".
std::string ShortenText(const std::string& text, int32_t maxWidth);
// The root, ".../" and the last folders of the absolute path when it does not fit.
std::string ShortenPath(const std::string& path, int32_t maxWidth);
// The absolute path of the chosen file; empty when cancelled.
std::string OpenFileDialog(const std::string& startPath, bool animate);

}  // namespace mx
