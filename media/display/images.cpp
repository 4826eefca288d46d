// Picture files on drive A: read for LOAD IMAGE / BMP / JPG / PNG and BLIT
// LOAD, and written as BMP by SAVE IMAGE.
#include "media/display/images.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

// libjpeg's header needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "board/storage/drive_a.h"
#include "board/storage/drive_space.h"
#include "interp/expressions/eval.h"
#include "interp/values/memory_budget.h"
#include "interp/program/parse.h"
#include "media/display/draw_args.h"
#include "media/display/framebuffers.h"

namespace {

bool SizeAllowed(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

// SizeAllowed, noting a real size past the limits in `tooLarge`.
bool SizeAllowed(int64_t width, int64_t height, PictureSize* tooLarge) {
  if (SizeAllowed(width, height)) return true;
  if (tooLarge && width >= 1 && height >= 1) *tooLarge = PictureSize{width, height};
  return false;
}

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The ancillary PNG chunks that shape how the pixels come out; every other
// ancillary chunk (text, time, profiles, private ones) is left out.
bool PngChunkShapesPixels(const uint8_t* type) {
  for (const char* kept : {"tRNS", "gAMA", "cHRM", "sRGB", "sBIT", "bKGD"})
    if (std::memcmp(type, kept, 4) == 0) return true;
  return false;
}

// The PNG with its chunks walked before libpng sees them, whose simplified
// reader has no limits of its own: every chunk must lie within the file (a
// length past its end refuses it), the critical chunks are kept, and of the
// ancillary ones only those that shape the pixels, and only when small. So
// libpng never allocates for a chunk more than the file holds, and nothing
// for text, however much a chunk claims.
constexpr uint32_t kMaxKeptAncillaryChunk = 1024;
bool WalkPngChunks(const uint8_t* data, size_t size, std::vector<uint8_t>& walked) {
  walked.assign(data, data + 8);
  size_t at = 8;
  while (at < size) {
    if (size - at < 12) return false;
    const uint32_t length = Be32(data + at);
    const uint8_t* type = data + at + 4;
    if (length > size - at - 12) return false;
    const bool critical = (type[0] & 0x20) == 0;
    if (critical || (PngChunkShapesPixels(type) && length <= kMaxKeptAncillaryChunk))
      walked.insert(walked.end(), data + at, data + at + 12 + length);
    at += 12 + size_t(length);
    if (std::memcmp(type, "IEND", 4) == 0) break;
  }
  return true;
}

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

// A channel of a BITFIELDS pixel scaled to 8 bits (mask 0: the channel is 0).
struct Channel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint32_t Max = 0;
  explicit Channel(uint32_t mask) : Mask(mask) {
    if (mask == 0) return;
    while (((mask >> Shift) & 1) == 0) ++Shift;
    Max = mask >> Shift;
  }
  uint32_t Of(uint32_t pixel) const { return Max == 0 ? 0 : ((pixel & Mask) >> Shift) * 255 / Max; }
};

// BMP compression numbers.
constexpr uint32_t kBmpPlain = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitFields = 3, kBmpAlphaBitFields = 6;

// The pixels of an RLE8 or RLE4 BMP, bottom-up, into pic (already made, every
// pixel palette entry 0, as the rows a delta skips over stay). Each code is
// two bytes: a count and a palette index (RLE4: two indexes, high nibble
// first, taken in turn), or 0 and an escape: 0 ends the row, 1 ends the
// picture, 2 moves right and up by the next two bytes, 3 or more is that
// many indexes as they are, padded to a 16-bit boundary. Every code is read
// only when the file holds it, and pixels past a row's end or the top row
// are dropped; the position only moves forward, so the work is bounded by
// the file and the picture. False when the file ends before the picture does.
bool DecodeBmpRle(const uint8_t* data, size_t size, size_t at, bool rle4, const std::vector<uint32_t>& palette,
                  Picture& pic) {
  const int64_t width = pic.Width, height = pic.Height;
  int64_t x = 0, y = 0;
  auto put = [&](int64_t px, uint32_t index) {
    if (px < width && y < height) pic.Row(int(height - 1 - y))[px] = index < palette.size() ? palette[index] : 0;
  };
  while (y < height) {
    if (size - at < 2) return false;
    const uint32_t count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      const int64_t shown = std::min<int64_t>(count, std::max<int64_t>(width - x, 0));
      for (int64_t i = 0; i < shown; ++i) put(x + i, rle4 ? ((i & 1) ? value & 15 : value >> 4) : value);
      x += count;
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (size - at < 2) return false;
      x += data[at];
      y += data[at + 1];
      at += 2;
    } else {
      const size_t bytes = rle4 ? (value + 1) / 2 : value;
      const size_t padded = (bytes + 1) & ~size_t(1);
      if (size - at < padded) return false;
      const int64_t shown = std::min<int64_t>(value, std::max<int64_t>(width - x, 0));
      for (int64_t i = 0; i < shown; ++i)
        put(x + i, rle4 ? ((i & 1) ? data[at + size_t(i) / 2] & 15 : data[at + size_t(i) / 2] >> 4) : data[at + size_t(i)]);
      x += value;
      at += padded;
    }
  }
  return true;
}

}  // namespace

