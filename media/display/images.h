// Picture files: BMP read and written by our own code, PNG and JPEG read
// through libpng and libjpeg, recognised by their content whatever the name
// says. Every size a file gives is checked before anything is allocated.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "interp/text.h"
#include "media/display/panel.h"

// No picture larger than this is read (on either side, and in pixels).
constexpr int kMaxImageSide = 8192;
constexpr int64_t kMaxImagePixels = int64_t(16) * 1024 * 1024;
constexpr size_t kMaxImageFileBytes = size_t(64) * 1024 * 1024;

// The size of a picture refused only for being larger than the limits.
struct PictureSize {
  int64_t Width = 0, Height = 0;
  bool Known() const { return Width > 0 && Height > 0; }
};
// "name is W x H pixels: at most 8192 a side" (or the pixel limit).
Text TooLargeMessage(const Text& name, const PictureSize& size);

// Each false leaves out untouched (or emptied) and draws nothing; a picture
// whose header gives a size past the limits has that size put in `tooLarge`.
bool DecodeBmp(const uint8_t* data, size_t size, Picture& out, PictureSize* tooLarge = nullptr);
// With alpha given, a PNG with an alpha channel hands its alpha out (one
// byte a pixel) instead of laying the picture over black; alpha stays empty
// for any other picture.
bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::vector<uint8_t>* alpha = nullptr,
               PictureSize* tooLarge = nullptr);
bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out, PictureSize* tooLarge = nullptr);
// BMP, PNG or JPEG by the file's first bytes.
bool DecodePicture(const uint8_t* data, size_t size, Picture& out, std::vector<uint8_t>* alpha = nullptr,
                   PictureSize* tooLarge = nullptr);
// A 24-bit bottom-up BMP file of the picture.
std::string EncodeBmp(const Picture& picture);

// The name with "." and the extension added when its file part (after the
// last folder) has no ".".
Text WithDefaultExtension(const Text& name, TextView extension);

enum class ImageReadResult { Read, NotFound, MappingFailed, Unreadable, TooLarge };
// A drive A: picture file read and decoded. MappingFailed: the name could
// not be mapped and the mapping's error is pending. TooLarge: the picture's
// size, past the limits, is in `tooLarge` when given.
ImageReadResult ReadImageFile(const Text& name, Picture& out, std::vector<uint8_t>* alpha = nullptr,
                              PictureSize* tooLarge = nullptr);
