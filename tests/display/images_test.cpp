// Picture files: BMP of every depth we read, PNG and JPEG through their
// libraries, damaged files refused without drawing, SAVE IMAGE's areas, and
// BLIT LOAD's cut of a file.
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

// libjpeg's header needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "board/services.h"
#include "display_fixture.h"
#include "media/display/blit.h"
#include "media/display/images.h"
#include "media/display/sprites.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps each byte as given. The stream is closed when the function returns, so a
// statement run next finds the whole file on disk.
void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A file that can't be opened gives an empty string, which then fails the caller's decode check
// instead of stopping here.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stores the low `bytes` bytes of v with the lowest first, the order BMP fields use: Put(s, 22, 1,
// 2) writes 01 00. It overwrites and never grows s, so at + bytes must lie within the string.
void Put(std::string& s, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + i] = char(v >> (8 * i) & 255);
}

// A BMP file with a 40-byte header (or the 12-byte core one), its palette or
// bit masks, and rows already padded by the caller (bottom-up unless topDown).
std::string Bmp(int bits, int width, int height, const std::vector<uint32_t>& palette, const std::string& rows,
                int headerSize = 40, uint32_t compression = 0, std::vector<uint32_t> masks = {}) {
  // Palette entries are three bytes after the core header and four after the longer one, the
  // fourth being padding. Put's low-byte-first order turns a colour 0xRRGGBB into the blue, green,
  // red order of the file.
  const size_t entry = headerSize == 12 ? 3 : 4;
  // The pixels start after the 14-byte file header, the picture header, the masks and the palette:
  // two colours and no masks give 14 + 40 + 8 = 62. Fields not set below stay zero, among them the
  // count of colours used, so this offset is what shows how short a palette is.
  const size_t offset = 14 + size_t(headerSize) + masks.size() * 4 + palette.size() * entry;
  std::string s(offset, '\0');
  s[0] = 'B', s[1] = 'M';
  Put(s, 2, uint32_t(offset + rows.size()), 4);
  Put(s, 10, uint32_t(offset), 4);
  Put(s, 14, uint32_t(headerSize), 4);
  if (headerSize == 12) {
    Put(s, 18, uint32_t(width), 2);
    Put(s, 20, uint32_t(height), 2);
    Put(s, 22, 1, 2);
    Put(s, 24, uint32_t(bits), 2);
  } else {
    Put(s, 18, uint32_t(width), 4);
    // A negative height wraps to its two's complement, -2 becoming 0xFFFFFFFE, which marks the
    // rows as stored top-down.
    Put(s, 22, uint32_t(height), 4);
    Put(s, 26, 1, 2);
    Put(s, 28, uint32_t(bits), 2);
    Put(s, 30, compression, 4);
  }
  size_t at = 14 + size_t(headerSize);
  // The masks go directly after the 40-byte header and before any palette; `at` carries the
  // position from one loop to the next.
  for (uint32_t m : masks) Put(s, at, m, 4), at += 4;
  for (uint32_t c : palette) Put(s, at, c, int(entry)), at += entry;
  return s + rows;
}