// BMP of 1, 2, 4, 8, 16, 24 or 32 bits a pixel, plain, with bit fields, or
// run-length coded (RLE8, RLE4), with the core or any later info header,
// bottom-up or top-down (plain only). Everything the header claims is
// checked against the file's length before a pixel is read.
bool DecodeBmp(const uint8_t* data, size_t size, Picture& out, PictureSize* tooLarge) {
  if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t pixelOffset = Le32(data + 10);
  const uint32_t headerSize = Le32(data + 14);
  if (headerSize < 12 || size_t(14) + headerSize > size) return false;
  int64_t width, height;
  uint32_t planes, bits, compression = 0, paletteCount = 0;
  const uint8_t* h = data + 14;
  if (headerSize == 12) {
    width = Le16(h + 4);
    height = int16_t(Le16(h + 6));
    planes = Le16(h + 8);
    bits = Le16(h + 10);
  } else {
    if (headerSize < 16) return false;
    width = int32_t(Le32(h + 4));
    height = int32_t(Le32(h + 8));
    planes = Le16(h + 12);
    bits = Le16(h + 14);
    if (headerSize >= 20) compression = Le32(h + 16);
    if (headerSize >= 36) paletteCount = Le32(h + 32);
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (planes != 1 || !SizeAllowed(width, height, tooLarge)) return false;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  const bool bitFields = compression == kBmpBitFields || compression == kBmpAlphaBitFields;
  const bool rle = (compression == kBmpRle8 && bits == 8) || (compression == kBmpRle4 && bits == 4);
  // Bit fields are for 16 and 32 bits; a run-length picture is bottom-up.
  if (compression != kBmpPlain && !(bitFields && (bits == 16 || bits == 32)) && !(rle && !topDown)) return false;

  uint32_t masks[3] = {0, 0, 0};
  if (bitFields) {
    // The masks follow a 40-byte header, or lie inside a longer one.
    if (size < size_t(14) + 40 + 12) return false;
    for (int i = 0; i < 3; ++i) masks[i] = Le32(data + 14 + 40 + 4 * i);
  } else if (bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bits == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }

  std::vector<uint32_t> palette;
  if (bits <= 8) {
    const uint32_t most = 1u << bits;
    const uint32_t count = paletteCount == 0 || paletteCount > most ? most : paletteCount;
    const size_t entry = headerSize == 12 ? 3 : 4;
    size_t start = 14 + size_t(headerSize);
    if (bitFields) start += headerSize == 40 ? 12 : 0;
    // A palette cut short by the pixels or the file's end keeps what is there.
    size_t end = std::min<size_t>(size, pixelOffset > start ? pixelOffset : size);
    for (uint32_t i = 0; i < count && start + (i + 1) * entry <= end; ++i) {
      const uint8_t* p = data + start + i * entry;
      palette.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
    if (palette.empty()) return false;
  }

  if (pixelOffset > size) return false;
  if (rle) {
    Picture pic;
    if (!pic.MakeCounted(int(width), int(height), palette[0]) ||
        !DecodeBmpRle(data, size, pixelOffset, compression == kBmpRle4, palette, pic))
      return false;
    out = std::move(pic);
    return true;
  }
  const uint64_t stride = ((uint64_t(width) * bits + 31) / 32) * 4;
  if (stride * uint64_t(height) > size - pixelOffset) return false;

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  Picture pic;
  if (!pic.MakeCounted(int(width), int(height))) return false;
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* src = data + pixelOffset + stride * uint64_t(topDown ? row : height - 1 - row);
    uint32_t* dst = pic.Row(int(row));
    for (int64_t x = 0; x < width; ++x) {
      uint32_t c;
      if (bits <= 8) {
        const uint64_t bit = uint64_t(x) * bits;
        const uint32_t index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        c = index < palette.size() ? palette[index] : 0;
      } else if (bits == 24) {
        const uint8_t* p = src + x * 3;
        c = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
      } else {
        const uint32_t v = bits == 16 ? Le16(src + x * 2) : Le32(src + x * 4);
        c = red.Of(v) << 16 | green.Of(v) << 8 | blue.Of(v);
      }
      dst[x] = c;
    }
  }
  out = std::move(pic);
  return true;
}

// libpng's simplified reader: it reports a damaged or truncated file as a
// failure. Its alpha is laid over black, or handed out when the caller wants
// it and the file has an alpha channel.
bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::vector<uint8_t>* alpha, PictureSize* tooLarge) {
  if (alpha) alpha->clear();
  std::vector<uint8_t> walked;
  if (!WalkPngChunks(data, size, walked)) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, walked.data(), walked.size())) return false;
  if (!SizeAllowed(image.width, image.height, tooLarge)) {
    png_image_free(&image);
    return false;
  }
  const bool keepAlpha = alpha != nullptr && (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const size_t channels = keepAlpha ? 4 : 3;
  image.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(size_t(image.width) * image.height * channels);
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, keepAlpha ? nullptr : &black, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  Picture pic;
  if (!pic.MakeCounted(int(image.width), int(image.height))) return false;
  for (size_t i = 0; i < pic.Pixels.size(); ++i) {
    const uint8_t* p = rgb.data() + channels * i;
    pic.Pixels[i] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  if (keepAlpha) {
    alpha->resize(pic.Pixels.size());
    for (size_t i = 0; i < alpha->size(); ++i) (*alpha)[i] = rgb[4 * i + 3];
  }
  out = std::move(pic);
  return true;
}

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it
// jumps back to DecodeJpeg. Warnings (a truncated file, corrupt data) count
// as errors too, so that half a picture is never drawn.
struct JpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Back;
};

