// TYPE blocks, the byte layout and the saved image of structures.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "interp/statements/struct_cmd.h"
#include "interp/values/struct_layout.h"
#include "interp/values/structs.h"
#include "support/program_run.h"

namespace {

// Runs one statement at top level; the error message, or "" when none.
// Statements separated by " : " run one after another.
std::string RunLine(const std::string& line) {
  // The cut is made at a space, a colon and a space, so a colon without both spaces stays inside
  // its statement, and a text literal must not contain " : ". For "v.a = -2 : v.b = 1" the
  // separator is found at 8, the first piece is the 8 characters before it, and the search goes on
  // from 11.
  std::vector<std::string> statements;
  for (size_t at = 0;;) {
    size_t next = line.find(" : ", at);
    statements.push_back(line.substr(at, next == std::string::npos ? std::string::npos : next - at));
    // The last piece is pushed before this test, so a line without a separator still yields one
    // statement.
    if (next == std::string::npos) break;
    at = next + 3;
  }
  return RunStatements(statements);
}

// NaN is unequal to any number, so a misspelled or undeclared key fails an EXPECT_EQ instead of
// passing as 0. Keys are upper case, with the index moved to the end: r.q(1).a is read as
// "R.Q.A(1)".
double Number(const std::string& key) { return VariableNumber(key, std::nan("")); }
// The fallback differs from "", so a missing variable can't be mistaken for an empty text.
std::string String(const std::string& key) { return VariableText(key, "<missing>"); }

// Replaces the shared parse text, then parses it. Result 1 means the source names a structure, one
// element or a whole array; a plain variable or a member path gives another result and fails here,
// with the source in the message.
StructureRef Ref(const std::string& source) {
  SetParseText(BytesToText(source));
  StructureRef ref;
  EXPECT_EQ(ParseStructMember(ref), 1) << source;
  return ref;
}

// The order matters: T comes before W and ARR, since a nested type must already be defined. The
// shapes are chosen for the layout: a text takes its LENGTH plus a length byte, so T.s needs 6
// bytes and is padded to 8 ahead of the float, while the two texts of S2 take 4 bytes each and sit
// side by side.
const char kTypes[] =
    "TYPE T\n a AS INTEGER\n s AS STRING LENGTH 5\n b AS FLOAT\nEND TYPE\n"
    "TYPE C3\n c AS STRING LENGTH 3\nEND TYPE\n"
    "TYPE W\n p AS T\n k AS INTEGER\nEND TYPE\n"
    "TYPE S2\n u AS STRING LENGTH 3\n v AS STRING LENGTH 3\n n AS INTEGER\nEND TYPE\n"
    "TYPE ONE\n i AS INTEGER\nEND TYPE\n"
    "TYPE DEF\n s AS STRING\nEND TYPE\n"
    "TYPE ARR\n x(2) AS INTEGER\n q(1) AS T\nEND TYPE\n";

TEST(TypeBlocks, MembersAreReadWithTheirShapes) {
  // One line may declare several members: the three lines here make five, in the order written,
  // and both x and y take the type after AS.
  ASSERT_TRUE(PrepareBlocks(
      "TYPE point\n x, y AS INTEGER\n name AS STRING LENGTH 20\n a(3), b(2, 4) AS FLOAT\nEND TYPE\n"));
  // The lookup uses the upper case name; WrittenName keeps the spelling of the source.
  const TypeDefinition* def = FindType(u"POINT");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(TextToUtf8(def->WrittenName), "point");
  ASSERT_EQ(def->Members.size(), 5u);
  EXPECT_EQ(def->Members[0].IsInteger, 1);
  EXPECT_EQ(def->Members[1].IsInteger, 1);
  EXPECT_EQ(def->Members[2].Kind, 1);
  EXPECT_EQ(def->Members[2].StringLength, 20);
  EXPECT_EQ(def->Members[3].Dims, 1);
  // Bounds are the upper bounds as written, not element counts: a(3) gives 3, though it has four
  // elements under OPTION BASE 0.
  EXPECT_EQ(def->Members[3].Bound1, 3);
  EXPECT_EQ(def->Members[4].Dims, 2);
  EXPECT_EQ(def->Members[4].Bound1, 2);
  EXPECT_EQ(def->Members[4].Bound2, 4);
  EXPECT_EQ(TextToUtf8(def->Members[4].WrittenName), "b");
}

TEST(TypeBlocks, FaultsAreReportedAtTheirLine) {
  // A fault inside a member line is reported at that line, but a type with no members or no END
  // TYPE is reported at its TYPE line, and a duplicate type at the second definition. Names are
  // compared without regard to case, so TYPE A collides with a, and X with x, while the message
  // quotes the later spelling.
  struct Case {
    std::string program, status;
  } cases[] = {
      {"TYPE\n x AS INTEGER\nEND TYPE\n", "Error in line 1: Use TYPE name (then the members, then END TYPE)"},
      {"TYPE a b\n x AS INTEGER\nEND TYPE\n", "Error in line 1: Use TYPE name (then the members, then END TYPE)"},
      {"TYPE a\n x AS INTEGER\nEND TYPE\nTYPE A\n y AS INTEGER\nEND TYPE\n", "Error in line 4: TYPE A is defined twice"},
      {"TYPE a\n (3) AS INTEGER\nEND TYPE\n", "Error in line 2: Member name expected, e.g. x AS INTEGER"},
      {"TYPE a\n x INTEGER\nEND TYPE\n", "Error in line 2: Expected AS, e.g. x AS INTEGER"},
      {"TYPE a\n x(3 AS INTEGER\nEND TYPE\n", "Error in line 2: Expected )"},
      {"TYPE a\n s AS STRING LENGTH 256\nEND TYPE\n", "Error in line 2: STRING LENGTH must be 1 to 255"},
      {"TYPE a\n s AS STRING LENGTH 0\nEND TYPE\n", "Error in line 2: STRING LENGTH must be 1 to 255"},
      {"TYPE a\n s AS a\nEND TYPE\n", "Error in line 2: A TYPE can't contain itself"},
      {"TYPE a\n s AS b\nEND TYPE\nTYPE b\n x AS INTEGER\nEND TYPE\n",
       "Error in line 2: Structure type not found (a TYPE used inside another must be defined first)"},
      {"TYPE a\n x AS INTEGER\n X AS FLOAT\nEND TYPE\n", "Error in line 3: Member X is in TYPE a twice"},
      {"TYPE a\n x, x AS INTEGER\nEND TYPE\n", "Error in line 2: Member x is in TYPE a twice"},
      {"TYPE a\nEND TYPE\n", "Error in line 1: TYPE a has no members"},
      {"TYPE a\n x AS INTEGER\n", "Error in line 1: TYPE without END TYPE"},
      {"TYPE a\n x AS INTEGER junk\nEND TYPE\n", "Error in line 2: Syntax error near 'junk'"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(PrepareBlocks(c.program)) << c.program;
    EXPECT_EQ(EndStatus(), c.status) << c.program;
  }
}

// Both limits are tested from each side: 32 types of 16 members pass, then one more type or one
// more member is refused.
TEST(TypeBlocks, LimitsOf32TypesAnd16Members) {
  std::string program;
  for (int t = 0; t < 32; ++t) {
    program += "TYPE t" + std::to_string(t) + "\n";
    for (int m = 0; m < 16; ++m) program += " m" + std::to_string(m) + " AS INTEGER\n";
    program += "END TYPE\n";
  }
  EXPECT_TRUE(PrepareBlocks(program)) << EndStatus();
  EXPECT_FALSE(PrepareBlocks(program + "TYPE extra\n x AS INTEGER\nEND TYPE\n"));
  EXPECT_EQ(EndStatus(), "Error in line " + std::to_string(32 * 18 + 1) + ": Too many TYPEs (32 at most)");
  std::string many = "TYPE big\n";
  for (int m = 0; m < 17; ++m) many += " m" + std::to_string(m) + " AS INTEGER\n";
  EXPECT_FALSE(PrepareBlocks(many + "END TYPE\n"));
  EXPECT_EQ(EndStatus(), "Error in line 18: Too many members in TYPE big (16 at most)");
}

TEST(Layout, SizesOffsetsAndTypeCodes) {
  ASSERT_TRUE(PrepareBlocks(kTypes)) << EndStatus();
  // size is that of the whole type, not of the member. W is 24 for its T plus 8 for k, so 32; C3
  // needs 4 bytes and is rounded up to 8; DEF has no LENGTH and takes 255 characters plus the
  // length byte; ARR is 3 * 8 + 2 * 24 = 72.
  struct Case {
    const char16_t* type;
    const char16_t* member;
    int64_t size, offset;
    int code;
  } cases[] = {
      {u"T", u"A", 24, 0, kMemberInteger},   {u"T", u"S", 24, 8, kMemberString},
      {u"T", u"B", 24, 16, kMemberFloat},    {u"C3", u"C", 8, 0, kMemberString},
      {u"W", u"P", 32, 0, kMemberStructure}, {u"W", u"K", 32, 24, kMemberInteger},
      {u"S2", u"U", 16, 0, kMemberString},   {u"S2", u"V", 16, 4, kMemberString},
      {u"S2", u"N", 16, 8, kMemberInteger},  {u"ONE", u"I", 8, 0, kMemberInteger},
      {u"DEF", u"S", 256, 0, kMemberString}, {u"ARR", u"Q", 72, 24, kMemberStructure},
  };
  for (const Case& c : cases) {
    // Starts at -1, which is no valid offset, so a call that leaves it unset is noticed.
    int64_t offset = -1;
    int code = 0;
    EXPECT_EQ(StructMemberOffset(c.type, c.member, &offset, &code), c.size) << TextToUtf8(c.type);
    EXPECT_EQ(offset, c.offset) << TextToUtf8(c.member);
    EXPECT_EQ(code, c.code) << TextToUtf8(c.member);
  }
  int64_t offset = -1;
  // The size of the type is still returned for a member that isn't found; just the offset stays
  // untouched, so a caller must not take the size as proof that the member exists.
  EXPECT_EQ(StructMemberOffset(u"W", u"P.A", &offset, nullptr), 32);
  EXPECT_EQ(offset, -1);  // nested paths are not members
  EXPECT_EQ(StructMemberOffset(u"NOSUCH", u"", nullptr, nullptr), -1);
  // Array member counts follow OPTION BASE.
  OptionBase = 1;
  // From base 1, x(2) has two elements (16 bytes) and q(1) has one (24 bytes), 40 in place of 72.
  // OptionBase is global and is put back to 0 afterwards, as the other sizes expected here count
  // from 0.
  EXPECT_EQ(StructMemberOffset(u"ARR", u"", nullptr, nullptr), 16 + 24);
  OptionBase = 0;
}

// Saves a structure, clears it, loads the image back: every leaf returns.
TEST(Image, RoundTripsValuesAtTheLimitsOfEachType) {
  ASSERT_TRUE(PrepareBlocks(kTypes)) << EndStatus();
  const double kBig = 9007199254740992.0;  // 2^53: integers above it are not exact in variables
  // The values just past the 32-bit range on both sides show that the full 8 bytes are stored.
  const std::vector<double> integers = {0, 1, -1, kBig, -kBig, 2147483648.0, -2147483649.0};
  const std::vector<double> floats = {0.0,
                                      -0.0,
                                      1.5,
                                      -2.25e-300,
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::lowest(),
                                      std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::min(),
                                      0.1};
  // "abcde" fills the LENGTH of 5 exactly, and the blanks around x must survive, as the length
  // byte and not trimming decides where a text ends.
  const std::vector<Text> strings = {u"", u"a", u"abcde", Text(u"\x00ff\x0001z", 3), u"  x  "};
  ASSERT_EQ(RunLine("DIM v AS T"), "");
  StructureRef ref = Ref("v");
  // floats is the longest list with 9 entries; the 7 integers and 5 texts wrap round by the
  // modulo, so each value of the three lists is used at least once.
  for (size_t k = 0; k < floats.size(); ++k) {
    // The records are looked up anew on each pass, so no pointer has to outlive STRUCT CLEAR.
    VariableRecord* a = FindVariable(u"V.A");
    VariableRecord* b = FindVariable(u"V.B");
    VariableRecord* s = FindVariable(u"V.S");
    a->SetInteger(int64_t(integers[k % integers.size()]));
    b->SetFloat(floats[k]);
    s->Text = strings[k % strings.size()];
    std::string image;
    ASSERT_TRUE(BuildStructureImage(ref, image));
    ASSERT_EQ(int64_t(image.size()), StructMemberOffset(u"T", u"", nullptr, nullptr));
    // Without the clear, a load that stored nothing would still find the old values and pass.
    ASSERT_EQ(RunLine("STRUCT CLEAR v"), "");
    ASSERT_TRUE(LoadStructureImage(ref, image)) << TextToUtf8(ErrorMessage);
    EXPECT_EQ(Number("V.A"), integers[k % integers.size()]);
    double back = Number("V.B");
    // The bits are compared because == treats -0.0 and 0.0 as equal and would hide a lost sign.
    EXPECT_EQ(std::memcmp(&back, &floats[k], 8), 0) << floats[k];
    EXPECT_EQ(FindVariable(u"V.S")->Text, strings[k % strings.size()]);
  }
}

TEST(Image, BytesAreLittleEndianWithLengthBytesAndZeroPadding) {
  ASSERT_TRUE(PrepareBlocks(kTypes)) << EndStatus();
  ASSERT_EQ(RunLine("DIM v AS T"), "");
  ASSERT_EQ(RunLine("v.a = -2 : v.b = 1"), "");
  // (No statement stores more than the LENGTH: the image cuts a longer text all the same.)
  FindVariable(u"V.S")->Text = u"hello world";
  std::string image;
  ASSERT_TRUE(BuildStructureImage(Ref("v"), image));
  // The text starts at offset 8 with its length, 5, followed by five characters and two zero bytes
  // that bring the float to offset 16. The double 1.0 is 0x3FF0000000000000, so its F0 3F comes
  // last.
  const unsigned char expected[24] = {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // a = -2
                                      5,    'h',  'e',  'l',  'l',  'o',  0,    0,     // s cut to 5, pad
                                      0,    0,    0,    0,    0,    0,    0xF0, 0x3F};  // b = 1.0
  ASSERT_EQ(image.size(), 24u);
  EXPECT_EQ(std::memcmp(image.data(), expected, 24), 0);
  // A character above 255 keeps its low 8 bits.
  FindVariable(u"V.S")->Text = u"\x0141";
  ASSERT_TRUE(BuildStructureImage(Ref("v"), image));
  // Byte 8 is the length, so the first character is at 9; 0x141 is cut to 0x41, and the load below
  // gives back "A", not the original character.
  EXPECT_EQ(uint8_t(image[9]), 0x41);
  ASSERT_TRUE(LoadStructureImage(Ref("v"), image));
  EXPECT_EQ(String("V.S"), "A");
}

TEST(Image, NestedTypesArrayMembersAndWholeArrays) {
  ASSERT_TRUE(PrepareBlocks(kTypes)) << EndStatus();
  ASSERT_EQ(RunLine("DIM r AS ARR"), "");
  ASSERT_EQ(RunLine("r.x(0) = 1 : r.x(2) = 3 : r.q(1).a = 7 : r.q(1).s = \"k\" : r.q(0).b = 2.5"), "");
  std::string image;
  ASSERT_TRUE(BuildStructureImage(Ref("r"), image));
  EXPECT_EQ(image.size(), 72u);
  ASSERT_EQ(RunLine("STRUCT CLEAR r"), "");
  ASSERT_TRUE(LoadStructureImage(Ref("r"), image));
  // Members of an array of structures are kept as arrays of their own, so the index of r.q(1).a
  // ends up behind the full path.
  EXPECT_EQ(Number("R.X(2)"), 3);
  EXPECT_EQ(Number("R.Q.A(1)"), 7);
  EXPECT_EQ(String("R.Q.S(1)"), "k");
  EXPECT_EQ(Number("R.Q.B(0)"), 2.5);

  ASSERT_EQ(RunLine("DIM ws(2) AS W"), "");
  ASSERT_EQ(RunLine("ws(2).k = 9 : ws(1).p.s = \"mid\""), "");
  StructureRef whole = Ref("ws()");
  // A whole array is its elements one after another: ws(2) has elements 0 to 2, each a W of 32
  // bytes, 96 in all.
  EXPECT_EQ(StructureImageSize(whole), 3 * 32);
  ASSERT_TRUE(BuildStructureImage(whole, image));
  EXPECT_EQ(image.size(), 96u);
  ASSERT_EQ(RunLine("STRUCT CLEAR ws()"), "");
  ASSERT_TRUE(LoadStructureImage(whole, image));
  EXPECT_EQ(Number("WS.K(2)"), 9);
  EXPECT_EQ(String("WS.P.S(1)"), "mid");
}

TEST(Image, ShortOrDamagedImagesRaiseErrorsAndStoreNothing) {
  ASSERT_TRUE(PrepareBlocks(kTypes)) << EndStatus();
  ASSERT_EQ(RunLine("DIM ws(1) AS T"), "");
  ASSERT_EQ(RunLine("ws(0).a = 5 : ws(1).a = 6 : ws(1).s = \"abc\""), "");
  StructureRef whole = Ref("ws()");
  std::string image;
  ASSERT_TRUE(BuildStructureImage(whole, image));
  ASSERT_EQ(image.size(), 48u);
  // The image holds 5 and 6. Setting both to 0 first makes any partial store visible in the checks
  // below.
  ASSERT_EQ(RunLine("ws(0).a = 0 : ws(1).a = 0"), "");
  // The cuts are an empty image, a single byte, one byte short of the first element, exactly the
  // first element, and one byte short of the end. At 24 the first element is complete, yet it must
  // not be stored.
  for (size_t cut : {size_t(0), size_t(1), size_t(23), size_t(24), size_t(47)}) {
    ClearError();
    EXPECT_FALSE(LoadStructureImage(whole, image.substr(0, cut))) << cut;
    EXPECT_EQ(TextToUtf8(ErrorMessage), "STRUCT LOAD: the file ends before the structure does") << cut;
    EXPECT_EQ(Number("WS.A(0)"), 0) << "first element stored from a short image";
  }
  std::string damaged = image;
  // This is the length byte of the second element's text: 24 skips ws(0), 8 skips the integer a.
  // The first element is intact, so the zero expected below shows that the image is checked as a
  // whole before anything is stored.
  damaged[24 + 8] = 9;  // a length byte above LENGTH 5
  ClearError();
  EXPECT_FALSE(LoadStructureImage(whole, damaged));
  EXPECT_EQ(TextToUtf8(ErrorMessage),
            "STRUCT LOAD: the file does not hold this structure (a text of 9 characters in a field of 5)");
  EXPECT_EQ(Number("WS.A(0)"), 0);
  // The error state is shared, so it is cleared before the next test runs.
  ClearError();
}

TEST(References, ResultsAndCursorOfParseStructMember) {
  ASSERT_TRUE(PrepareBlocks(kTypes)) << EndStatus();
  ASSERT_EQ(RunLine("DIM v AS W : DIM ws(3) AS W : DIM r AS ARR : x = 1"), "");
  // Result 0 leaves the cursor at 1, so the text can be read again as an ordinary expression; 1 is
  // a structure or a whole array; 2 is a member taken across a whole array, with its path in
  // member. Otherwise the cursor stops just behind the reference: "ws(2).p" is 7 characters, so it
  // ends at 8, on the comma.
  struct Case {
    const char* text;
    int result;
    const char* path;
    const char* index;
    int whole;
    const char* member;
    int cursorAfter;  // 1-based position after the call
  } cases[] = {
      {"x = 2", 0, "", "", 0, "", 1},
      {"v.k = 2", 0, "", "", 0, "", 1},
      {"v = 2", 1, "V", "", 0, "", 2},
      {"v.p rest", 1, "V.P", "", 0, "", 4},
      {"ws(2).k", 0, "", "", 0, "", 1},
      {"ws(2).p,", 1, "WS.P", "(2)", 0, "", 8},
      {"ws(1)", 1, "WS", "(1)", 0, "", 6},
      {"ws()", 1, "WS", "", 1, "", 5},
      {"ws().p.a", 2, "WS", "", 1, "P.A", 9},
      {"ws().k)", 2, "WS", "", 1, "K", 7},
      {"r.q(1)", 1, "R.Q", "(1)", 0, "", 7},
  };
  for (const Case& c : cases) {
    ClearError();
    SetParseText(BytesToText(c.text));
    StructureRef ref;
    EXPECT_EQ(ParseStructMember(ref), c.result) << c.text;
    EXPECT_FALSE(ErrorPending) << c.text;
    EXPECT_EQ(ParsePos, c.cursorAfter) << c.text;
    // With result 0 there is no reference to describe, so the fields of ref are not checked.
    if (c.result == 0) continue;
    EXPECT_EQ(TextToUtf8(ref.Path), c.path) << c.text;
    EXPECT_EQ(TextToUtf8(ref.Index), c.index) << c.text;
    EXPECT_EQ(ref.IsWholeArray, c.whole) << c.text;
    EXPECT_EQ(TextToUtf8(ref.Member), c.member) << c.text;
  }
  SetParseText(u"ws(4).k");
  StructureRef ref;
  // ws has elements 0 to 3. A bad index also gives 0, the result for "not a structure", so just
  // the pending error tells the two apart.
  EXPECT_EQ(ParseStructMember(ref), 0);
  EXPECT_EQ(TextToUtf8(ErrorMessage), "Index out of bounds");
  ClearError();
}

}  // namespace