// Encodes rows of four bytes a pixel, red, green, blue and alpha, packed without gaps, so rgba
// must hold width x height x 4 bytes.
std::string Png(int width, int height, const std::vector<uint8_t>& rgba) {
  png_image image;
  // libpng's simplified interface needs its opaque pointer null and the version set before the
  // first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = uint32_t(width);
  image.height = uint32_t(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size needed. The second call writes the file and
  // sets size to the bytes really used, to which the string is then cut.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::string out(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

// A JPEG in memory of `height` rows that fill(row, y) makes, after
// setup(info) has changed what differs from libjpeg's defaults.
template <class Setup, class Fill>
std::string CompressJpeg(int width, int height, int components, J_COLOR_SPACE space, Setup setup, Fill fill) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The error manager has to be in place before the compressor is created, since creating it can
  // already report an error. libjpeg's standard manager ends the process on a fatal error, so a
  // bad setup stops the test program.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed. The pointer
  // and size are final only after jpeg_finish_compress, so the copy is made after that and the
  // buffer is freed here by hand.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = components;
  info.in_color_space = space;
  // The defaults depend on the input colour space, so that is set first. setup comes after them
  // because they would overwrite its quality or scan script.
  jpeg_set_defaults(&info);
  setup(info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(width) * size_t(components));
  // jpeg_write_scanlines moves next_scanline on, so the loop needs no counter. The same row buffer
  // is filled again for each line.
  while (info.next_scanline < info.image_height) {
    fill(row, int(info.next_scanline));
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// One flat colour at quality 100 keeps the loss small, but the colour conversion still rounds;
// tests compare its pixels with a margin.
std::string Jpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  return CompressJpeg(
      width, height, 3, JCS_RGB, [](jpeg_compress_struct& info) { jpeg_set_quality(&info, 100, TRUE); },
      [&](std::vector<uint8_t>& row, int) {
        for (size_t x = 0; x < size_t(width); ++x) row[3 * x] = r, row[3 * x + 1] = g, row[3 * x + 2] = b;
      });
}

// A grey progressive JPEG of `scans` scans. The scans follow a valid script
// for one component: the DC's first scan, each AC coefficient's first scan,
// then each coefficient refined a bit at a time (704 scans in all); any
// start of it is a file libjpeg reads.
std::string ProgressiveJpeg(int width, int height, int scans) {
  std::vector<jpeg_scan_info> script;
  auto add = [&script](int ss, int se, int ah, int al) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = 1;
    scan.component_index[0] = 0;
    scan.Ss = ss, scan.Se = se, scan.Ah = ah, scan.Al = al;
    script.push_back(scan);
  };
  // The 64 first scans each send one coefficient without its low 10 bits. Coefficient 0, the DC,
  // must come before any AC scan, and starting at k = 0 sees to that.
  for (int k = 0; k < 64; ++k) add(k, k, 0, 10);
  // Each pass adds one lower bit: Ah names the bit position reached before and Al the next, so 10
  // to 9 comes first and 1 to 0 last. That gives 10 x 64 refining scans after the first 64.
  for (int bit = 10; bit >= 1; --bit)
    for (int k = 0; k < 64; ++k) add(k, k, bit, bit - 1);
  // Keeps the first `scans` entries, so the count must be from 1 to 704: a larger one would append
  // empty scans that libjpeg rejects. With 10, the file holds the DC and AC coefficients 1 to 9.
  script.resize(size_t(scans));
  return CompressJpeg(
      width, height, 1, JCS_GRAYSCALE,
      [&](jpeg_compress_struct& info) {
        info.optimize_coding = TRUE;
        // libjpeg keeps this pointer without copying the script, which is why the vector lives in
        // the outer function until CompressJpeg has returned.
        info.scan_info = script.data();
        info.num_scans = scans;
      },
      [&](std::vector<uint8_t>& row, int y) {
        // A pattern that changes from pixel to pixel gives the AC scans something to hold: x = 3,
        // y = 5 gives 6 x 7 = 42.
        for (int x = 0; x < width; ++x) row[size_t(x)] = uint8_t((x ^ y) * 7);
      });
}

// Points drive A: at a temporary folder of this process, so statements read and write real files
// there. SetUp and TearDown also clear the blit buffers, so no test sees a picture loaded by
// another.
class ImageTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ClearBlitBuffers();
    // The process id keeps test programs running side by side apart. Tests in the same process
    // share the name, so what an earlier one may have left is removed before the folder is made.
    drive = fs::temp_directory_path() / ("vantrel_images_test_" + std::to_string(getpid()));
    fs::remove_all(drive);
    fs::create_directories(drive);
    savedPath = DriveAPath;
    DriveAPath = drive.string();
  }
  void TearDown() override {
    // The old path is put back before the folder goes. gtest runs TearDown after a failed ASSERT
    // too, so DriveAPath does not stay on a deleted folder.
    DriveAPath = savedPath;
    fs::remove_all(drive);
    ClearBlitBuffers();
    DisplayTest::TearDown();
  }
  fs::path drive;
  std::string savedPath;
};