[[noreturn]] void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->Back, 1); }

// libjpeg calls the progress monitor once per row of blocks it reads and per
// row it hands out: there the scans are counted against kMaxJpegScans and
// the work is reported, and either ends the decoding through the error exit.
struct JpegProgress {
  jpeg_progress_mgr Manager;
  WorkMeter* Meter = nullptr;
  bool TooManyScans = false;
};

void JpegProgressMonitor(j_common_ptr common) {
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  auto* progress = reinterpret_cast<JpegProgress*>(common->progress);
  if (info->input_scan_number > kMaxJpegScans) {
    progress->TooManyScans = true;
    JpegFail(common);
  }
  // A row of blocks is 8 (or 16) rows of every component.
  const uint64_t steps = uint64_t(info->image_width) * uint64_t(info->num_components) * DCTSIZE *
                         uint64_t(std::max(info->max_v_samp_factor, 1));
  if (progress->Meter != nullptr && !progress->Meter->Add(steps)) JpegFail(common);
}

void JpegMessage(j_common_ptr info, int level) {
  if (level < 0) JpegFail(info);
}

void JpegSilent(j_common_ptr) {}

// Between setjmp and a longjmp only plain C objects and the caller's picture
// are touched, so the jump skips no destructor.
// The most libjpeg may allocate for one picture: a whole-picture coefficient
// buffer of the largest picture allowed (a progressive file) fits.
constexpr long kMaxJpegMemory = 256L * 1024 * 1024;

