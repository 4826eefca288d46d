// The two off-screen pictures a program can draw into (the framebuffer and
// the layer), the merge of both onto the panel, and the pixel copies every
// picture-moving command shares (BLIT, FRAMEBUFFER COPY, images, sprites).
#pragma once
#include <cstdint>

#include "interp/program/text.h"
#include "media/display/panel.h"

extern Picture FramebufferPicture;
extern Picture LayerPicture;
// FRAMEBUFFER CREATE 2 (the RP2350 boards): a second framebuffer, named 2.
extern Picture SecondFramebufferPicture;
// FRAMEBUFFER LAYER TOP (the RP2350 boards): a second layer, named T, merged
// over the first.
extern Picture TopLayerPicture;
// The colour a new layer is filled with; kept between runs.
extern int64_t LayerColour;
// FRAMEBUFFER MERGE ... R: merged on the repaint timer, at most every
// MergeRate ms.
extern bool BackgroundMerge;
extern int64_t MergeColour;
extern int64_t MergeRate;
extern int64_t NextMergeTime;
// The key colour (&HRRGGBB) left out by BLIT WRITE option 4 and by sprites.
extern int64_t TransparentColour;

// What a FRAMEBUFFER buffer word names: an image number, or one of these.
constexpr int kBufferNotMade = -1;
constexpr int kNoSuchBuffer = -2;
// N is the panel, F the framebuffer, L the layer, T the top layer (any
// case), 2 the second framebuffer.
int ResolveFramebufferTarget(TextView word);
// Why FRAMEBUFFER CREATE 2 is refused on this board (only the RP2350 boards
// have room for a second framebuffer, the boards' documentation says);
// empty where it is made.
Text SecondFramebufferRefusal();
// Why `form` (FRAMEBUFFER LAYER TOP, FRAMEBUFFER WRITE T) is refused on this
// board: the top layer is only on the RP2350 boards (the boards'
// documentation); empty where it is there.
Text TopLayerRefusal(const Text& form);
// The picture of an image number, nullptr when it has not been made.
Picture* ImagePicture(int image);

// "F" closes the framebuffer, "L" the layer, "T" the top layer, "2" the
// second framebuffer, "" all four; drawing that went to a closed picture
// goes back to the panel, and closing the framebuffer or the layer stops the
// background merge.
void CloseFrameBuffers(TextView which);
// The framebuffer onto the panel, with the layer and then the top layer over
// it except where each holds the colour (&HRRGGBB) as a key.
void MergeFramebuffer(int64_t colour);
// The background merge's step on the repaint timer (clock in ms).
void BackgroundMergeStep(int64_t now);
// Installs the framebuffer pictures behind the panel's drawing target hooks.
void InstallFramebuffers();

// ---- Pixel copies -----------------------------------------------------------
// The whole of src drawn onto dst with its top-left corner at (x, y), clipped
// to dst. src and dst must be different pictures.
void DrawPicture(Picture& dst, const Picture& src, int64_t x, int64_t y);
// The area (x, y, w, h) of src copied into out, counted as the program's;
// the area must lie inside src. false (out empty) after "Not enough memory".
bool CopyArea(const Picture& src, int x, int y, int w, int h, Picture& out);
