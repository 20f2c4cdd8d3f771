#pragma once
// Hand-made ZIP archives for tests: every header field can be stated falsely, and members can
// carry their sizes in a data descriptor with or without its signature.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mx::test {

enum class TDescriptor { None, Signed, Unsigned };

struct TZipMember {
  std::string Name;
  std::string Data;
  uint16_t Method = 8;  // 8 is deflated here; any other method stores the bytes as they are
  uint16_t Version = 20;
  uint16_t Flags = 0;  // bit 3 is added for a descriptor
  TDescriptor Descriptor = TDescriptor::None;
  // What the header (or the descriptor, when there is one) states instead of the truth.
  std::optional<uint32_t> Crc, CompSize, OrigSize;
};

class TZipBuilder {
public:
  TZipBuilder& Add(TZipMember member);
  TZipBuilder& Add(const std::string& name, const std::string& data, uint16_t method = 8);
  // Local headers and data, then a central directory and end record when asked.
  std::string Bytes(bool centralDirectory = false) const;
  void Save(const std::string& path, bool centralDirectory = false) const;

private:
  std::vector<TZipMember> _Members;
};

// Deflate without zlib header or checksum, as ZIP members hold it.
std::string RawDeflate(const std::string& data);

}  // namespace mx::test
