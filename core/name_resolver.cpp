/*
 * Turns a name in any letter case into the spelling found on disk. Find tries the name as given,
 * and only when that is not of the wanted kind does it walk the segments, asking _Listing for the
 * contents of each folder on the way. _Listing keeps those contents between calls and reads a
 * folder again when its time stamp has changed or was too fresh to rely on.
 */
#include "core/name_resolver.h"

#include <chrono>
#include <vector>

#include "platform/text.h"

namespace mx {

namespace {

// Folder time stamps tick coarsely; a listing read this soon after a change may miss the next.
constexpr auto SETTLE_TIME = std::chrono::seconds(2);

// Empty and "." segments vanish while ".." stays: "a//./b\c" gives a, b, c. The loop runs one step
// past the end so that the last segment is stored too.
std::vector<std::string> Segments(const std::string& name) {
  std::vector<std::string> parts;
  std::string seg;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      if (!seg.empty() && seg != ".") parts.push_back(seg);
      seg.clear();
    } else {
      seg += name[i];
    }
  }
  return parts;
}

}  // namespace

std::string TNameResolver::Find(const std::string& base, const std::string& name, FileKind kind) {
  const std::string exact = base.empty() ? name : base + "/" + name;
  if (FileType(exact) == kind) return exact;
  const std::vector<std::string> parts = Segments(name);
  if (parts.empty()) return "";
  const bool rooted = base.empty() && (name[0] == '/' || name[0] == '\\');
  auto join = [&](const std::string& dir, const std::string& seg) {
    return dir.empty() ? (rooted ? "/" : "") + seg : dir + "/" + seg;
  };
  std::string cur = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    const FileKind want = i + 1 == parts.size() ? kind : FILETYPE_DIR;
    // A directory listing holds no ".." entry, so this step is joined on without a lookup.
    if (parts[i] == "..") {
      cur = join(cur, parts[i]);
      continue;
    }
    const TListing* listing = _Listing(cur.empty() ? (rooted ? "/" : ".") : cur);
    if (!listing) return "";
    // The exact spelling wins over other spellings of the same name.
    const TListing::TName* match = nullptr;
    // Names that differ only in case share one key, so several entries can come back here.
    auto [from, to] = listing->Names.equal_range(Lower(parts[i]));
    for (auto it = from; it != to; ++it) {
      if (it->second.Kind != want) continue;
      if (!match || it->second.Real == parts[i]) match = &it->second;
    }
    if (!match) return "";
    cur = join(cur, match->Real);
  }
  const char lastChar = name.back();
  if (kind == FILETYPE_DIR && (lastChar == '/' || lastChar == '\\')) cur += "/";
  return cur;
}

const TNameResolver::TListing* TNameResolver::_Listing(const std::string& dir) {
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(std::filesystem::path(Latin1ToUtf8(dir)), ec);
  if (ec) return nullptr;
  // The stamp was taken before the folder is read, so a change during the reading shows up as a
  // different stamp on the next call.
  auto it = _Listings.find(dir);
  if (it != _Listings.end() && it->second.Settled && it->second.Stamp == stamp) return &it->second;
  TListing listing;
  listing.Stamp = stamp;
  listing.Settled = std::filesystem::file_time_type::clock::now() - stamp > SETTLE_TIME;
  namespace fs = std::filesystem;
  for (fs::directory_iterator it(fs::path(Latin1ToUtf8(dir)), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code typeError;
    // The listing's own type saves a call per name; links are followed to what they name.
    const std::string name = Utf8ToLatin1(entry.path().filename().string());
    const FileKind kind = entry.is_symlink(typeError) ? FileType(dir + "/" + name)
                    : entry.is_directory(typeError) ? FILETYPE_DIR
                    : entry.is_regular_file(typeError) ? FILETYPE_FILE
                                                       : FILETYPE_NONE;
    listing.Names.emplace(Lower(name), TListing::TName{name, kind});
  }
  // Map nodes stay in place when others are added, so the pointer holds until this same folder is
  // read again.
  return &(_Listings[dir] = std::move(listing));
}

}  // namespace mx
