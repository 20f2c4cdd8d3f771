/*
 * Builds ZIP archives in temporary folders, opens them with TZipFile and compares the contents and
 * the exact messages. Member and TZipBuilder describe an archive, Read saves and opens it, and
 * ReadAll turns a stream from GetFile into a string. Opening walks the member headers from the
 * start of the file and reports those it cannot use; damage inside the data shows up later, on
 * extraction. Extraction goes back to the file on disk, so the archive must stay there unchanged
 * while the object is in use. A TCapture has to exist before the call whose messages are checked.
 */
#include "core/zip_file.h"

#include <gtest/gtest.h>

#include "core/memory_stream.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_support.h"
#include "support/zip_builder.h"

namespace mx {
namespace {

using test::ReadFileBytes;
using test::Shell;
using test::TCapture;
using test::TDescriptor;
using test::TTempDir;
using test::TZipBuilder;
using test::TZipMember;
using test::WriteFileBytes;

// A failed load marks the test as failed and still returns what is there. An ASSERT is not
// possible here, as it needs a function returning void.
std::string ReadAll(const Ref<TStream>& s) {
  std::string out;
  EXPECT_TRUE(LoadBytes(s, out));
  return out;
}

// Text that deflates well, with a seed so that members differ.
std::string SampleText(int seed, size_t size) {
  std::string s;
  // Unsigned arithmetic wraps at 32 bits, so a seed gives the same text on every machine.
  uint32_t x = static_cast<uint32_t>(seed) * 2654435761u + 1;
  while (s.size() < size) {
    x = x * 22695477u + 1;
    // There are just 50 different words, "word0" to "word49", and this repetition is what deflate
    // makes use of.
    s += "word" + std::to_string((x >> 16) % 50) + ((x >> 8) % 7 == 0 ? "\n" : " ");
  }
  // The last word usually overshoots the wanted size, so the text is cut and may end inside a
  // word.
  s.resize(size);
  return s;
}

// Bytes with hardly any repetition, for members that do not shrink.
std::string RandomBytes(int seed, size_t size) {
  std::string s(size, '\0');
  uint32_t x = static_cast<uint32_t>(seed);
  for (char& c : s) {
    x = x * 1664525u + 1013904223u;
    // Takes the top byte, because the low bits of such a generator repeat after short cycles.
    c = static_cast<char>(x >> 24);
  }
  return s;
}

// Gives a consistent member with method 8 (deflate) unless told otherwise; 0 stores the data as it
// is. Tests then overwrite single fields such as Crc, CompSize or Version to make the header
// disagree with the data.
TZipMember Member(const std::string& name, const std::string& data, uint16_t method = 8,
                  TDescriptor descriptor = TDescriptor::None) {
  TZipMember m;
  m.Name = name;
  m.Data = data;
  m.Method = method;
  m.Descriptor = descriptor;
  return m;
}

// Replaces test.zip in the folder, so an object opened from it earlier no longer matches the file
// on disk.
Ref<TZipFile> Read(const TTempDir& dir, const TZipBuilder& zip, bool central = false) {
  zip.Save(dir / "test.zip", central);
  return TZipFile::ReadZipFile(dir / "test.zip");
}

TEST(ZipFile, NamesIgnoreCaseAndSlashDirection) {
  TTempDir dir;
  const std::string title = RandomBytes(1, 3000), level = SampleText(2, 20000);
  // The names mix upper and lower case and both slashes, and the folder of the maps is spelled in
  // three ways that must all count as one.
  TZipBuilder zip;
  zip.Add("GRAPHICS\\Title.PNG", title, 0)
      .Add("Levels/", "", 0)
      .Add("Levels/A.map", level)
      .Add("levels/Sub/b.map", "b")
      .Add("LEVELS/C.MAP", "c")
      .Add("Top.ini", "[x]");
  TCapture capture;
  Ref<TZipFile> z = Read(dir, zip);
  ASSERT_TRUE(z);
  EXPECT_TRUE(z->FileExists("graphics/title.png"));
  EXPECT_TRUE(z->FileExists("Graphics\\TITLE.png"));
  EXPECT_TRUE(z->FileExists("LEVELS\\a.MAP"));
  // A name has to match in full; the beginning of one is not enough.
  EXPECT_FALSE(z->FileExists("levels/a.ma"));
  EXPECT_EQ(ReadAll(z->GetFile("graphics/title.png", true)), title);
  EXPECT_EQ(ReadAll(z->GetFile("levels/a.map", true)), level);
  using Names = std::vector<std::string>;
  // A listing gives lower-case names without their folder. It leaves out the entry for the folder
  // itself and anything in folders below it, so b.map is missing here. The slash at the end of the
  // path is optional.
  EXPECT_EQ(z->GetFilesInPath("LEVELS/"), (Names{"a.map", "c.map"}));
  EXPECT_EQ(z->GetFilesInPath("levels\\sub"), (Names{"b.map"}));
  EXPECT_EQ(z->GetFilesInPath("Graphics"), (Names{"title.png"}));
  // The empty path means the top level, not the whole archive.
  EXPECT_EQ(z->GetFilesInPath(""), (Names{"top.ini"}));
  EXPECT_EQ(z->GetFilesInPath("nothing/"), Names{});
  EXPECT_EQ(capture.Err, "");
}

TEST(ZipFile, ServesEveryMemberOfArchivesMadeByRealTools) {
  TTempDir dir;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"readme.txt", SampleText(3, 70000)},
      {"Graphics/Noise.bin", RandomBytes(4, 40000)},
      {"Levels/Deep/One.map", SampleText(5, 123)},
      {"empty.txt", ""},
  };
  for (const auto& [name, data] : files) WriteFileBytes(dir / ("src/" + name), data);
  // Pipe offers write and flush but no way to tell or change the position. Python's zipfile then
  // cannot go back to fill in the header and writes the sizes in a descriptor behind the data.
  const std::string py = "import sys, zipfile\n"
                         "class Pipe:\n"
                         "    def __init__(self, f): self.f = f\n"
                         "    def write(self, b): return self.f.write(b)\n"
                         "    def flush(self): pass\n"
                         "names = sys.argv[3:]\n"
                         "out = open(sys.argv[2], 'wb')\n"
                         "target = Pipe(out) if sys.argv[1] == 'streamed' else out\n"
                         "with zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                         "    for n in names: z.write(n, n)\n";
  WriteFileBytes(dir / "make.py", py);
  const std::string list = "readme.txt Graphics/Noise.bin Levels/Deep/One.map empty.txt";
  // The names in the list are relative to src, so the commands have to run from there for the
  // archive to contain these same names.
  const std::string cd = "cd " + dir.Path() + "/src && ";
  // The option -fz- keeps zip from using Zip64 for piped data. Zip64 members ask for version 45,
  // which the reader skips.
  struct Case {
    const char* maker;
    std::string command;
    bool streamed;
  } cases[] = {
      {"zip -0", cd + "zip -q -0 ../a.zip " + list, false},
      {"zip", cd + "zip -q -9 ../a.zip " + list, false},
      {"zip to a pipe", cd + "zip -q -fz- - " + list + " | cat > ../a.zip", true},
      {"python", cd + "python3 ../make.py plain ../a.zip " + list, false},
      {"python streamed", cd + "python3 ../make.py streamed ../a.zip " + list, true},
  };
  for (const Case& c : cases) {
    // zip adds to an archive that already exists, so without this the members from the previous
    // tool would stay in it.
    DeleteFile(dir / "a.zip");
    ASSERT_EQ(Shell(c.command), 0) << c.maker;
    TCapture capture;
    Ref<TZipFile> z = TZipFile::ReadZipFile(dir / "a.zip");
    ASSERT_TRUE(z) << c.maker;
    for (const auto& [name, data] : files) {
      Ref<TStream> s = z->GetFile(name, true);
      ASSERT_TRUE(s) << c.maker << ": " << name;
      EXPECT_EQ(ReadAll(s), data) << c.maker << ": " << name;
    }
    EXPECT_EQ(capture.Err, "") << c.maker;
    // The message about the search must appear for the streamed archives and for no others.
    EXPECT_EQ(capture.Out.find("HACK") != std::string::npos, c.streamed) << c.maker;
  }
  // zip reading its one member from a pipe names it "-".
  DeleteFile(dir / "a.zip");
  ASSERT_EQ(Shell("cat " + dir.Path() + "/src/readme.txt | zip -q -fz- " + dir.Path() + "/a.zip -"), 0);
  Ref<TZipFile> piped = TZipFile::ReadZipFile(dir / "a.zip");
  ASSERT_TRUE(piped);
  EXPECT_EQ(ReadAll(piped->GetFile("-", true)), files[0].second);
}

