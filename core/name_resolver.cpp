#include "core/name_resolver.h"

#include <chrono>
#include <vector>

#include "platform/text.h"

namespace mx {

namespace {

// Folder time stamps tick coarsely; a listing read this soon after a change may miss the next.
constexpr auto SETTLE_TIME = std::chrono::seconds(2);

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
    const std::string next = join(cur, parts[i]);
    if (parts[i] == ".." || FileType(next) == want) {
      cur = next;
      continue;
    }
    const TListing* listing = _Listing(cur.empty() ? (rooted ? "/" : ".") : cur);
    if (!listing) return "";
    bool matched = false;
    auto [from, to] = listing->Names.equal_range(Lower(parts[i]));
    for (auto it = from; it != to && !matched; ++it) {
      const std::string candidate = join(cur, it->second);
      if (FileType(candidate) == want) {
        cur = candidate;
        matched = true;
      }
    }
    if (!matched) return "";
  }
  const char lastChar = name.back();
  if (kind == FILETYPE_DIR && (lastChar == '/' || lastChar == '\\')) cur += "/";
  return cur;
}

const TNameResolver::TListing* TNameResolver::_Listing(const std::string& dir) {
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(std::filesystem::path(Latin1ToUtf8(dir)), ec);
  if (ec) return nullptr;
  auto it = _Listings.find(dir);
  if (it != _Listings.end() && it->second.Settled && it->second.Stamp == stamp) return &it->second;
  TListing listing;
  listing.Stamp = stamp;
  listing.Settled = std::filesystem::file_time_type::clock::now() - stamp > SETTLE_TIME;
  for (const std::string& entry : ReadDir(dir)) listing.Names.emplace(Lower(entry), entry);
  return &(_Listings[dir] = std::move(listing));
}

}  // namespace mx