bool DecodeJpegInto(const uint8_t* data, size_t size, Picture& pic, jpeg_decompress_struct& info, JpegError& error,
                    JpegProgress& progress, uint8_t*& row, PictureSize* tooLarge, bool refuseProgressive) {
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = JpegFail;
  error.Manager.emit_message = JpegMessage;
  error.Manager.output_message = JpegSilent;
  if (setjmp(error.Back)) {
    if (progress.TooManyScans && tooLarge) *tooLarge = PictureSize{0, 0, kMaxJpegScans};
    return false;
  }
  jpeg_create_decompress(&info);
  progress.Manager.progress_monitor = JpegProgressMonitor;
  info.progress = &progress.Manager;
  info.mem->max_memory_to_use = kMaxJpegMemory;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (refuseProgressive && info.progressive_mode) {
    if (tooLarge) tooLarge->Progressive = true;
    return false;
  }
  if (!SizeAllowed(info.image_width, info.image_height, tooLarge)) return false;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || int64_t(info.output_width) != int64_t(info.image_width) ||
      int64_t(info.output_height) != int64_t(info.image_height))
    return false;
  if (!pic.MakeCounted(int(info.output_width), int(info.output_height))) return false;
  row = static_cast<uint8_t*>(std::malloc(size_t(info.output_width) * 3));
  if (row == nullptr) return false;
  while (info.output_scanline < info.output_height) {
    const int y = int(info.output_scanline);
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
    uint32_t* dst = pic.Row(y);
    for (JDIMENSION x = 0; x < info.output_width; ++x)
      dst[x] = uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out, PictureSize* tooLarge, const KeepGoing& keepGoing,
                bool refuseProgressive) {
  if (size < 4) return false;
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof info);
  JpegError error;
  WorkMeter meter(keepGoing);
  JpegProgress progress;
  std::memset(&progress.Manager, 0, sizeof progress.Manager);
  if (keepGoing) progress.Meter = &meter;
  uint8_t* row = nullptr;
  Picture pic;
  const bool ok = DecodeJpegInto(data, size, pic, info, error, progress, row, tooLarge, refuseProgressive);
  std::free(row);
  jpeg_destroy_decompress(&info);
  if (!ok) return false;
  out = std::move(pic);
  return true;
}

bool DecodePicture(const uint8_t* data, size_t size, Picture& out, std::vector<uint8_t>* alpha,
                   PictureSize* tooLarge, const KeepGoing& keepGoing, bool refuseProgressive) {
  if (alpha) alpha->clear();
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, out, tooLarge);
  if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
    return DecodePng(data, size, out, alpha, tooLarge);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    return DecodeJpeg(data, size, out, tooLarge, keepGoing, refuseProgressive);
  return false;
}

Text TooLargeMessage(const Text& name, const PictureSize& size) {
  if (size.Scans > 0)
    return name + u" has more than " + IntToText(size.Scans) + u" scans: at most " + IntToText(size.Scans) +
           u" are read";
  const Text limit = size.Width > kMaxImageSide || size.Height > kMaxImageSide
                         ? u"at most " + IntToText(kMaxImageSide) + u" a side"
                         : u"at most " + IntToText(kMaxImagePixels) + u" pixels";
  return name + u" is " + IntToText(size.Width) + u" x " + IntToText(size.Height) + u" pixels: " + limit;
}

std::string EncodeBmp(const Picture& picture) {
  const uint32_t stride = (uint32_t(picture.Width) * 3 + 3) & ~3u;
  const uint32_t pixelBytes = stride * uint32_t(picture.Height);
  std::string file(54 + size_t(pixelBytes), '\0');
  auto put16 = [&file](size_t at, uint32_t v) {
    file[at] = char(v & 255);
    file[at + 1] = char(v >> 8 & 255);
  };
  auto put32 = [&put16](size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, 54 + pixelBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(picture.Width));
  put32(22, uint32_t(picture.Height));
  put16(26, 1);
  put16(28, 24);
  put32(34, pixelBytes);
  put32(38, 2835);  // 72 dots an inch
  put32(42, 2835);
  for (int y = 0; y < picture.Height; ++y) {
    char* row = file.data() + 54 + size_t(stride) * size_t(picture.Height - 1 - y);
    for (int x = 0; x < picture.Width; ++x) {
      const uint32_t c = picture.At(x, y);
      row[3 * x] = char(c & 255);
      row[3 * x + 1] = char(c >> 8 & 255);
      row[3 * x + 2] = char(c >> 16 & 255);
    }
  }
  return file;
}

Text WithDefaultExtension(const Text& name, TextView extension) {
  const size_t cut = name.find_last_of(u"/\\:");
  const Text filePart = cut == Text::npos ? name : name.substr(cut + 1);
  if (filePart.find(u'.') != Text::npos) return name;
  return name + u"." + Text(extension);
}

