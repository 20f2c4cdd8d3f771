#pragma once
// ZIP archives as data paths: the local headers are walked once, members are served as
// windows (stored) or inflated buffers (deflated). Notes go to standard output, errors to
// standard error: archives are read at start-up, before the log is open.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/stream.h"

namespace mx {

constexpr uint32_t ZIP_LOCAL_HEADER_SIGNATURE = 0x04034B50;
constexpr uint32_t ZIP_DESCRIPTOR_SIGNATURE = 0x08074B50;
constexpr uint16_t ZIP_METHOD_STORE = 0;
constexpr uint16_t ZIP_METHOD_DEFLATE = 8;
constexpr uint16_t ZIP_FLAG_ENCRYPTED = 1;
constexpr uint16_t ZIP_FLAG_DESCRIPTOR = 8;
// The newest format version this reader understands, times ten.
constexpr int ZIP_MAX_VERSION = 20;

class TZipFileHeader : public TObject {
public:
  uint16_t Version = 0;
  uint16_t BitFlag = 0;
  uint16_t Compression = 0;
  uint16_t ModTime = 0;
  uint16_t ModDate = 0;
  uint32_t CRC32 = 0;
  uint32_t CompSize = 0;
  uint32_t OrigSize = 0;
  uint16_t PathLength = 0;
  uint16_t ExtraLength = 0;
  std::string Path;
  std::string Extra;
};

class TZipDataDescriptor : public TObject {
public:
  uint32_t CRC32 = 0;
  uint32_t CompSize = 0;
  uint32_t OrigSize = 0;
  // The descriptor at the stream position, with or without its signature.
  static Ref<TZipDataDescriptor> ReadDataDescriptor(TStream& in);
  // The three fields alone, when the signature has already been read.
  static Ref<TZipDataDescriptor> ReadFields(TStream& in);
};

class TZipLocalFileHeader : public TZipFileHeader {
public:
  int64_t DataOffset = 0;
  Ref<TZipDataDescriptor> DataDescriptor;
  // The header behind its signature; none when it runs past the end of the file.
  static Ref<TZipLocalFileHeader> ReadLocalFileHeader(TStream& in);
  // Sizes and CRC as they hold for the data: from the descriptor when there is one.
  uint32_t DataCRC() const;
  uint32_t DataCompSize() const;
  uint32_t DataOrigSize() const;
};

class TZipEndOfCentralDirectory : public TObject {
public:
  uint16_t DiskNumber = 0;
  uint16_t StartDisk = 0;
  uint16_t EntriesHere = 0;
  uint16_t EntriesTotal = 0;
  uint32_t DirectorySize = 0;
  uint32_t DirectoryOff = 0;
  uint16_t CommentLength = 0;
  std::string Comment;
  static Ref<TZipEndOfCentralDirectory> ReadEndRecord(TStream& in);
};

class TZipFile : public TObject {
public:
  std::map<std::string, Ref<TZipLocalFileHeader>> EntryMap;
  std::string ZipUrl;
  int64_t ZipSize = 0;
  // Directory key (no trailing "/", "" for the top) to its file names, in archive order.
  std::map<std::string, std::vector<std::string>> DirMap;

  // None when the file is no archive or its headers cannot be walked.
  static Ref<TZipFile> ReadZipFile(const std::string& path);
  void AddEntry(const Ref<TZipLocalFileHeader>& header);
  // The member as a stream positioned at 0, or none.
  Ref<TStream> GetFile(const std::string& name, bool checkCrc);
  // Writes the member to a path (created) or into a stream (left open); 1 on success.
  uint8_t ExtractFile(const std::string& name, const TStreamSource& destination, bool checkCrc);
  bool FileExists(const std::string& name) const;
  // File names directly in the directory, lower case, in archive order.
  std::vector<std::string> GetFilesInPath(const std::string& dir) const;

private:
  const TZipLocalFileHeader* _Find(const std::string& name) const;
  bool _Fits(const TZipLocalFileHeader& h) const;
  bool _FindDescriptor(TStream& in, TZipLocalFileHeader& h);
  // Reads and checks the member's data into out, which holds DataOrigSize() bytes.
  bool _ReadData(const std::string& name, const TZipLocalFileHeader& h, uint8_t* out, bool checkCrc) const;
};

// True when the third and fourth bytes of the file are 3 and 4.
bool IsZipFile(const std::string& path);
std::string ZipCompressionName(int method);
// A member name as a map key: "\" as "/", lower case.
std::string ZipKey(const std::string& name);

}  // namespace mx