TEST(ZipFile, FindsDataDescriptorsWithAndWithoutSignature) {
  TTempDir dir;
  const std::string text = SampleText(6, 5000);
  // Covers all four pairs of descriptor form and method. The member behind the descriptor shows
  // that the search stopped at the right place, because its header is read from there.
  for (TDescriptor d : {TDescriptor::Signed, TDescriptor::Unsigned}) {
    for (uint16_t method : {uint16_t{0}, uint16_t{8}}) {
      TZipBuilder zip;
      zip.Add(Member("Late.txt", text, method, d)).Add("after.txt", "after");
      TCapture capture;
      // The one test that passes true for central on to Save.
      Ref<TZipFile> z = Read(dir, zip, true);
      ASSERT_TRUE(z);
      EXPECT_EQ(ReadAll(z->GetFile("late.txt", true)), text) << method;
      EXPECT_EQ(ReadAll(z->GetFile("after.txt", true)), "after") << method;
      // Messages show the name as spelled in the archive, although lookups ignore case.
      EXPECT_EQ(capture.Out,
                "ZIP Warning: file \"Late.txt\" stores size of compressed data after compressed data!\n"
                "-> HACK: trying to find end of compressed data ... OK.\n");
    }
  }
}

TEST(ZipFile, DescriptorSearchIsNotFooledByItsData) {
  TTempDir dir;
  // 24 bytes of false trails. The size field at offset 8 would belong to a descriptor starting at
  // 4, with "ABCD" as its CRC, and it does say 4; but a header would then have to follow at 16,
  // where "12345678" stands. The signature at offset 12 is followed by twelve bytes of fields from
  // 16 to 27, which run 4 bytes into the real descriptor at 24, and its size field reads "5678"
  // instead of 12.
  std::string data;
  data += "\xFC\xFF\xFF\xFF";  // -4: the size a descriptor would have before the data start
  data += "ABCD";
  // The length is given because the zero bytes would otherwise end the string after its first
  // byte.
  data += std::string("\x04\0\0\0", 4);  // a size field matching its distance, with no header behind
  data += "PK\x07\x08";  // a signature whose size is wrong ...
  data += "12345678";  // ... and whose 12 bytes reach into the real descriptor
  for (TDescriptor d : {TDescriptor::Signed, TDescriptor::Unsigned}) {
    TZipBuilder zip;
    // Method 0 puts the bytes into the file unchanged, which the traps depend on.
    zip.Add(Member("tricky.bin", data, 0, d)).Add("next.txt", "next");
    TCapture capture;
    Ref<TZipFile> z = Read(dir, zip);
    ASSERT_TRUE(z);
    EXPECT_EQ(ReadAll(z->GetFile("tricky.bin", true)), data);
    EXPECT_EQ(ReadAll(z->GetFile("next.txt", true)), "next");
    EXPECT_EQ(capture.Err, "");
  }
}