TEST(BmpReader, ReadsEveryDepthAndOrientation) {
  struct Case {
    const char* name;
    std::string file;
    // The 2 x 2 picture read: top-left, top-right, bottom-left, bottom-right.
    uint32_t expected[4];
  };
  const std::vector<uint32_t> pal = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  // Unless top-down, the first row in each file is the bottom one. In the 4-bit case 0x23 is the
  // bottom row, entries 2 and 3 (green, blue), and 0x10 the top, entries 1 and 0 (red, black). The
  // mask case puts red at 0xFF00 and green at 0xFF0000, so its 0x00FF0000 must read as green; a
  // reader with a fixed channel order would give red.
  const std::vector<Case> cases = {
      // 1 bit: rows of 4 bytes, bits from the left; bottom row first.
      {"1 bit", Bmp(1, 2, 2, {0x000000, 0xFFFFFF}, std::string("\x40\0\0\0\x80\0\0\0", 8)),
       {0xFFFFFF, 0, 0, 0xFFFFFF}},
      {"4 bits", Bmp(4, 2, 2, pal, std::string("\x23\0\0\0\x10\0\0\0", 8)), {0xFF0000, 0, 0x00FF00, 0x0000FF}},
      {"8 bits", Bmp(8, 2, 2, pal, std::string("\x02\x03\0\0\x01\x00\0\0", 8)), {0xFF0000, 0, 0x00FF00, 0x0000FF}},
      // An index past the palette reads as black.
      {"8 bits short palette", Bmp(8, 2, 2, {0x123456}, std::string("\x00\x09\0\0\x00\x00\0\0", 8)),
       {0x123456, 0x123456, 0x123456, 0}},
      {"24 bits top-down", Bmp(24, 2, -2, {}, std::string("\x00\x00\xFF\xFF\x00\x00\0\0\x00\xFF\x00\xFF\xFF\xFF\0\0", 16)),
       {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFFFF}},
      {"16 bits 555", Bmp(16, 2, 1, {}, std::string("\x00\x7C\x1F\x00", 4)), {0xFF0000, 0x0000FF}},
      {"32 bits masks", Bmp(32, 1, 1, {}, std::string("\x00\x00\xFF\x00", 4), 40, 3, {0xFF00, 0xFF0000, 0xFF}),
       {0x00FF00}},
      {"core header", Bmp(24, 1, 1, {}, std::string("\x01\x02\x03\0", 4), 12), {0x030201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture pic;
    ASSERT_TRUE(DecodeBmp(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), pic));
    // Pictures smaller than 2 x 2 use only the first entries of `expected`.
    for (int i = 0; i < pic.Width * pic.Height; ++i) EXPECT_EQ(pic.Pixels[size_t(i)], c.expected[i]) << i;
  }
}

// Run-length BMPs: runs, rows of indexes as they are (padded to 16 bits),
// the end of a row, a jump over pixels (left at palette entry 0) and the end
// of the picture; pixels past a row's end are dropped.
TEST(BmpReader, ReadsRunLengthPictures) {
  // Entry 0 is a dark grey and not black, so a skipped pixel that takes the palette's colour
  // differs from one merely left at zero.
  const std::vector<uint32_t> pal = {0x111111, 0xFF0000, 0x00FF00, 0x0000FF};
  const uint32_t e = 0x111111, r = 0xFF0000, g = 0x00FF00, b = 0x0000FF;
  struct Case {
    const char* name;
    std::string file;
    std::vector<uint32_t> expected;  // from the top row
  };
  // RLE8, bottom row first: 02 01 gives two reds, then three literal indexes give green, blue and
  // a red dropped past column 4. 00 00 ends the row, 00 02 01 01 jumps one right and one up, and
  // 01 03 puts one blue at column 1 of the top row. In RLE4, 03 12 alternates two entries: red,
  // green, red. The last case has no end-of-picture mark: the end of its only row is enough.
  const std::vector<Case> cases = {
      {"RLE8",
       Bmp(8, 4, 3, pal, std::string("\x02\x01" "\x00\x03\x02\x03\x01\x00" "\x00\x00" "\x00\x02\x01\x01" "\x01\x03"
                                     "\x00\x01", 18), 40, 1),
       {e, b, e, e, e, e, e, e, r, r, g, b}},
      {"RLE4",
       Bmp(4, 6, 2, pal, std::string("\x03\x12" "\x00\x03\x23\x10" "\x00\x00" "\x00\x03\x31\x20" "\x00\x01", 14), 40, 2),
       {b, r, g, e, e, e, r, g, r, g, b, r}},
      // A run longer than the row, then the row ended by the picture's end.
      {"RLE8 past the row", Bmp(8, 2, 1, pal, std::string("\x05\x02" "\x00\x00", 4), 40, 1), {g, g}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture pic;
    ASSERT_TRUE(DecodeBmp(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), pic));
    ASSERT_EQ(pic.Pixels.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(pic.Pixels[i], c.expected[i]) << i;
  }
  // The depth must match the compression, 1 going with 8 bits and 2 with 4. The first stream ends
  // after one of three rows, with no end-of-picture mark, so it is refused.
  const std::vector<Case> refused = {
      {"stream ends before the picture", Bmp(8, 4, 3, pal, std::string("\x02\x01\x00\x00", 4), 40, 1), {}},
      {"rows as they are past the file's end", Bmp(8, 4, 1, pal, std::string("\x00\x05\x01\x02", 4), 40, 1), {}},
      {"a jump cut short", Bmp(8, 4, 2, pal, std::string("\x00\x02\x01", 3), 40, 1), {}},
      {"top-down", Bmp(8, 2, -1, pal, std::string("\x02\x01\x00\x01", 4), 40, 1), {}},
      {"RLE4 of 8 bits", Bmp(8, 2, 1, pal, std::string("\x02\x01\x00\x01", 4), 40, 2), {}},
      {"RLE8 of 4 bits", Bmp(4, 2, 1, pal, std::string("\x02\x01\x00\x01", 4), 40, 1), {}},
  };
  for (const Case& c : refused) {
    Picture pic;
    EXPECT_FALSE(DecodeBmp(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), pic)) << c.name;
    // A failed decode must leave the picture empty, even when some pixels were read before the
    // error.
    EXPECT_TRUE(pic.Empty()) << c.name;
  }
}

TEST(BmpReader, RefusesWhatItCannotTrust) {
  // Two rows of 6 bytes padded to 8 make the 16 pixel bytes. The damaged files below, except the
  // last, are this one with one field changed or its end cut off, and the final check shows that
  // it reads well undamaged.
  const std::string good = Bmp(24, 2, 2, {}, std::string(16, '\x10'));
  struct Case {
    const char* name;
    std::string file;
  };
  std::string huge = good, noPlanes = good, badDepth = good, rle = good, zeroWide = good, offsetPast = good;
  Put(huge, 18, 100000, 4);
  Put(noPlanes, 26, 0, 2);
  Put(badDepth, 28, 7, 2);
  Put(rle, 30, 1, 4);
  Put(zeroWide, 18, 0, 4);
  // An offset this close to the 32-bit limit wraps if a size is added in 32 bits: 0xFFFFFFF0 + 16
  // gives 0, which would seem to lie inside the file.
  Put(offsetPast, 10, 0xFFFFFFF0u, 4);
  std::string tall = good;
  // Written as a subtraction because 2147483648 does not fit an int. For the same reason this
  // height can't be negated as an int to get the number of rows.
  Put(tall, 22, uint32_t(-2147483647 - 1), 4);  // the most negative height
  const std::vector<Case> cases = {
      {"truncated pixels", good.substr(0, good.size() - 1)}, {"truncated header", good.substr(0, 20)},
      {"huge width", huge}, {"no planes", noPlanes}, {"depth 7", badDepth}, {"RLE", rle}, {"zero width", zeroWide},
      {"offset past the end", offsetPast}, {"huge top-down height", tall}, {"not a BMP", "PK\3\4 nothing"},
  };
  for (const Case& c : cases) {
    Picture pic;
    // Goes through DecodePicture, which tells the format from the bytes, so the file that is no
    // picture at all can be tried here too.
    EXPECT_FALSE(DecodePicture(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), pic)) << c.name;
    EXPECT_TRUE(pic.Empty()) << c.name;
  }
  Picture pic;
  EXPECT_TRUE(DecodeBmp(reinterpret_cast<const uint8_t*>(good.data()), good.size(), pic));
}

