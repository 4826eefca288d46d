/*
 * Each scope takes the rise of TextReadProbe over its lifetime, less what nested scopes claimed,
 * and repeat runs with a remainder are tallied by statement text until exit.
 */
#include "interp/run/text_read_probe.h"

#ifdef VANTREL_TEXT_READ_PROBE
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "interp/program/loader.h"

namespace {

uint64_t attributed = 0;  // looks already given to a statement
std::vector<uint32_t> runs;
std::map<std::string, uint64_t>* counts = nullptr;

// The statement's text in ASCII (others as ?), blanks at the front left out.
std::string StatementText(int statement) {
  std::string text;
  for (char16_t c : StatementTable[size_t(statement)].Text) text.push_back(c < 128 ? char(c) : '?');
  const size_t start = text.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : text.substr(start, 100);
}

// Appends "runs<TAB>statement text" lines to the file VANTREL_TEXT_READS names.
void WriteCounts() {
  const char* path = std::getenv("VANTREL_TEXT_READS");
  if (path == nullptr || counts == nullptr) return;
  if (FILE* out = std::fopen(path, "a")) {
    for (const auto& [text, n] : *counts) std::fprintf(out, "%llu\t%s\n", (unsigned long long)n, text.c_str());
    std::fclose(out);
  }
}

}  // namespace

TextReadScope::TextReadScope(int statement)
    : start_(TextReadProbe), children_(attributed), statement_(statement) {}

TextReadScope::~TextReadScope() {
  const uint64_t total = TextReadProbe - start_;
  // Nested scopes have raised attributed by their looks: with 5 in total and attributed gone from
  // 4 to 7, own is 2 and attributed becomes 9.
  const uint64_t own = total - (attributed - children_);
  // Must precede the returns below, so an enclosing scope also leaves out looks of uncounted runs.
  attributed = children_ + total;
  if (statement_ < 1 || size_t(statement_) >= StatementTable.size()) return;
  if (runs.size() <= size_t(statement_)) runs.resize(size_t(statement_) + 1);
  if (runs[size_t(statement_)]++ == 0 || own == 0) return;
  if (counts == nullptr) {
    // Never freed, as WriteCounts reads it at exit; statements with the same text share an entry.
    counts = new std::map<std::string, uint64_t>;
    std::atexit(WriteCounts);
  }
  ++(*counts)[StatementText(statement_)];
}

// The tallies in counts stay, adding up over runs.
void ForgetTextReadRuns() { runs.clear(); }
#endif