TEST(ZipFile, FailedDescriptorSearchKeepsTheMembersBefore) {
  TTempDir dir;
  TZipMember lost = Member("lost.txt", "lost", 8, TDescriptor::Signed);
  // No place in this small archive lies 999 bytes behind the start of the data, so the search runs
  // to the end of the file. Without an end for this member the next header cannot be found either,
  // which is why third.txt is lost too.
  lost.CompSize = 999;
  TZipBuilder zip;
  zip.Add("first.txt", "first").Add(lost).Add("third.txt", "third");
  TCapture capture;
  Ref<TZipFile> z = Read(dir, zip);
  ASSERT_TRUE(z);
  EXPECT_EQ(ReadAll(z->GetFile("first.txt", true)), "first");
  EXPECT_FALSE(z->FileExists("lost.txt"));
  EXPECT_FALSE(z->FileExists("third.txt"));
  EXPECT_NE(capture.Out.find("-> HACK: trying to find end of compressed data ... ERROR!\n"
                             "No more entries can be read from the file!\n\n"),
            std::string::npos);
}

TEST(ZipFile, SkipsMembersItCannotReadAndKeepsTheRest) {
  TTempDir dir;
  // Each of the first four members has one property the reader does not support: method 12,
  // version 45, the encryption bit in Flags and method 1. Their sizes are correct, so the reader
  // can step over them to good.txt.
  TZipMember bzip = Member("packed.bz", "zzz", 12);
  TZipMember newer = Member("new.txt", "new");
  newer.Version = 45;
  TZipMember secret = Member("secret.txt", "secret", 0);
  secret.Flags = 1;
  TZipMember shrunk = Member("shrunk.txt", "s", 1);
  shrunk.Version = 10;
  TZipBuilder zip;
  zip.Add(bzip).Add(newer).Add(secret).Add(shrunk).Add("good.txt", "good");
  TCapture capture;
  Ref<TZipFile> z = Read(dir, zip);
  ASSERT_TRUE(z);
  EXPECT_EQ(capture.Out,
            "ZIP: skipping entry \"packed.bz\" (uses unsupported compression BZIP2)\n"
            "ZIP: skipping entry \"new.txt\" (requires ZIP version 45)\n"
            "ZIP: skipping entry \"secret.txt\" (encrypted)\n"
            "ZIP: skipping entry \"shrunk.txt\" (uses unsupported compression Shrink)\n");
  // Skipped members are not kept in the map at all, so a later lookup does not find them.
  EXPECT_EQ(z->EntryMap.size(), 1u);
  EXPECT_EQ(ReadAll(z->GetFile("good.txt", true)), "good");
  // Methods without a known name are shown as their plain number, as 7 and 99 are.
  struct Name {
    int method;
    const char* text;
  } names[] = {{0, "Store"}, {6, "Implode"}, {8, "Deflate"}, {9, "Deflate64"}, {14, "LZMA"},
               {98, "PPMd"}, {7, "7"}, {99, "99"}};
  for (const Name& n : names) EXPECT_EQ(ZipCompressionName(n.method), n.text);
}