TEST_F(ImageTest, LoadDrawsAnyFormatAtItsPlace) {
  WriteAll(drive / "pic.bmp", Bmp(24, 1, 1, {}, std::string("\x00\x00\xFF\0", 4)));
  WriteAll(drive / "logo.png", Png(2, 1, {0, 255, 0, 255, 0, 0, 255, 0}));  // second pixel transparent
  WriteAll(drive / "photo.jpg", Jpeg(16, 16, 0, 0, 255));
  WriteAll(drive / "really_png.bmp", Png(1, 1, {1, 2, 3, 255}));
  WriteAll(drive / "rle.bmp", Bmp(8, 2, 1, {0, 0xFF0000}, std::string("\x02\x01\x00\x01", 4), 40, 1));
  // The white background tells a pixel drawn black from one not drawn. Names without an extension
  // get the one of their command, .bmp for LOAD IMAGE, and the PNG stored as really_png.bmp loads
  // because the contents decide the format.
  ASSERT_EQ(RunStatements({"CLS RGB(WHITE)", "LOAD IMAGE \"pic\", 5, 6", "LOAD PNG \"logo\", 10, 10",
                           "LOAD JPG \"photo\", 20, 20", "LOAD BMP \"really_png\", 300, 239",
                           "LOAD IMAGE \"rle\", 50, 50"}),
            "");
  EXPECT_EQ(Px(50, 50), 0xFF0000u);
  EXPECT_EQ(Px(51, 50), 0xFF0000u);
  EXPECT_EQ(Px(52, 50), 0xFFFFFFu);
  EXPECT_EQ(Px(5, 6), 0xFF0000u);
  EXPECT_EQ(Px(4, 6), 0xFFFFFFu);
  EXPECT_EQ(Px(10, 10), 0x00FF00u);
  EXPECT_EQ(Px(11, 10), 0u);  // alpha laid over black
  // A point well inside the 16 x 16 photo at 20, 20. JPEG is lossy, so red and blue are held to
  // limits and not to exact values.
  const uint32_t c = Px(27, 27);
  EXPECT_LE(c >> 16 & 255, 8u);
  EXPECT_GE(c & 255, 245u);
  EXPECT_EQ(Px(300, 239), 0x010203u);
  // Clipped at the panel's edges, even far outside.
  EXPECT_EQ(RunStatements({"LOAD JPG \"photo.jpg\", 310, -8", "LOAD IMAGE \"pic\", -1E15, 1E15"}), "");
  // With the photo at 310, -8 this is its pixel (9, 8), so the visible part is drawn from the
  // right place in the picture and not from its corner.
  EXPECT_GE(Px(319, 0) & 255, 245u);
}

