// The sprite table: 64 small pictures a program loads once and then shows,
// hides and moves over a drawing target without destroying what lies
// beneath. Showing saves the pixels under the sprite, hiding puts them back,
// and every show tests the sprite against the others and the panel's edges.
#pragma once
#include <cstdint>
#include <vector>

#include "media/display/panel.h"

constexpr int kSpriteSlots = 64;
// Neither side of a sprite may be longer than this: far more than any panel
// shows, and it bounds what one header line of a file or one statement can
// make a slot allocate.
constexpr int kMaxSpriteSide = 1024;

struct SpriteSlot {
  std::vector<uint32_t> Pixels;  // &HRRGGBB in RGB121, row by row from the top
  int Width = 0;
  int Height = 0;
  bool Shown = false;
  int64_t X = 0, Y = 0;  // where it is, or was last, shown
  int64_t Layer = 0;     // 0 collides with every layer
  int64_t Options = 0;   // 1 mirror, 2 flip, 4 draw the transparent colour too
  int ShownOn = PanelImage;
  Picture Background;  // the pixels under it, saved by the show
  MemoryCharge Charge;  // the share of the program's memory budget Pixels hold
  int64_t BackgroundX = 0, BackgroundY = 0;
  int64_t NextX = 0, NextY = 0;
  bool NextPending = false;
  int64_t ShowOrder = 0;
  std::vector<uint8_t> Collisions;  // the sprites it touched when last shown
  int Edges = 0;                    // 1 left, 2 top, 4 right, 8 bottom

  bool Loaded() const { return !Pixels.empty(); }
};

extern SpriteSlot SpriteTable[kSpriteSlots + 1];  // slots 1 to 64
extern int64_t SpriteShowCounter;
extern int CollisionSprite;
extern std::vector<int> HiddenSpriteList;

// Discards pixels and the saved background; the picture is not touched, so a
// shown sprite freed this way stays visible.
void FreeSprite(int n);
// Frees slot n and gives it the pixels (&HRRGGBB, width x height of them),
// each kept as its RGB121 colour.
void SetSpritePixels(int n, int width, int height, std::vector<uint32_t> pixels);
void ShowSprite(int n, int64_t x, int64_t y, int64_t layer, int64_t options);
void HideSprite(int n);
void SaveSpriteBackground(int n);
void DrawSpriteImage(int n, int64_t x, int64_t y, int flip, bool drawAll, Picture* picture);
void CheckSpriteCollisions(int n);
// The numbers of the shown sprites by show order, newest or oldest first.
std::vector<int> ListShownSprites(bool newestFirst);
// Every slot not shown and freed, the interrupt, collision state, hidden list,
// transparent colour and show counter cleared (run start and end).
void ResetSprites();