TEST(ZipFile, ChecksTheCrcOfDeflatedMembersButNotOfStoredWindows) {
  TTempDir dir;
  TZipMember deflated = Member("bad.txt", "deflated text", 8);
  // The wrong CRC is not noticed on opening. It matters when the data is extracted with checking
  // turned on.
  deflated.Crc = 0x12345678;
  TZipMember stored = Member("stored.txt", "stored text", 0);
  stored.Crc = 0x12345678;
  TZipBuilder zip;
  zip.Add(deflated).Add(stored);
  Ref<TZipFile> z = Read(dir, zip);
  ASSERT_TRUE(z);
  TCapture capture;
  EXPECT_FALSE(z->GetFile("bad.txt", true));
  // The message gives the CRC calculated from the data first and the one from the header second.
  EXPECT_EQ(capture.Err, "ZIP ERROR: cannot extract file \"bad.txt\" (CRC error: " +
                             Hex8(Crc32("deflated text", 13)) + " <> 12345678)\n");
  // With false as the last argument the same member is delivered in spite of its CRC.
  EXPECT_EQ(ReadAll(z->GetFile("bad.txt", false)), "deflated text");
  // GetFile hands out a stored member without checking it, even when asked to. ExtractFile does
  // check it and returns 0 for the same member.
  EXPECT_EQ(ReadAll(z->GetFile("stored.txt", true)), "stored text");
  EXPECT_EQ(z->ExtractFile("stored.txt", dir / "out.txt", true), 0);
}

TEST(ZipFile, ExtractionFailsWhenTheArchiveChangedOrWent) {
  TTempDir dir;
  TZipBuilder zip;
  zip.Add("packed.txt", SampleText(7, 1000)).Add("plain.txt", "plain", 0);
  Ref<TZipFile> z = Read(dir, zip);
  ASSERT_TRUE(z);
  // Appending a member leaves the bytes of packed.txt where they were, yet extraction is refused:
  // the test is whether the archive as a whole has changed since it was opened.
  zip.Add("more.txt", "more").Save(dir / "test.zip");
  TCapture capture;
  EXPECT_FALSE(z->GetFile("packed.txt", true));
  EXPECT_FALSE(z->GetFile("plain.txt", true));
  EXPECT_EQ(z->ExtractFile("packed.txt", dir / "out.txt", true), 0);
  // The name is looked up before the archive is checked, so this reports a missing file and not an
  // altered one.
  EXPECT_EQ(z->ExtractFile("absent.txt", dir / "out.txt", true), 0);
  DeleteFile(dir / "test.zip");
  EXPECT_FALSE(z->GetFile("packed.txt", true));
  EXPECT_EQ(capture.Err,
            "ZIP ERROR: cannot extract file \"packed.txt\" (ZIP file has been altered)\n"
            "ZIP ERROR: cannot extract file \"plain.txt\" (ZIP file has been altered)\n"
            "ZIP ERROR: cannot extract file \"packed.txt\" (ZIP file has been altered)\n"
            "ZIP ERROR: cannot extract file \"absent.txt\" (file not found)\n"
            "ZIP ERROR: cannot extract file \"packed.txt\" (could not open ZIP file)\n");
  // A failed extraction must not leave a target file behind.
  EXPECT_EQ(FileType(dir / "out.txt"), FILETYPE_NONE);
}

