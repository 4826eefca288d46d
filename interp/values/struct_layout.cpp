// Byte layout of structures: numbers and nested structures are aligned to 8
// bytes, strings are a length byte plus LENGTH bytes, the whole rounded up to
// a multiple of 8; integers and doubles are little-endian.
#include "interp/values/struct_layout.h"

#include <cstring>

#include "interp/values/arrays.h"
#include "interp/program/parse.h"
#include "interp/values/structs.h"
#include "interp/values/variables.h"

namespace {

// Expects b between 0 and the cap: comparing a with the cap minus b avoids forming a sum that
// could overflow, and a result that would reach the cap becomes the cap.
int64_t AddSaturated(int64_t a, int64_t b) { return a >= kMaxStructBytes - b ? kMaxStructBytes : a + b; }

int64_t MulSaturated(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  return a >= kMaxStructBytes / b ? kMaxStructBytes : a * b;
}

// Rounds up to a multiple of 8: 13 becomes 20 and is masked to 16, while 16 becomes 23 and stays
// 16. The cap is itself a multiple of 8, so a saturated size comes through unchanged.
int64_t AlignTo8(int64_t offset) { return AddSaturated(offset, 7) & ~int64_t(7); }

int64_t MemberElementCount(const TypeMember& m) {
  return m.Dims > 0 ? ArrayElementCount(m.Dims, m.Bound1, m.Bound2) : 1;
}

// Walks the members in declared order with at as the next free byte and returns the padded total,
// or -1 for an unknown or too deeply nested TYPE. An INTEGER, a STRING LENGTH 5 and a FLOAT lie at
// 0, 8 and 16: the string ends at 14, the float is aligned, and the size is 24.
int64_t LayoutOf(const Text& typeName, const Text& key, int64_t* offset, int* typeCode, int depth) {
  const TypeDefinition* def = FindType(typeName);
  if (!def || depth > kMaxTypeDepth) return -1;
  int64_t at = 0;
  for (const TypeMember& m : def->Members) {
    int64_t elementSize;
    int code;
    if (m.IsNested) {
      // Each nested TYPE's size is worked out once: nesting would otherwise
      // repeat the walk for every use, exponentially.
      const TypeDefinition* nested = FindType(m.NestedType);
      if (nested != nullptr && nested->ImageSizeCache >= 0) {
        elementSize = nested->ImageSizeCache;
      } else {
        elementSize = LayoutOf(m.NestedType, Text(), nullptr, nullptr, depth + 1);
        if (elementSize < 0) return -1;
        if (nested != nullptr) nested->ImageSizeCache = elementSize;
      }
      code = kMemberStructure;
      at = AlignTo8(at);
    } else if (m.Kind == 1) {
      elementSize = m.StringLength + 1;
      code = kMemberString;
    } else {
      elementSize = 8;
      code = m.IsInteger ? kMemberInteger : kMemberFloat;
      at = AlignTo8(at);
    }
    // Taken after alignment and before the size is added, so at is the member's first byte; with
    // no match both outputs keep what the caller put there.
    if (!key.empty() && m.Key == key) {
      if (offset) *offset = at;
      if (typeCode) *typeCode = code;
    }
    at = AddSaturated(at, MulSaturated(elementSize, MemberElementCount(m)));
  }
  return AlignTo8(at);
}

// The image walk of one structure.
struct Walker {
  std::string& Image;
  size_t& Pos;
  StructTransfer Mode;
  int Scope;
  size_t Start = 0;

  bool Writing() const { return Mode == StructTransfer::Write; }

  // Measured from Start, not from the image's beginning, so structures can follow one another in
  // one image and each is padded as if it stood alone.
  size_t Offset() const { return (Writing() ? Image.size() : Pos) - Start; }

  bool EndsEarly() {
    RaiseError("STRUCT LOAD: the file ends before the structure does");
    return false;
  }

  bool Pad() {
    // At offset 13 this gives 3 bytes; the outer remainder turns the 8 that an aligned offset
    // would give into 0.
    size_t extra = (8 - Offset() % 8) % 8;
    if (Writing()) {
      Image.append(extra, '\0');
      return true;
    }
    // Pos never passes the image's end, so the unsigned difference cannot wrap.
    if (Image.size() - Pos < extra) return EndsEarly();
    Pos += extra;
    return true;
  }