TEST_F(ImageTest, DamagedOrMissingFilesDrawNothing) {
  const std::string png = Png(8, 8, std::vector<uint8_t>(256, 200));
  const std::string jpg = Jpeg(32, 32, 255, 255, 255);
  // The 20 bytes cover the 12-byte end chunk and the last 8 bytes of the chunk before it, so the
  // pixel data itself is damaged.
  WriteAll(drive / "cut.png", png.substr(0, png.size() - 20));
  // libjpeg itself only warns when data ends early and fills in the rest, so the refusal expected
  // here depends on the reader counting that as a failure.
  WriteAll(drive / "cut.jpg", jpg.substr(0, jpg.size() / 2));
  // Four rows of 12 bytes need 48 bytes; the file has 40.
  WriteAll(drive / "cut.bmp", Bmp(24, 4, 4, {}, std::string(40, '\x7F')));
  WriteAll(drive / "text.bmp", "hello");
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"LOAD PNG \"cut\"", "Cannot read cut.png (not a PNG picture?)"},
      {"LOAD JPG \"cut\"", "Cannot read cut.jpg (not a JPG picture?)"},
      {"LOAD IMAGE \"cut\"", "Cannot read cut.bmp (not a BMP picture?)"},
      {"LOAD BMP \"text\"", "Cannot read text.bmp (not a BMP picture?)"},
      {"LOAD JPG \"photo\"", "Cannot find photo.jpg on drive A:"},
      {"BLIT LOAD 1, \"cut.png\"", "BLIT LOAD: Vantrel can't read cut.png"},
      {"BLIT LOAD 1, \"nothing\"", "File not found: nothing.bmp"},
  };
  for (const auto& [statement, message] : cases) EXPECT_EQ(RunStatements({statement}), message) << statement;
  EXPECT_EQ(CountLit(), 0);
  EXPECT_TRUE(BlitBuffers[1].Empty());
  // Without a panel the missing display is reported before the file is looked at: the damaged
  // cut.png gives the display message, not its own. This comes last because it takes the panel
  // away.
  ConfigureDisplayPanel(u"", u"LANDSCAPE");
  EXPECT_EQ(RunStatements({"LOAD PNG \"cut\""}), kNoDisplayMessage);
  EXPECT_EQ(RunStatements({"SAVE IMAGE \"shot\""}), kNoDisplayMessage);
}

// The peak resident size of the process, in bytes.
int64_t PeakResidentBytes() {
  // ru_maxrss is the highest size reached, in kilobytes on Linux. It never falls, so memory used
  // and freed within a statement still shows.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return int64_t(usage.ru_maxrss) * 1024;
}

// A PNG's bytes from hex.
std::string FromHex(const char* hex) {
  std::string out;
  // Each pair of digits makes one byte; a single digit left at the end is ignored.
  for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) out.push_back(char(std::stoi(std::string(hex + i, 2), nullptr, 16)));
  return out;
}

TEST_F(ImageTest, AChunkClaimingGigabytesAllocatesNothingForIt) {
  // A 1 x 1 PNG whose text chunk claims 2 GB and holds three bytes.
  WriteAll(drive / "bomb.png",
           FromHex("89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de7fffffff744558746b0076"));
  // Taken before the first of the three commands, so the growth checked below covers them
  // together. The 64 MB limit leaves room for ordinary use and is far below the 2 GB claimed.
  const int64_t before = PeakResidentBytes();
  for (const char* statement : {"LOAD PNG \"bomb\"", "BLIT LOAD 1, \"bomb.png\"", "SPRITE LOADPNG 1, \"bomb.png\""})
    EXPECT_NE(RunStatements({statement}), "") << statement;
  EXPECT_LT(PeakResidentBytes() - before, int64_t(64) * 1024 * 1024);
  // Chunks that do not shape the pixels are passed over whatever they hold.
  std::string png = Png(2, 1, {0, 255, 0, 255, 0, 0, 255, 255});
  // The length 0x0BB8 is 3000: seven letters of the keyword, its zero byte and 2992 of text. The
  // explicit 8 is needed because the string starts with zero bytes. "CRC!" merely fills the
  // checksum's place, and the picture must still load.
  const std::string text = std::string("\0\0\x0b\xb8tEXt", 8) + "Comment" + std::string(1, '\0') +
                           std::string(2992, 'x') + "CRC!";
  // 33 is the 8-byte signature plus the header chunk's 25: length 4, type 4, data 13 and checksum
  // 4.
  png.insert(33, text);  // after the signature and the header chunk
  WriteAll(drive / "noted.png", png);
  EXPECT_EQ(RunStatements({"CLS", "LOAD PNG \"noted\", 10, 10"}), "");
  EXPECT_EQ(CountLit(), 2);
}