TEST(ZipFile, RefusesMembersWithImpossibleSizes) {
  TTempDir dir;
  // Overrides the sizes stated for a member. An empty optional leaves that size to the builder,
  // which then uses the real one.
  auto with = [](TZipMember m, std::optional<uint32_t> comp, std::optional<uint32_t> orig) {
    m.CompSize = comp;
    m.OrigSize = orig;
    return m;
  };
  const std::string text = SampleText(8, 4000);
  // Deflate reaches about 1032 to 1 at best, so 3000000 bytes would need some 2907 compressed
  // ones, more than this text packs into. Stored members must have two equal sizes. In the 2 GiB
  // row they are equal, so the end of the file is what rules it out; 0x80000000 would also be
  // negative as a signed 32-bit number.
  struct Case {
    const char* what;
    TZipMember member;
    const char* message;
  } cases[] = {
      {"compressed size past the end", with(Member("h", text), 0xFFFFFFFF, {}), "runs past the end of the file"},
      {"compressed size just past the end", with(Member("h", text), 5000, {}), "runs past the end of the file"},
      {"huge deflated size", with(Member("h", text), {}, 0xFFFFFFF0), "(impossible sizes)"},
      {"deflated size beyond any ratio", with(Member("h", text), {}, 3000000), "(impossible sizes)"},
      {"stored sizes differ", with(Member("h", text, 0), {}, 0x7FFFFFFF), "(impossible sizes)"},
      {"stored window of 2 GiB", with(Member("h", text, 0), 0x80000000, 0x80000000), "runs past the end of the file"},
      {"late huge size", with(Member("h", text, 8, TDescriptor::Signed), {}, 0xFFFFFFF0), "(impossible sizes)"},
  };
  for (const Case& c : cases) {
    TZipBuilder zip;
    // The bad member comes last, so its data would have to run past the end of the file if the
    // stated size is too large.
    zip.Add("ok.txt", "ok").Add(c.member);
    TCapture capture;
    Ref<TZipFile> z = Read(dir, zip);
    ASSERT_TRUE(z) << c.what;
    EXPECT_FALSE(z->FileExists("h")) << c.what;
    EXPECT_FALSE(z->GetFile("h", true)) << c.what;
    EXPECT_EQ(ReadAll(z->GetFile("ok.txt", true)), "ok") << c.what;
    // Some of these messages go to standard output and others to standard error, so both are
    // searched.
    EXPECT_NE((capture.Out + capture.Err).find(c.message), std::string::npos) << c.what << ": " << capture.Out
                                                                              << capture.Err;
  }
  // Headers cut short keep the members before them.
  const std::string good = TZipBuilder().Add("ok.txt", "ok").Bytes();
  const std::string header = TZipBuilder().Add("longer-name.txt", "x").Bytes();
  // A cut at 10 falls inside the fixed 30 bytes of the header. A cut at 32 leaves those whole but
  // keeps just 2 of the 15 letters of the name. In both cases the offset reported is where the
  // broken header starts.
  for (size_t cut : {size_t{10}, size_t{32}}) {
    WriteFileBytes(dir / "cut.zip", good + header.substr(0, cut));
    TCapture capture;
    Ref<TZipFile> z = TZipFile::ReadZipFile(dir / "cut.zip");
    ASSERT_TRUE(z) << cut;
    EXPECT_EQ(z->EntryMap.size(), 1u) << cut;
    EXPECT_EQ(capture.Err, "ZIP ERROR: truncated header at offset 0x" + Hex8(static_cast<uint32_t>(good.size())) + "\n");
  }
}

TEST(ZipFile, InflatingNeedsExactlyTheStatedSize) {
  TTempDir dir;
  const std::string text = SampleText(9, 3000);
  TZipMember shorter = Member("shorter.txt", text);
  // One byte less than the data inflates to, and below one byte more. CRC checking is off in both
  // calls, so the refusal comes from the size alone.
  shorter.OrigSize = 2999;
  TZipMember longer = Member("longer.txt", text);
  longer.OrigSize = 3001;
  TZipBuilder zip;
  zip.Add(shorter).Add(longer);
  Ref<TZipFile> z = Read(dir, zip);
  ASSERT_TRUE(z);
  TCapture capture;
  EXPECT_FALSE(z->GetFile("shorter.txt", false));
  EXPECT_FALSE(z->GetFile("longer.txt", false));
  EXPECT_EQ(capture.Err,
            "ZIP ERROR: cannot extract file \"shorter.txt\" (invalid compressed data)\n"
            "ZIP ERROR: cannot extract file \"longer.txt\" (invalid compressed data)\n");
  // Damaged deflate data is caught by zlib or by the CRC.
  std::string bytes = TZipBuilder().Add("hurt.txt", text).Bytes();
  // The fixed header takes 30 bytes and the name 8, so the inverted bytes lie behind both. The
  // archive therefore still opens and the damage shows on extraction.
  for (size_t i = 40; i < 60; ++i) bytes[i] = static_cast<char>(~bytes[i]);
  WriteFileBytes(dir / "hurt.zip", bytes);
  Ref<TZipFile> hurt = TZipFile::ReadZipFile(dir / "hurt.zip");
  ASSERT_TRUE(hurt);
  EXPECT_FALSE(hurt->GetFile("hurt.txt", true));
}

