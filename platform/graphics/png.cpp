#include "platform/graphics/png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace mx {

namespace {

// Deflate never packs more than about 1032 bytes into one, so a picture whose raw rows
// would exceed that many times the bytes left cannot be real; refusing it early keeps a
// forged header from allocating gigabytes.
constexpr int64_t MAX_DEFLATE_RATIO = 1100;
constexpr int64_t MAX_PIXELS = int64_t{1} << 26;

// Every chunk libpng knows except those that make the pixels (IHDR, PLTE, tRNS, IDAT, IEND).
constexpr png_byte SKIPPED_CHUNKS[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                      "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
constexpr int SKIPPED_CHUNK_COUNT = 17;

void ReadData(png_structp png, png_bytep data, png_size_t length) {
  auto* stream = static_cast<TStream*>(png_get_io_ptr(png));
  if (stream->Read(data, static_cast<int64_t>(length)) != static_cast<int64_t>(length)) png_error(png, "short read");
}

void WriteData(png_structp png, png_bytep data, png_size_t length) {
  auto* stream = static_cast<TStream*>(png_get_io_ptr(png));
  if (stream->Write(data, static_cast<int64_t>(length)) != static_cast<int64_t>(length)) png_error(png, "short write");
}

void FlushData(png_structp png) { static_cast<TStream*>(png_get_io_ptr(png))->Flush(); }

// libpng reports trouble on standard error unless told otherwise; a bad picture is a
// normal failure here.
void Quiet(png_structp, png_const_charp) {}
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

struct TReadHandles {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ~TReadHandles() { png_destroy_read_struct(&Png, Info ? &Info : nullptr, nullptr); }
};

struct TWriteHandles {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ~TWriteHandles() { png_destroy_write_struct(&Png, Info ? &Info : nullptr); }
};

bool PlausibleSize(png_uint_32 w, png_uint_32 h, int channels, int depth, int64_t bytesLeft) {
  if (w == 0 || h == 0 || w > TPixmap::MAX_PIXMAP_SIDE || h > TPixmap::MAX_PIXMAP_SIDE) return false;
  if (int64_t{w} * h > MAX_PIXELS) return false;
  const int64_t raw = int64_t{h} * (1 + (int64_t{w} * channels * depth + 7) / 8);
  return raw <= bytesLeft * MAX_DEFLATE_RATIO;
}

// Everything between setjmp and a libpng error lives in C structures or in objects made
// before the jump point, so the long jump skips no destructor.
bool ReadInto(TReadHandles& h, TStream& stream, Ref<TPixmap>& out, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(h.Png))) return false;
  png_set_read_fn(h.Png, &stream, ReadData);
  // libpng allocates an ancillary chunk's claimed length before reading it, so a forged
  // length could ask for gigabytes; none of them matters to the pixels, so all are skipped.
  png_set_keep_unknown_chunks(h.Png, PNG_HANDLE_CHUNK_NEVER, SKIPPED_CHUNKS, SKIPPED_CHUNK_COUNT);
  png_set_chunk_malloc_max(h.Png, static_cast<png_alloc_size_t>(std::max<int64_t>(stream.BytesLeft(), 1)));
  png_read_info(h.Png, h.Info);
  const png_uint_32 w = png_get_image_width(h.Png, h.Info), ht = png_get_image_height(h.Png, h.Info);
  if (!PlausibleSize(w, ht, png_get_channels(h.Png, h.Info), png_get_bit_depth(h.Png, h.Info), stream.BytesLeft()))
    return false;
  png_set_expand(h.Png);
  png_set_strip_16(h.Png);
  png_set_gray_to_rgb(h.Png);
  png_set_add_alpha(h.Png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(h.Png);
  png_read_update_info(h.Png, h.Info);
  if (png_get_rowbytes(h.Png, h.Info) != w * 4) return false;
  out = TPixmap::Create(static_cast<int>(w), static_cast<int>(ht));
  if (!out) return false;
  rows.resize(ht);
  for (png_uint_32 y = 0; y < ht; ++y) rows[y] = out->PixelPtr(0, static_cast<int>(y));
  png_read_image(h.Png, rows.data());
  png_read_end(h.Png, nullptr);
  return true;
}

bool WriteFrom(TWriteHandles& h, TStream& stream, const TPixmap& rgba, int level, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(h.Png))) return false;
  png_set_write_fn(h.Png, &stream, WriteData, FlushData);
  png_set_compression_level(h.Png, std::clamp(level, 0, 9));
  png_set_IHDR(h.Png, h.Info, rgba.Width(), rgba.Height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(h.Png, h.Info);
  png_write_image(h.Png, rows.data());
  png_write_end(h.Png, nullptr);
  return true;
}

}  // namespace

Ref<TPixmap> LoadPixmapPNG(const TStreamSource& source) {
  Ref<TStream> stream = ReadStream(source);
  if (!stream) return nullptr;
  TReadHandles h;
  h.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
  if (h.Png) h.Info = png_create_info_struct(h.Png);
  Ref<TPixmap> out;
  std::vector<png_bytep> rows;
  const bool ok = h.Info && ReadInto(h, *stream, out, rows);
  stream->Close();
  return ok ? out : nullptr;
}

bool SavePixmapPNG(const TPixmap& pixmap, TStream& stream, int level) {
  Ref<TPixmap> converted;
  const TPixmap* rgba = &pixmap;
  if (pixmap.Format() != PF_RGBA8888) {
    converted = pixmap.Convert(PF_RGBA8888);
    rgba = converted.Get();
  }
  std::vector<png_bytep> rows(rgba->Height());
  for (int y = 0; y < rgba->Height(); ++y) rows[y] = const_cast<png_bytep>(rgba->PixelPtr(0, y));
  TWriteHandles h;
  h.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
  if (h.Png) h.Info = png_create_info_struct(h.Png);
  return h.Info && WriteFrom(h, stream, *rgba, level, rows);
}

bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path, int level) {
  auto file = TAtomicFile::Create(path);
  if (!file || !SavePixmapPNG(pixmap, *file, level)) return false;
  return file->Commit();
}

}  // namespace mx