ImageReadResult ReadImageFile(const Text& name, Picture& out, std::vector<uint8_t>* alpha, PictureSize* tooLarge) {
  const std::string path = MapDrivePath(name);
  if (ErrorPending) return ImageReadResult::MappingFailed;
  std::error_code ec;
  if (RefuseOddDriveEntry(path, name)) return ImageReadResult::MappingFailed;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return ImageReadResult::NotFound;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxImageFileBytes) return ImageReadResult::Unreadable;
  // The file's bytes are counted against the program's memory budget while
  // they are held.
  MemoryCharge fileCharge;
  if (!fileCharge.Set(int64_t(size))) return ImageReadResult::Unreadable;
  std::string read;
  if (!ReadDriveABytes(path, name, kMaxImageFileBytes, read))
    return ErrorPending ? ImageReadResult::MappingFailed : ImageReadResult::Unreadable;
  PictureSize refused;
  if (DecodePicture(reinterpret_cast<const uint8_t*>(read.data()), read.size(), out, alpha, &refused,
                    WindowServingCheck(), true))
    return ImageReadResult::Read;
  if (ErrorPending) return ImageReadResult::MappingFailed;  // stopped while it was read
  if (refused.Progressive) return ImageReadResult::Progressive;
  if (!refused.Known()) return ImageReadResult::Unreadable;
  if (tooLarge) *tooLarge = refused;
  return ImageReadResult::TooLarge;
}

void LoadImageCommand(const Text& type) {
  Text name = EvalStringExpr();
  if (ErrorPending) return;
  int64_t x = 0, y = 0;
  if (NextOptional(x)) NextOptional(y);
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (DisplayWidth <= 0 || DrawTargetPicture() == nullptr) return RaiseError(kNoDisplayMessage);
  const Text shown = WithDefaultExtension(name, type);
  Picture picture;
  PictureSize tooLarge;
  switch (ReadImageFile(shown, picture, nullptr, &tooLarge)) {
    case ImageReadResult::MappingFailed: return;
    case ImageReadResult::NotFound: return RaiseError(u"Cannot find " + shown + u" on drive A:");
    case ImageReadResult::TooLarge: return RaiseError(TooLargeMessage(shown, tooLarge));
    case ImageReadResult::Progressive: return RaiseError(kProgressiveJpegMessage);
    case ImageReadResult::Unreadable:
      return RaiseError(u"Cannot read " + shown + u" (not a " + UpperCase(type) + u" picture?)");
    case ImageReadResult::Read: break;
  }
  DrawPicture(*DrawTargetPicture(), picture, x, y);
  DisplayDirty = true;
}

void SaveImageCommand() {
  Text name = EvalStringExpr();
  if (ErrorPending) return;
  // Without a file name the extension alone would become a hidden file.
  const Text trimmed = TrimSpaces(name);
  const size_t cut = trimmed.find_last_of(u"/\\:");
  if (trimmed.size() == (cut == Text::npos ? 0 : cut + 1)) return RaiseError("Use SAVE IMAGE file$ [, x, y, w, h]");
  int64_t x = 0, y = 0, w = DisplayWidth, h = DisplayHeight;
  if (NextOptional(x) && NextOptional(y) && NextOptional(w)) NextOptional(h);
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (DisplayWidth <= 0 || DrawTargetPicture() == nullptr) return RaiseError(kNoDisplayMessage);
  const Text shown = WithDefaultExtension(name, u"bmp");
  const std::string path = MapDrivePath(shown);
  if (ErrorPending) return;
  x = std::max<int64_t>(x, 0);
  y = std::max<int64_t>(y, 0);
  w = std::min<int64_t>(w, DisplayWidth - x);
  h = std::min<int64_t>(h, DisplayHeight - y);
  if (w < 1 || h < 1) return RaiseError("SAVE IMAGE: the area is outside the screen");
  if (!RequireReadable(u"SAVE IMAGE", DrawTarget)) return;
  Picture area;
  if (!CopyArea(*DrawTargetPicture(), int(x), int(y), int(w), int(h), area)) return;
  // Written beside the target and renamed over it, so a failed write leaves
  // an older file as it was.
  if (path.empty() || !ReplaceDriveAFile(path, EncodeBmp(area), shown)) RaiseError(u"Cannot write " + shown);
}