TEST(ZipFile, ExtractsToFilesAndStreamsAndReportsWhatFails) {
  TTempDir dir;
  const std::string text = SampleText(10, 9000);
  TZipBuilder zip;
  zip.Add("font.ttf", text).Add("empty.txt", "").Add("Stored/", "", 0);
  Ref<TZipFile> z = Read(dir, zip);
  ASSERT_TRUE(z);
  EXPECT_EQ(z->ExtractFile("FONT.TTF", dir / "font.ttf", true), 1);
  EXPECT_EQ(ReadFileBytes(dir / "font.ttf"), text);
  // The stream has more room than needed: its size becomes that of the member, and its capacity
  // stays as it was.
  auto memory = New<TMemoryStream>(10000);
  EXPECT_EQ(z->ExtractFile("font.ttf", memory, true), 1);
  EXPECT_EQ(memory->Size(), 9000);
  EXPECT_EQ(memory->Capacity(), 10000);
  TCapture capture;
  // Missing folders are not created. This and the stream of 100 bytes, too small for 9000, give
  // the same message.
  EXPECT_EQ(z->ExtractFile("font.ttf", dir / "no/such/folder/font.ttf", true), 0);
  auto small = New<TMemoryStream>(100);
  EXPECT_EQ(z->ExtractFile("font.ttf", small, true), 0);
  EXPECT_EQ(capture.Err,
            "ZIP ERROR: cannot extract file \"font.ttf\" (could not write destination)\n"
            "ZIP ERROR: cannot extract file \"font.ttf\" (could not write destination)\n");
  // An empty member is an empty stream, whichever method stored it.
  Ref<TStream> empty = z->GetFile("empty.txt", true);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Size(), 0);
  // A folder entry can be fetched like any other member, and it has no data.
  EXPECT_TRUE(z->GetFile("stored/", true));
  EXPECT_EQ(z->ExtractFile("empty.txt", dir / "empty.txt", true), 1);
  EXPECT_EQ(FileSize(dir / "empty.txt"), 0);
}

TEST(ZipFile, SignaturesDecideWhatIsAnArchive) {
  TTempDir dir;
  // The third and fourth bytes decide here: "xx" in front of 03 04 is accepted, while the end
  // record "PK" 05 06 is not. Files shorter than four bytes are no archives.
  struct Case {
    std::string bytes;
    bool zip;
  } cases[] = {
      {"PK\x03\x04rest", true}, {"xx\x03\x04", true}, {"PK\x05\x06", false}, {"PK", false}, {"", false},
  };
  for (const Case& c : cases) {
    WriteFileBytes(dir / "f", c.bytes);
    EXPECT_EQ(IsZipFile(dir / "f"), c.zip) << c.bytes;
  }
  EXPECT_FALSE(IsZipFile(dir / "missing"));
  // The file still holds the bytes of the last row, which are empty.
  EXPECT_FALSE(TZipFile::ReadZipFile(dir / "f"));
  TCapture capture;
  const std::string good = TZipBuilder().Add("a.txt", "a").Bytes();
  // "ABCD" stands where the next header is due and is read as a little-endian number, hence
  // 0x44434241. An unknown signature makes the whole archive fail, unlike a header cut short,
  // which keeps the members before it.
  WriteFileBytes(dir / "junk.zip", good + "ABCDjunk");
  EXPECT_FALSE(TZipFile::ReadZipFile(dir / "junk.zip"));
  EXPECT_EQ(capture.Err, "ZIP ERROR: unknown header signature: 0x44434241 at offset 0x" +
                             Hex8(static_cast<uint32_t>(good.size())) + "\n");
}

}  // namespace
}  // namespace mx
