// The STRUCT statement (COPY, CLEAR, SWAP, SORT, EXTRACT, INSERT, PRINT,
// SAVE, LOAD) and the STRUCT( ) function (FIND, SIZEOF, OFFSET, TYPE).
#pragma once
#include <string>
#include <vector>

#include "interp/values/structs.h"

void StructCommand(TextView rest);
// Cursor after the name STRUCT; the result is always a number.
void StructFunction(ValueRecord& result);

// Sorts the elements of a one-dimensional structure array by one member.
void StructSortArray(const StructureRef& ref, int flags);
// True when key a must stand before key b (flags: 1 descending, 2 ignore
// case, 4 empty strings last).
bool CompareStructMembers(int64_t a, int64_t b, bool isString, int flags, const std::vector<double>& keyNumbers,
                          const std::vector<Text>& keyTexts);
// The member lines of one structure, each printed at once.
void StructPrint(int scope, const Text& path, const Text& suffix, const Text& typeName, const Text& prefix);

// The byte image of a reference (a whole array: every element in flat
// order), as STRUCT SAVE writes it.
bool BuildStructureImage(const StructureRef& ref, std::string& image);
// Stores an image read back; checks all of it before storing anything.
bool LoadStructureImage(const StructureRef& ref, const std::string& image);
// Bytes the image of a reference takes; -1 for an unknown TYPE.
int64_t StructureImageSize(const StructureRef& ref);
