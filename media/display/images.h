// Picture files: BMP read and written by our own code, PNG and JPEG read
// through libpng and libjpeg, recognised by their content whatever the name
// says. Every size a file gives is checked before anything is allocated.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "interp/run/long_work.h"
#include "interp/program/text.h"
#include "media/display/panel.h"

// No picture larger than this is read (on either side, and in pixels).
constexpr int kMaxImageSide = 8192;
constexpr int64_t kMaxImagePixels = int64_t(16) * 1024 * 1024;
constexpr size_t kMaxImageFileBytes = size_t(64) * 1024 * 1024;
// A progressive JPEG is read in scans, each a pass over the whole picture: a
// few dozen at most in any real file, thousands in a crafted one that would
// keep the decoder busy for seconds. More than this many are refused (the
// figure libjpeg-turbo's own tools use for their scan limit).
constexpr int kMaxJpegScans = 500;

// The size of a picture refused only for being larger than the limits, or
// the scans of a JPEG refused for having more than kMaxJpegScans, or a
// progressive JPEG refused where the boards take none.
struct PictureSize {
  int64_t Width = 0, Height = 0;
  int64_t Scans = 0;
  bool Progressive = false;
  bool Known() const { return (Width > 0 && Height > 0) || Scans > 0 || Progressive; }
};
// What the boards say of a progressive JPEG (LOAD JPG).
constexpr const char* kProgressiveJpegMessage = "Progressive jpg images are not supported";
// "name is W x H pixels: at most 8192 a side" (or the pixel limit, or
// "name has more than 500 scans: at most 500 are read").
Text TooLargeMessage(const Text& name, const PictureSize& size);

// Each false leaves out untouched (or emptied) and draws nothing; a picture
// whose header gives a size past the limits has that size put in `tooLarge`.
// A JPEG's decoding reports its work to `keepGoing` (see interp/run/long_work.h)
// and stops, false, once it says so; with `refuseProgressive` a progressive
// JPEG is refused (Progressive set in `tooLarge`) before it is decoded.
bool DecodeBmp(const uint8_t* data, size_t size, Picture& out, PictureSize* tooLarge = nullptr);
// With alpha given, a PNG with an alpha channel hands its alpha out (one
// byte a pixel) instead of laying the picture over black; alpha stays empty
// for any other picture.
bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::vector<uint8_t>* alpha = nullptr,
               PictureSize* tooLarge = nullptr);
bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out, PictureSize* tooLarge = nullptr,
                const KeepGoing& keepGoing = {}, bool refuseProgressive = false);
// BMP, PNG or JPEG by the file's first bytes.
bool DecodePicture(const uint8_t* data, size_t size, Picture& out, std::vector<uint8_t>* alpha = nullptr,
                   PictureSize* tooLarge = nullptr, const KeepGoing& keepGoing = {}, bool refuseProgressive = false);
// A 24-bit bottom-up BMP file of the picture.
std::string EncodeBmp(const Picture& picture);

// The name with "." and the extension added when its file part (after the
// last folder) has no ".".
Text WithDefaultExtension(const Text& name, TextView extension);

enum class ImageReadResult { Read, NotFound, MappingFailed, Unreadable, TooLarge, Progressive };
// A drive A: picture file read and decoded for a program. MappingFailed: the
// name could not be mapped and the mapping's error is pending (also when the
// reading was stopped). TooLarge: the picture's size, past the limits, is in
// `tooLarge` when given. Progressive: a progressive JPEG, which the boards
// cannot read. Long decoding checks in with the windows, so Stop and the
// time-out reach it.
ImageReadResult ReadImageFile(const Text& name, Picture& out, std::vector<uint8_t>* alpha = nullptr,
                              PictureSize* tooLarge = nullptr);
