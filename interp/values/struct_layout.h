// The packed byte form of a structure: member offsets and sizes, and the
// little-endian image that STRUCT SAVE writes and STRUCT LOAD reads.
#pragma once
#include <cstdint>
#include <string>

#include "interp/program/text.h"

// Member type codes of STRUCT(TYPE ...).
constexpr int kMemberFloat = 1;
constexpr int kMemberString = 2;
constexpr int kMemberInteger = 4;
constexpr int kMemberStructure = 128;

// Sizes saturate here, so an absurd TYPE can never overflow the arithmetic.
constexpr int64_t kMaxStructBytes = int64_t(1) << 48;

// Size in bytes of the TYPE, -1 when unknown; with a member key also that
// member's offset and type code (only the TYPE's own members match).
int64_t StructMemberOffset(const Text& typeName, const Text& memberKey, int64_t* offset, int* typeCode);

enum class StructTransfer {
  Write,  // append the structure's bytes to the image
  Check,  // walk the image at pos and check it, storing nothing
  Read,   // walk the image at pos and store every member
};

// One structure whose members are path + "." + member + suffix in the scope.
// Check and Read raise an error and return false when the image ends early
// or holds what no saved structure can hold.
bool TransferStructureBytes(std::string& image, size_t& pos, StructTransfer mode, int scope, const Text& path,
                            const Text& suffix, const Text& typeName);