TEST_F(ImageTest, APictureOnlyTooLargeSaysItsSize) {
  WriteAll(drive / "wide.png", Png(9000, 4, std::vector<uint8_t>(9000 * 4 * 4, 255)));
  WriteAll(drive / "tall.bmp", Bmp(24, 4, 9000, {}, std::string(16 * 9000, '\x7F')));
  // Both sides are under 8192, but 4200 x 4000 = 16800000 is just over 16777216, so only the limit
  // on the pixel count can refuse it.
  WriteAll(drive / "many.jpg", Jpeg(4200, 4000, 0, 0, 255));
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"LOAD PNG \"wide\"", "wide.png is 9000 x 4 pixels: at most 8192 a side"},
      {"BLIT LOAD 1, \"wide.png\"", "BLIT LOAD: wide.png is 9000 x 4 pixels: at most 8192 a side"},
      {"SPRITE LOADPNG 1, \"wide.png\"", "SPRITE LOADPNG: wide.png is 9000 x 4 pixels: at most 8192 a side"},
      {"LOAD IMAGE \"tall\"", "tall.bmp is 4 x 9000 pixels: at most 8192 a side"},
      {"LOAD JPG \"many\"", "many.jpg is 4200 x 4000 pixels: at most 16777216 pixels"},
  };
  for (const auto& [statement, message] : cases) EXPECT_EQ(RunStatements({statement}), message) << statement;
  EXPECT_EQ(CountLit(), 0);
}

// The boards read no progressive JPEG: every command that reads a picture
// for a program refuses one with the boards' message, before decoding it.
TEST_F(ImageTest, AProgressiveJpegIsRefused) {
  // Ten scans are far below kMaxJpegScans, so the refusal comes from the progressive format and
  // not from the scan limit. The plain file of the same size then shows that other JPEGs still
  // load.
  WriteAll(drive / "prog.jpg", ProgressiveJpeg(16, 16, 10));
  WriteAll(drive / "plain.jpg", Jpeg(16, 16, 255, 255, 255));
  const std::string message = "Progressive jpg images are not supported";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"LOAD JPG \"prog\"", message},
      {"LOAD IMAGE \"prog.jpg\"", message},
      {"BLIT LOAD 1, \"prog.jpg\"", "BLIT LOAD: " + message},
      {"SPRITE LOADPNG 1, \"prog.jpg\"", "SPRITE LOADPNG: " + message},
  };
  for (const auto& [statement, expected] : cases) EXPECT_EQ(RunStatements({statement}), expected) << statement;
  EXPECT_EQ(CountLit(), 0);
  EXPECT_EQ(RunStatements({"LOAD JPG \"plain\""}), "");
  EXPECT_GT(CountLit(), 0);
}

// Elsewhere (the camera's pictures) a progressive JPEG is read, but one of
// more scans than any real picture has is refused and says so; one at the
// limit is read.
TEST(JpegReader, AJpegOfTooManyScansIsRefused) {
  // One scan over the limit, then exactly at it. Both counts must stay within the 704 entries of
  // ProgressiveJpeg's script.
  const std::string scans = ProgressiveJpeg(16, 16, kMaxJpegScans + 1);
  const std::string fine = ProgressiveJpeg(16, 16, kMaxJpegScans);
  Picture pic;
  PictureSize refused;
  EXPECT_FALSE(DecodeJpeg(reinterpret_cast<const uint8_t*>(scans.data()), scans.size(), pic, &refused));
  // On refusal Scans holds the limit and not the file's own count, and TooLargeMessage builds its
  // text from that.
  EXPECT_EQ(refused.Scans, kMaxJpegScans);
  EXPECT_EQ(TextToUtf8(TooLargeMessage(u"scans.jpg", refused)), "scans.jpg has more than 500 scans: at most 500 are read");
  EXPECT_TRUE(pic.Empty());
  EXPECT_TRUE(DecodeJpeg(reinterpret_cast<const uint8_t*>(fine.data()), fine.size(), pic));
  EXPECT_EQ(pic.Width, 16);
}

