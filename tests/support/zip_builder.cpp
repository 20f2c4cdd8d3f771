/*
 * Turns a list of members into the bytes of a ZIP archive, letting a value stated for a member win
 * over the computed one. Adding only queues a member; Bytes then walks the queue in order, writing
 * local headers and data to one string and the matching central records to another. The two are
 * joined, with an end record, only on request.
 */
#include "support/zip_builder.h"

#include <zlib.h>

#include <stdexcept>

#include "support/test_support.h"

namespace mx::test {

namespace {

void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first, so 0x04034B50 goes out as the bytes 50 4B 03 04 on any host.
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

uint32_t CrcOf(const std::string& data) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace

std::string RawDeflate(const std::string& data) {
  // Negative window bits make zlib leave out its own header and checksum.
  z_stream zs{};
  if (deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
  // The bound depends on the stream's settings, so it is asked after deflateInit2. With that much
  // room one Z_FINISH call must complete.
  std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  if (deflate(&zs, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

TZipBuilder& TZipBuilder::Add(TZipMember member) {
  _Members.push_back(std::move(member));
  return *this;
}

TZipBuilder& TZipBuilder::Add(const std::string& name, const std::string& data, uint16_t method) {
  TZipMember m;
  m.Name = name;
  m.Data = data;
  m.Method = method;
  return Add(std::move(m));
}

std::string TZipBuilder::Bytes(bool centralDirectory) const {
  std::string out, central;
  for (const TZipMember& m : _Members) {
    const std::string body = m.Method == 8 ? RawDeflate(m.Data) : m.Data;
    // Checksum and original size describe the unpacked data, the compressed size describes the
    // body.
    const uint32_t crc = m.Crc.value_or(CrcOf(m.Data));
    const uint32_t comp = m.CompSize.value_or(static_cast<uint32_t>(body.size()));
    const uint32_t orig = m.OrigSize.value_or(static_cast<uint32_t>(m.Data.size()));
    const bool late = m.Descriptor != TDescriptor::None;
    const uint16_t flags = m.Flags | (late ? 8 : 0);
    // Taken before the header is written, because the central record points back to the header's
    // first byte.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    Put32(out, 0x04034B50);
    Put16(out, m.Version);
    Put16(out, flags);
    Put16(out, m.Method);
    Put16(out, 0);  // time
    Put16(out, 0x21);  // date: 1 Jan 1980
    // With a descriptor the header holds zeros and the values follow the data; the central record
    // states them either way.
    Put32(out, late ? 0 : crc);
    Put32(out, late ? 0 : comp);
    Put32(out, late ? 0 : orig);
    Put16(out, static_cast<uint32_t>(m.Name.size()));
    Put16(out, 0);
    out += m.Name;
    out += body;
    if (late) {
      if (m.Descriptor == TDescriptor::Signed) Put32(out, 0x08074B50);
      Put32(out, crc);
      Put32(out, comp);
      Put32(out, orig);
    }
    Put32(central, 0x02014B50);
    Put16(central, 20);
    Put16(central, m.Version);
    Put16(central, flags);
    Put16(central, m.Method);
    Put16(central, 0);
    Put16(central, 0x21);
    Put32(central, crc);
    Put32(central, comp);
    Put32(central, orig);
    Put16(central, static_cast<uint32_t>(m.Name.size()));
    for (int i = 0; i < 4; ++i) Put16(central, 0);  // extra, comment, disk, internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, offset);
    central += m.Name;
  }
  if (!centralDirectory) return out;
  // The directory starts where the local part ends.
  const uint32_t at = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054B50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(_Members.size()));
  Put16(out, static_cast<uint32_t>(_Members.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, at);
  Put16(out, 0);
  return out;
}

void TZipBuilder::Save(const std::string& path, bool centralDirectory) const { WriteFileBytes(path, Bytes(centralDirectory)); }

}  // namespace mx::test
