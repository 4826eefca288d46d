// AES-128 (FIPS-197) and its ECB, CBC and CTR modes for MATH AES128 and
// LONGSTRING AES128, with the byte-list arguments both share with Base64.
// A random IV comes from the interpreter's own generator, the one RND and
// RANDOMIZE use: it matches the board's behaviour and is not fit for
// protecting anything.
#include <array>
#include <cstring>

#include "interp/values/arrays.h"
#include "interp/expressions/command_args.h"
#include "interp/statements/arrays_ops.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/statements/longstring.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"
#include "mathlib/mathlib.h"
#include "mathlib/services.h"

namespace {

// Encrypts and decrypts byte lists with AES-128 for two commands, and moves the bytes between
// program arguments and those lists. A command reads the mode words, key, input and optional IV,
// hands them to RunAes128, and stores the output only when the returned fault text is empty.
// RunAes128 expands the key once and runs CipherBlock over each 16-byte block, chaining as the
// mode asks. The S-boxes are computed on first use and shared by key expansion and the cipher
// rounds. The LONGSTRING command also carries Base64 through the same byte lists.
uint8_t Times2(uint8_t x) { return uint8_t((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

// Multiplies in GF(2^8) by shift and add, where adding is XOR: a is doubled for each bit of b and
// added where the bit is set. For 0x80 times 3, p becomes 0x80, a doubles to 0x1B, and the result
// is 0x9B.
uint8_t Multiply(uint8_t a, uint8_t b) {
  uint8_t p = 0;
  while (b) {
    if (b & 1) p ^= a;
    a = Times2(a);
    b >>= 1;
  }
  return p;
}

// The S-box and its inverse, made from their definition (the multiplicative
// inverse in GF(2^8) followed by the affine map).
struct SBoxes {
  uint8_t Forward[256];
  uint8_t Inverse[256];
  SBoxes() {
    for (int x = 0; x < 256; ++x) {
      uint8_t inv = 0;
      // Zero has no inverse: the test on x skips the search, inv stays 0, and Forward[0] comes out
      // as 0x63.
      for (int y = 1; y < 256 && x; ++y)
        if (Multiply(uint8_t(x), uint8_t(y)) == 1) {
          inv = uint8_t(y);
          break;
        }
      uint8_t s = inv;
      // XORs the inverse with itself rotated left by 1 to 4 bits. For x = 1 the inverse is 1, the
      // XOR gives 0x1F, and the constant makes it 0x7C.
      for (int r = 1; r <= 4; ++r) s ^= uint8_t((inv << r) | (inv >> (8 - r)));
      s ^= 0x63;
      Forward[x] = s;
      Inverse[s] = uint8_t(x);
    }
  }
};

const SBoxes& Boxes() {
  static const SBoxes boxes;
  return boxes;
}

using RoundKeys = std::array<uint8_t, 176>;

// Lays out eleven 16-byte round keys, the first being the key itself. Each later 4-byte word is
// the word 16 bytes back XORed with the word just before it.
RoundKeys ExpandKey(const uint8_t key[16]) {
  RoundKeys w{};
  std::memcpy(w.data(), key, 16);
  uint8_t rcon = 1;
  for (int i = 16; i < 176; i += 4) {
    uint8_t t[4] = {w[i - 4], w[i - 3], w[i - 2], w[i - 1]};
    // The first word of each round key is also rotated by one byte, substituted and mixed with
    // rcon, which doubles in the field each time. t[0] is saved first because t[3] needs its old
    // value.
    if (i % 16 == 0) {
      uint8_t first = t[0];
      t[0] = uint8_t(Boxes().Forward[t[1]] ^ rcon);
      t[1] = Boxes().Forward[t[2]];
      t[2] = Boxes().Forward[t[3]];
      t[3] = Boxes().Forward[first];
      rcon = Times2(rcon);
    }
    for (int k = 0; k < 4; ++k) w[i + k] = uint8_t(w[i - 16 + k] ^ t[k]);
  }
  return w;
}

void AddRoundKey(uint8_t s[16], const RoundKeys& w, int round) {
  for (int k = 0; k < 16; ++k) s[k] ^= w[round * 16 + k];
}

// State byte (row r, column c) is s[r + 4c]; row r turns left by r (or right).
void ShiftRows(uint8_t s[16], bool inverse) {
  uint8_t t[16];
  // Adding 4 keeps the inverse index from going negative: in row 1, column 0 takes column 1 going
  // forward and column 3 going back.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t[r + 4 * c] = s[r + 4 * ((inverse ? c - r + 4 : c + r) % 4)];
  std::memcpy(s, t, 16);
}

void MixColumns(uint8_t s[16], bool inverse) {
  static const uint8_t kForward[4] = {2, 3, 1, 1}, kInverse[4] = {14, 11, 13, 9};
  const uint8_t* m = inverse ? kInverse : kForward;
  for (int c = 0; c < 4; ++c) {
    // The column is copied because all four results need the old bytes while s is being
    // overwritten.
    uint8_t a[4] = {s[4 * c], s[4 * c + 1], s[4 * c + 2], s[4 * c + 3]};
    for (int r = 0; r < 4; ++r) {
      uint8_t b = 0;
      // The index turns the coefficients right by r: going forward, row 1 uses 2 for a[1], 3 for
      // a[2] and 1 for the others.
      for (int k = 0; k < 4; ++k) b ^= Multiply(a[k], m[(k - r + 4) % 4]);
      s[4 * c + r] = b;
    }
  }
}

void SubBytes(uint8_t s[16], bool inverse) {
  const uint8_t* box = inverse ? Boxes().Inverse : Boxes().Forward;
  for (int k = 0; k < 16; ++k) s[k] = box[s[k]];
}

// CBC, ECB or CTR, read as a word kept at its place.
bool ModeKeyword(std::string& mode) {
  const Text& word = ReadKeptName();
  for (const char* m : {"CBC", "ECB", "CTR"})
    if (word == BytesToText(m)) {
      mode = m;
      return true;
    }
  return false;
}

// ENCRYPT | DECRYPT then CBC | ECB | CTR and an optional comma, the words
// kept at their place after their first reading.
bool ReadAesWords(bool& encrypt, std::string& mode, const Text& usage) {
  const Text& word = ReadKeptName();
  encrypt = word == u"ENCRYPT";
  if ((!encrypt && word != u"DECRYPT") || !ModeKeyword(mode)) {
    RaiseError(usage);
    return false;
  }
  MatchChar(u',');
  return true;
}

// A fresh IV for encryption without one: 16 bytes from the program's RND
// generator (compatible, predictable: not for security).
ByteList RandomIv() {
  ByteList iv(16);
  // Each IV draws 16 numbers from the shared generator, so encrypting without an IV also moves on
  // what RND gives next.
  for (uint8_t& b : iv) b = uint8_t(int(NextRandom() * 256) & 255);
  return iv;
}

// Works on a local copy, so in and out may be the same buffer. The last encryption round leaves
// out MixColumns, and decryption must mirror that.
void CipherBlock(bool encrypt, const RoundKeys& w, const uint8_t in[16], uint8_t out[16]) {
  uint8_t s[16];
  std::memcpy(s, in, 16);
  if (encrypt) {
    AddRoundKey(s, w, 0);
    for (int round = 1; round <= 10; ++round) {
      SubBytes(s, false);
      ShiftRows(s, false);
      if (round < 10) MixColumns(s, false);
      AddRoundKey(s, w, round);
    }
  } else {
    AddRoundKey(s, w, 10);
    // Undoes the rounds backwards: each pass reverses the shift and substitution of round + 1,
    // then the key and column mixing of this round. Round 0 had only a key, so nothing is unmixed
    // there.
    for (int round = 9; round >= 0; --round) {
      ShiftRows(s, true);
      SubBytes(s, true);
      AddRoundKey(s, w, round);
      if (round > 0) MixColumns(s, true);
    }
  }
  std::memcpy(out, s, 16);
}

}  // namespace

// Expands the key on every call; a loop over many blocks should expand it once, as RunAes128 does.
void AesBlock(bool encrypt, const uint8_t key[16], const uint8_t in[16], uint8_t out[16]) {
  CipherBlock(encrypt, ExpandKey(key), in, out);
}

// Returns an empty text on success, else the fault for the caller to raise, with output left
// empty. No padding is added or removed, so even CTR needs whole blocks.
Text RunAes128(bool encrypt, const std::string& mode, const ByteList& key, const ByteList& input, const ByteList& iv,
               ByteList& output) {
  output.clear();
  if (key.size() != 16) return u"AES128: the key must be 16 bytes (128 bits), not " + WholeText(int64_t(key.size()));
  const size_t n = input.size();
  if (n == 0 || n % 16 != 0)
    return u"AES128: the input must be a multiple of 16 bytes long (it is " + WholeText(int64_t(n)) + u")";
  if (!iv.empty() && iv.size() != 16) return u"AES128: the IV must be 16 bytes, not " + WholeText(int64_t(iv.size()));
  const bool chained = mode != "ECB";
  if (chained && !encrypt && n < 32)
    return u"AES128: " + BytesToText(mode) + u" decryption needs the 16 byte IV followed by the data";
  uint8_t chain[16] = {0};
  size_t start = 0;
  // In CBC and CTR the IV travels as the first block of the encrypted data: 32 bytes encrypt to
  // 48, and decrypting those 48 takes the IV from the front and gives 32 back.
  if (chained) {
    if (encrypt) {
      std::memcpy(chain, iv.empty() ? RandomIv().data() : iv.data(), 16);
      output.insert(output.end(), chain, chain + 16);
    } else {
      std::memcpy(chain, input.data(), 16);
      start = 16;
    }
  }
  const RoundKeys w = ExpandKey(key.data());
  uint8_t block[16], out[16];
  for (size_t at = start; at < n; at += 16) {
    std::memcpy(block, input.data() + at, 16);
    if (mode == "ECB") {
      CipherBlock(encrypt, w, block, out);
    } else if (mode == "CBC" && encrypt) {
      for (int k = 0; k < 16; ++k) block[k] ^= chain[k];
      CipherBlock(true, w, block, out);
      std::memcpy(chain, out, 16);
    } else if (mode == "CBC") {
      CipherBlock(false, w, block, out);
      for (int k = 0; k < 16; ++k) out[k] ^= chain[k];
      // block still holds the cipher text, since CipherBlock wrote to out; it is what the next
      // block must be XORed with.
      std::memcpy(chain, block, 16);
    } else {  // CTR: the same both ways
      // The counter block is encrypted even when decrypting, because XOR with the same bytes
      // restores the data.
      CipherBlock(true, w, chain, out);
      for (int k = 0; k < 16; ++k) out[k] ^= block[k];
      // Adds one to the counter as a big-endian number, carrying left only while a byte wraps to
      // 0: an ending of 00 FF becomes 01 00.
      for (int k = 15; k >= 0 && ++chain[k] == 0; --k) {
      }
    }
    output.insert(output.end(), out, out + 16);
  }
  return {};
}

// Gives 0 after an error, 1 for a text and 2 for a whole array. An empty text still gives 1, so
// callers must check for an empty list themselves.
int ReadByteListArg(ByteList& list) {
  list.clear();
  if (IsWholeArrayArg()) {
    std::vector<double> values;
    if (GetNumericArrayArg(values) < 0 || ErrorPending) return 0;
    // Only the low 8 bits are kept: 2.5 rounds to 2, 256 becomes 0 and -1 becomes 255.
    for (double v : values) list.push_back(uint8_t(RoundHalfEven(v) & 255));
    return 2;
  }
  Text s = EvalStringExpr();
  if (ErrorPending) return 0;
  for (char16_t c : s) list.push_back(uint8_t(c & 255));
  return 1;
}

// Moves past the output argument without storing, so that the IV behind it can be read before
// there is a result.
void SkipOutputArg() {
  int scope = 0;
  if (IsWholeArrayArg())
    ParseArrayArg(scope);
  else
    ParseVariableRef();
}

void StoreByteResult(const ByteList& list, const Text& context) {
  const int64_t s = int64_t(list.size());
  if (IsWholeArrayArg()) {
    int scope = 0;
    VariableRecord* desc = ParseArrayArg(scope);
    if (!desc) return;
    const Text name = LastArrayName;
    if (desc->Kind != 0) {
      RaiseError(context + u": a numeric array is needed, not " + name + u"()");
      return;
    }
    if (ArrayElementCount(*desc) < s) {
      RaiseError(context + u": " + name + u"() is too small for the result (" + WholeText(s) + u" bytes)");
      return;
    }
    StoreFlatNumbers(scope, name, *desc, std::vector<double>(list.begin(), list.end()));
    return;
  }
  VarRef target = ParseVariableRef();
  if (!target || ErrorPending) return;
  if (target.Kind() != 1) {
    RaiseError(context + u": the output must be a string variable or an array");
    return;
  }
  // CBC or CTR encryption of 240 bytes already gives 256 with the IV, one too many for a string.
  if (s > 255) {
    RaiseError(context + u": the result is " + WholeText(s) + u" bytes, too long for a string (use arrays)");
    return;
  }
  ValueRecord value;
  value.MutableStr().assign(list.begin(), list.end());
  AssignVariable(target, value);
}

void MathAes128Command() {
  const Text usage = u"Use MATH AES128 ENCRYPT | DECRYPT CBC | ECB | CTR key, in, out [, iv]";
  bool encrypt = false;
  std::string mode;
  if (!ReadAesWords(encrypt, mode, usage)) return;
  ByteList key, in, iv, out;
  if (!ReadByteListArg(key) || !ExpectComma(usage) || !ReadByteListArg(in) || !ExpectComma(usage)) return;
  // The output argument is parsed twice: skipped now, then read again from here by StoreByteResult
  // once the result is known.
  const int outPos = ParsePos;
  SkipOutputArg();
  if (ErrorPending) return;
  const bool haveIv = MatchChar(u',');
  if (haveIv && !ReadByteListArg(iv)) return;
  // RunAes128 takes an empty list to mean that no IV was given and would make a random one, so an
  // IV argument that is empty must be refused here.
  if (haveIv && iv.empty()) {
    RaiseError("AES128: the IV must be 16 bytes, not 0");
    return;
  }
  const int after = ParsePos;
  Text fault = RunAes128(encrypt, mode, key, in, iv, out);
  if (!fault.empty()) {
    RaiseError(fault);
    return;
  }
  ParsePos = outPos;
  StoreByteResult(out, u"MATH AES128");
  // Storing left the position just after the output argument; this moves it past the IV as well.
  if (!ErrorPending) ParsePos = after;
}

// A key or IV of LONGSTRING AES128 through the kept argument list: a whole
// numeric array's elements or a text's characters, as ReadByteListArg reads
// them; false after an error.
bool ReadByteListArgument(CommandArguments& args, ByteList& list) {
  list.clear();
  const Text* name = nullptr;
  VariableRecord* record = nullptr;
  int scope = 0;
  bool array = args.PeekWholeArray(name, record, scope);
  if (!array && !args.TreeHere()) {
    // (neither kept: the text tells)
    args.ReadTextFromHere();
    array = IsWholeArrayArg();
  }
  if (array) {
    std::vector<double> values;
    if (args.NumericArray(values) < 0 || ErrorPending) return false;
    for (double v : values) list.push_back(uint8_t(RoundHalfEven(v) & 255));
    return true;
  }
  const Text s = args.String();
  if (ErrorPending) return false;
  for (char16_t c : s) list.push_back(uint8_t(c & 255));
  return true;
}

void LongStringCryptoCommand(const Text& word) {
  const bool aes = word == u"AES128";
  const Text usage = aes ? Text(u"Use LONGSTRING AES128 ENCRYPT | DECRYPT CBC | ECB | CTR key, in%(), out%() [, iv]")
                         : Text(u"Use LONGSTRING BASE64 ENCODE | DECODE in%(), out%()");
  // For Base64 this flag means ENCODE.
  bool encrypt = false;
  std::string mode;
  ByteList key, iv;
  if (aes) {
    if (!ReadAesWords(encrypt, mode, usage)) return;
  } else {
    const Text& way = ReadKeptName();
    encrypt = way == u"ENCODE";
    if (!encrypt && way != u"DECODE") {
      RaiseError(usage);
      return;
    }
    MatchChar(u',');
  }
  CommandArguments args;
  if (aes && (!ReadByteListArgument(args, key) || !args.ExpectComma(usage))) return;
  int inScope = 0, outScope = 0;
  int64_t inBound = 0, outBound = 0;
  if (!GetLongStringArray(args, inScope, inBound)) return;
  // The input text is taken now because reading the output argument changes LastArrayName. Holding
  // a copy also lets both arguments name the same array.
  const Text inText = LongStringText(inScope, LastArrayName);
  if (!args.ExpectComma(usage) || !GetLongStringArray(args, outScope, outBound)) return;
  const Text outName = LastArrayName;
  const bool haveIv = aes && args.MatchComma();
  if (haveIv && !ReadByteListArgument(args, iv)) return;
  if (haveIv && iv.empty()) {
    RaiseError("AES128: the IV must be 16 bytes, not 0");
    return;
  }
  // The whole argument list is checked before any work, so a faulty command leaves the output
  // array as it was.
  args.ExpectEnd();
  if (ErrorPending) return;
  ByteList in, out;
  for (char16_t c : inText) in.push_back(uint8_t(c & 255));
  if (aes) {
    Text fault = RunAes128(encrypt, mode, key, in, iv, out);
    if (!fault.empty()) {
      RaiseError(fault);
      return;
    }
  } else {
    out = encrypt ? Base64Encode(in) : Base64Decode(in);
  }
  StoreLongString(outScope, outName, Text(out.begin(), out.end()));
}