// Decoding a large JPEG takes long enough to serve the windows in the middle
// of it: a Stop (or the driver's time-out) ends the statement there, with
// nothing drawn.
TEST_F(ImageTest, LongJpegDecodingServesTheWindowsAndStops) {
  // 4096 x 4096 is exactly the 16777216 pixels allowed, so the size check lets it through and the
  // decoding is as long as it can get.
  WriteAll(drive / "slow.jpg", Jpeg(4096, 4096, 10, 200, 30));
  StoppingIde ide;
  SetIdeLink(&ide);
  RunState = kRunning;
  // EXPECT and not ASSERT, so that a failure still reaches the lines below. They must run: ide is
  // a local object, and the link would otherwise point at it after the test has ended.
  EXPECT_EQ(RunStatements({"LOAD JPG \"slow\""}), "Stopped");
  SetIdeLink(nullptr);
  RunState = kStopped;
  EXPECT_GE(ide.pumps, 1);
  EXPECT_EQ(CountLit(), 0);
}

TEST_F(ImageTest, SaveWritesTheAreaAsBmp) {
  ASSERT_EQ(RunStatements({"CLS RGB(BLUE)", "PIXEL 0, 0, RGB(RED)", "PIXEL 319, 239, RGB(GREEN)",
                           "SAVE IMAGE \"shot\"", "SAVE IMAGE \"part.png\", 300, 0, 100, 100",
                           "SAVE IMAGE \"corner\", -5, -5, 2, 2"}),
            "");
  struct Case {
    const char* file;
    int width, height;
    uint32_t topLeft, bottomRight;
  };
  // A width past the edge is clipped: 320 - 300 leaves 20 columns. A negative corner moves to 0
  // with the size kept, so -5, -5, 2, 2 saves the 2 x 2 pixels at the top left. The name part.png
  // is kept as given, yet its contents are BMP, which DecodeBmp confirms.
  for (const Case& c : std::vector<Case>{{"shot.bmp", 320, 240, 0xFF0000, 0x00FF00},
                                         {"part.png", 20, 100, 0x0000FF, 0x0000FF},
                                         {"corner.bmp", 2, 2, 0xFF0000, 0x0000FF}}) {
    const std::string bytes = ReadAll(drive / c.file);
    Picture pic;
    ASSERT_TRUE(DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pic)) << c.file;
    EXPECT_EQ(pic.Width, c.width) << c.file;
    EXPECT_EQ(pic.Height, c.height) << c.file;
    EXPECT_EQ(pic.At(0, 0), c.topLeft) << c.file;
    EXPECT_EQ(pic.At(pic.Width - 1, pic.Height - 1), c.bottomRight) << c.file;
  }
  // Column 320 is the first one outside the panel. An empty area gets the same message, and
  // neither statement leaves a file behind.
  EXPECT_EQ(RunStatements({"SAVE IMAGE \"none\", 320, 0"}), "SAVE IMAGE: the area is outside the screen");
  EXPECT_EQ(RunStatements({"SAVE IMAGE \"none\", 0, 0, 0, 10"}), "SAVE IMAGE: the area is outside the screen");
  EXPECT_FALSE(fs::exists(drive / "none.bmp"));
  // A folder with the file's name makes opening it for writing fail, whatever rights the test runs
  // with.
  fs::create_directories(drive / "folder.bmp");
  EXPECT_EQ(RunStatements({"SAVE IMAGE \"folder\""}), "Cannot write folder.bmp");
  EXPECT_EQ(RunStatements({"SAVE IMAGE \"missing/x\""}), "Cannot write missing/x.bmp");
}

TEST_F(ImageTest, BlitLoadCutsAnAreaOfTheFile) {
  // A 4 x 3 picture whose pixel (x, y) has the colour 16 x y + x + 1.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), {0, 0, uint8_t(16 * y + x + 1), 255});
  WriteAll(drive / "pic.png", Png(4, 3, rgba));
  WriteAll(drive / "grid.bmp", ReadAll(drive / "pic.png"));  // content decides, not the name
  struct Case {
    const char* statement;
    int width, height;
    uint32_t first;
  };
  // Without a size the area runs to the picture's far corner: from 1, 1 that is 3 x 2, and its
  // first pixel is 16 + 1 + 1 = 18. Each load replaces what buffer 1 held, with no close in
  // between.
  for (const Case& c : std::vector<Case>{{"BLIT LOAD 1, \"grid\"", 4, 3, 1},
                                         {"BLIT LOAD #1, \"pic.png\", 1, 1", 3, 2, 18},
                                         {"BLIT LOADBMP 1, \"pic.png\", 1, 0, 2, 3", 2, 3, 2}}) {
    ASSERT_EQ(RunStatements({c.statement}), "") << c.statement;
    EXPECT_EQ(BlitBuffers[1].Width, c.width) << c.statement;
    EXPECT_EQ(BlitBuffers[1].Height, c.height) << c.statement;
    EXPECT_EQ(BlitBuffers[1].At(0, 0), c.first) << c.statement;
  }
  EXPECT_EQ(CountLit(), 0);  // nothing is drawn
  // Unlike SAVE IMAGE, an area that reaches outside is refused and not clipped: column 4 is
  // already past the picture, 5 is one pixel too wide, and -1 is before its start.
  for (const char* s : {"BLIT LOAD 2, \"pic.png\", 4, 0", "BLIT LOAD 2, \"pic.png\", 0, 0, 5, 1",
                        "BLIT LOAD 2, \"pic.png\", -1, 0"})
    EXPECT_EQ(RunStatements({s}), "BLIT LOAD: the area is outside the picture") << s;
  EXPECT_TRUE(BlitBuffers[2].Empty());
}

