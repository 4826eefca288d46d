#include "png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "media/display/panel.h"

namespace {

// Opens the file for writing without ever waiting: a pipe with no reader, or
// a device, would hold the driver at the end of the run, so anything that is
// not a regular file is refused by name. Null, with the reason, when it
// cannot be written.
FILE* OpenRegularForWriting(const std::string& path, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0) ::close(fd);
    reason = NotRegularFile(path) ? path + " is not a regular file" : "cannot write " + path;
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    reason = path + " is not a regular file";
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* file = ::ftruncate(fd, 0) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    ::close(fd);
    reason = "cannot write " + path;
  }
  return file;
}

}  // namespace

bool NotRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool WritePicturePng(const std::string& path, const Picture& picture, std::string& reason) {
  if (picture.Empty()) {
    reason = "no panel is configured";
    return false;
  }
  FILE* file = OpenRegularForWriting(path, reason);
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(size_t(picture.Width) * 3);
  bool ok = png != nullptr && info != nullptr;
  // libpng reports its failures by jumping back here.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(picture.Width), png_uint_32(picture.Height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.Height; ++y) {
      for (int x = 0; x < picture.Width; ++x) {
        uint32_t c = picture.At(x, y);
        row[size_t(x) * 3] = png_byte(c >> 16);
        row[size_t(x) * 3 + 1] = png_byte(c >> 8);
        row[size_t(x) * 3 + 2] = png_byte(c);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (std::fclose(file) != 0) ok = false;
  if (!ok) reason = "cannot write " + path;
  return ok;
}