  bool Number(const Text& key, int isInteger) {
    if (!Pad()) return false;
    uint64_t bits = 0;
    if (Writing()) {
      ValueRecord value;
      LoadVarValue(Scope, key, 0, value);
      if (isInteger) {
        bits = uint64_t(value.Integer());
      } else {
        const double number = value.Number();
        std::memcpy(&bits, &number, 8);
      }
      for (int b = 0; b < 8; ++b) Image.push_back(char((bits >> (8 * b)) & 0xFF));
      return true;
    }
    if (Image.size() - Pos < 8) return EndsEarly();
    for (int b = 0; b < 8; ++b) bits |= uint64_t(uint8_t(Image[Pos + b])) << (8 * b);
    Pos += 8;
    // Check moves Pos exactly as Read does but touches no variable, so a whole image can be
    // validated before the first member is stored.
    if (Mode == StructTransfer::Check) return true;
    ValueRecord value;
    if (isInteger) {
      MakeIntegerValue(value, int64_t(bits));
    } else {
      double d;
      std::memcpy(&d, &bits, 8);
      MakeNumberValue(value, d);
    }
    StoreVariableInScope(Scope, key, 0, isInteger, value);
    return !ErrorPending;
  }

  bool String(const Text& key, int length) {
    if (Writing()) {
      ValueRecord value;
      LoadVarValue(Scope, key, 1, value);
      // A longer text is cut to the field and a shorter one is filled with zero bytes, so the
      // field takes length + 1 bytes either way; each character keeps its low 8 bits.
      size_t kept = value.Str().size() < size_t(length) ? value.Str().size() : size_t(length);
      Image.push_back(char(kept));
      for (int c = 0; c < length; ++c) Image.push_back(size_t(c) < kept ? char(value.Str()[c] & 0xFF) : '\0');
      return true;
    }
    if (Image.size() - Pos < size_t(length) + 1) return EndsEarly();
    int count = uint8_t(Image[Pos]);
    if (count > length) {
      RaiseError(u"STRUCT LOAD: the file does not hold this structure (a text of " + IntToText(count) +
                 u" characters in a field of " + IntToText(length) + u")");
      return false;
    }
    Text text;
    for (int c = 0; c < count; ++c) text += char16_t(uint8_t(Image[Pos + 1 + c]));
    Pos += size_t(length) + 1;
    if (Mode == StructTransfer::Check) return true;
    ValueRecord value;
    SetStringResult(value, std::move(text));
    StoreVariableInScope(Scope, key, 1, 0, value);
    return !ErrorPending;
  }

  bool Structure(const Text& path, const Text& suffix, const Text& typeName, int depth) {
    const TypeDefinition* def = FindType(typeName);
    if (!def || depth > kMaxTypeDepth) {
      RaiseError("Structure type not found");
      return false;
    }
    for (const TypeMember& m : def->Members) {
      const Text p = path + u"." + m.Key;
      // An index already in suffix picks one element for everything below, so a member's own array
      // is walked only when suffix is empty.
      const bool eachElement = m.Dims > 0 && suffix.empty();
      const int64_t count = eachElement ? MemberElementCount(m) : 1;
      for (int64_t e = 0; e < count; ++e) {
        const Text elementSuffix = eachElement ? ArrayElementName(Text(), m.Dims, m.Bound1, e) : suffix;
        bool ok;
        if (m.IsNested) {
          ok = Pad();
          if (ok) {
            size_t outerStart = Start;
            // Pad has just aligned this point, so offsets from it and from the outer start agree
            // modulo 8.
            Start = Writing() ? Image.size() : Pos;
            ok = Structure(p, elementSuffix, m.NestedType, depth + 1);
            Start = outerStart;
          }
        } else if (m.Kind == 1) {
          ok = String(p + elementSuffix, m.StringLength);
        } else {
          ok = Number(p + elementSuffix, m.IsInteger);
        }
        if (!ok) return false;
      }
    }
    return Pad();
  }
};

}  // namespace

int64_t StructMemberOffset(const Text& typeName, const Text& memberKey, int64_t* offset, int* typeCode) {
  return LayoutOf(typeName, memberKey, offset, typeCode, 0);
}

bool TransferStructureBytes(std::string& image, size_t& pos, StructTransfer mode, int scope, const Text& path,
                            const Text& suffix, const Text& typeName) {
  // Clamped so that the walker's subtraction of pos from the image size holds from the first read.
  // Writing appends at the image's end and does not advance pos.
  if (pos > image.size()) pos = image.size();
  Walker walker{image, pos, mode, scope};
  walker.Start = mode == StructTransfer::Write ? image.size() : pos;
  return walker.Structure(path, suffix, typeName, 0);
}