TEST_F(ImageTest, SpritesLoadFromPicturesWithAlphaAndAreas) {
  // Opaque red, then green, blue and white at alphas 0, 10 and 30.
  WriteAll(drive / "p.png", Png(2, 2, {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 10, 255, 255, 255, 30}));
  struct Case {
    const char* load;
    uint32_t pixels[4];
  };
  // The two last arguments are a fill colour and an alpha limit; pixels below the limit take the
  // fill. By default the fill is black and the limit lies between 10 and 30, so only the white
  // pixel stays. Limit 40 fills all three with palette 9, magenta. Limit 0 fills none, not even
  // the green at alpha 0, so the comparison is strict and colours are kept unblended.
  const std::vector<Case> cases = {
      {"SPRITE LOADPNG 1, \"p\"", {0xFF0000, 0x000000, 0x000000, 0xFFFFFF}},
      {"SPRITE LOADPNG #1, \"p.png\", 9, 40", {0xFF0000, 0xFF00FF, 0xFF00FF, 0xFF00FF}},
      {"SPRITE LOADPNG 1, \"p\", RGB(BLUE), 0", {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    // Cyan occurs in no expected pixel, so a black result proves that the filled pixels are drawn
    // and not left see-through.
    ASSERT_EQ(RunStatements({"CLS RGB(CYAN)", c.load, "SPRITE WRITE 1, 0, 0, 0"}), "");
    EXPECT_EQ(Px(0, 0), c.pixels[0]);
    EXPECT_EQ(Px(1, 0), c.pixels[1]);
    EXPECT_EQ(Px(0, 1), c.pixels[2]);
    EXPECT_EQ(Px(1, 1), c.pixels[3]);
  }
  // An area of a BMP the panel saved: from (1, 1) to the bottom-right corner.
  ASSERT_EQ(RunStatements({"CLS", "PIXEL 1, 1, RGB(RED)", "PIXEL 3, 3, RGB(GREEN)", "SAVE IMAGE \"shot\", 0, 0, 4, 4",
                           "SPRITE LOADBMP 2, \"shot\", 1, 1", "CLS", "SPRITE WRITE 2, 10, 10, 0"}),
            "");
  // From 1, 1 to the corner of the 4 x 4 file leaves 3 x 3. The green at 3, 3 becomes the sprite's
  // pixel 2, 2 and so lands on the panel at 12, 12.
  EXPECT_EQ(SpriteTable[2].Width, 3);
  EXPECT_EQ(SpriteTable[2].Height, 3);
  EXPECT_EQ(Px(10, 10), 0xFF0000u);
  EXPECT_EQ(Px(12, 12), 0x00FF00u);
  EXPECT_EQ(Px(13, 13), 0u);
  // It begins with BM like a real bitmap, so it is the header after the signature that gets it
  // refused.
  WriteAll(drive / "bad.bmp", "BM this is not a picture");
  const std::vector<std::pair<const char*, const char*>> errors = {
      {"SPRITE LOADBMP 2, \"shot\", 2, 2, 5, 1", "SPRITE LOADBMP: the area is outside the picture"},
      {"SPRITE LOADBMP 2, \"shot\", -1, 0", "SPRITE LOADBMP: the area is outside the picture"},
      {"SPRITE LOADBMP 2, \"none\"", "File not found: none.bmp"},
      {"SPRITE LOADPNG 2, \"none\"", "File not found: none.png"},
      {"SPRITE LOADBMP 2, \"bad\"", "SPRITE LOADBMP: Vantrel can't read bad.bmp"},
      {"SPRITE LOADPNG 2, \"bad.bmp\"", "SPRITE LOADPNG: Vantrel can't read bad.bmp"},
      {"SPRITE LOADPNG 2", "Use SPRITE LOADPNG [#]n, file$ ..."},
  };
  for (auto [statement, message] : errors) EXPECT_EQ(RunStatements({statement}), message) << statement;
  // The failed loads left sprite 2 as it was.
  EXPECT_EQ(SpriteTable[2].Width, 3);
  // The two pixels are the sprite's red and green written after the last CLS, so the failed loads
  // drew nothing either.
  EXPECT_EQ(CountLit(), 2);
}

}  // namespace
