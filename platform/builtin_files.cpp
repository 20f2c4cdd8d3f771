/*
 * Keeps named byte strings in one registry and opens them as read-only streams. Registry and
 * streams share ownership of the bytes, so replacing an entry leaves a stream already open on the
 * old content.
 */
#include "platform/builtin_files.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace mx {

namespace {

// Built on first use, so registering from another file's static initialiser works; std::less<>
// allows lookup by string_view without a copy.
std::map<std::string, std::shared_ptr<const std::string>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<const std::string>, std::less<>> files;
  return files;
}

// Reads shared bytes; the registry may replace its entry while a stream is open.
class TBuiltinStream : public TStream {
public:
  explicit TBuiltinStream(std::shared_ptr<const std::string> bytes) : _Bytes(std::move(bytes)) {}
  bool Eof() override { return !_Bytes || _Pos >= Size(); }
  int64_t Pos() override { return _Pos; }
  int64_t Size() override { return _Bytes ? static_cast<int64_t>(_Bytes->size()) : 0; }
  // Keeps _Pos within 0 to Size(), which the clamp in Read relies on.
  int64_t Seek(int64_t p) override { return _Pos = std::clamp<int64_t>(p, 0, Size()); }
  // Size() is 0 from here on, so later reads return 0 bytes.
  void Close() override { _Bytes = nullptr; _Pos = 0; }
  int64_t Read(void* buf, int64_t n) override {
    // With 10 bytes and _Pos at 8, a request for 5 gives 2; a negative one gives 0.
    const int64_t count = std::clamp<int64_t>(n, 0, Size() - _Pos);
    if (count > 0) std::memcpy(buf, _Bytes->data() + _Pos, static_cast<size_t>(count));
    _Pos += count;
    return count;
  }
  int64_t Write(const void*, int64_t) override { return 0; }

private:
  std::shared_ptr<const std::string> _Bytes;
  int64_t _Pos = 0;
};

}  // namespace

void RegisterBuiltinFile(const std::string& name, std::string bytes) {
  Registry()[name] = std::make_shared<const std::string>(std::move(bytes));
}

std::shared_ptr<const std::string> FindBuiltinFile(std::string_view name) {
  const auto& files = Registry();
  const auto it = files.find(name);
  return it == files.end() ? nullptr : it->second;
}

Ref<TStream> OpenBuiltinFile(std::string_view path) {
  if (!path.starts_with(BUILTIN_FILE_PREFIX)) return nullptr;
  std::shared_ptr<const std::string> bytes = FindBuiltinFile(path.substr(BUILTIN_FILE_PREFIX.size()));
  if (!bytes) return nullptr;
  return New<TBuiltinStream>(std::move(bytes));
}

}  // namespace mx
