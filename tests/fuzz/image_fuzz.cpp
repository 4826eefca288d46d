// The picture files we read ourselves (BMP), and the recognition of PNG and
// JPEG by their first bytes, on arbitrary bytes: every size in a header is
// checked against the file's length and the picture cap before a pixel is
// allocated or read.
#include <cstddef>
#include <cstdint>

#include "media/display/images.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Picture picture;
  if (DecodeBmp(data, size, picture) && (picture.Width < 1 || picture.Height < 1 ||
                                         picture.Pixels.size() != size_t(picture.Width) * size_t(picture.Height)))
    __builtin_trap();
  Picture any;
  DecodePicture(data, size, any);
  return 0;
}
