// Runs every program under tests/programs/ through the headless driver and
// compares its console output and final status with the expected files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> FindPrograms() {
  std::vector<std::string> found;
  fs::path root = SourcePath("tests/programs");
  if (!fs::exists(root)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".bas") {
      found.push_back(fs::relative(entry.path(), root).string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  size_t lf = t.rfind('\n');
  return lf == std::string::npos ? t : t.substr(lf + 1);
}

class ProgramTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ProgramTest, OutputAndStatusMatch) {
  fs::path program = fs::path(SourcePath("tests/programs")) / GetParam();
  fs::path expectedOut = fs::path(program).replace_extension(".out");
  fs::path input = fs::path(program).replace_extension(".in");
  fs::path expectedErr = fs::path(program).replace_extension(".err");
  fs::path extraArgs = fs::path(program).replace_extension(".args");
  ASSERT_TRUE(fs::exists(expectedOut)) << "missing " << expectedOut;

  std::string name = GetParam();
  std::replace(name.begin(), name.end(), '/', '_');
  fs::path outFile = fs::path(BinaryPath("tests")) / ("program_" + name + ".stdout");
  fs::path errFile = fs::path(BinaryPath("tests")) / ("program_" + name + ".stderr");
  // Each program gets a drive A: and a flash folder of its own, so no run
  // touches the user's files or another run's.
  fs::path work = fs::temp_directory_path() / ("vantrel_program_" + std::to_string(getpid()) + "_" + name);
  fs::remove_all(work);
  fs::create_directories(work / "drive_a");
  fs::create_directories(work / "flash");
  std::string command = "VANTREL_FLASH_DIR=" + Quote((work / "flash").string()) + " ";
  command += Quote(BinaryPath("tests/run_program"));
  command += " --drive-a " + Quote((work / "drive_a").string());
  command += " --input " + Quote(fs::exists(input) ? input.string() : std::string("/dev/null"));
  if (fs::exists(extraArgs)) {
    // Driver options, one line, separated by blanks (no quoting needed).
    std::istringstream words(ReadFile(extraArgs));
    for (std::string word; words >> word;) command += " " + Quote(word);
  }
  command += " " + Quote(program.string());
  command += " >" + Quote(outFile.string()) + " 2>" + Quote(errFile.string());
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  int code = WEXITSTATUS(status);

  std::string wantErr = fs::exists(expectedErr) ? LastLine(ReadFile(expectedErr)) : "Program finished";
  std::string gotErr = LastLine(ReadFile(errFile));
  EXPECT_EQ(ReadFile(outFile), ReadFile(expectedOut));
  EXPECT_EQ(gotErr, wantErr);
  // The driver's exit status: 1 for an error or a run that could not start,
  // 2 when it stopped the program itself (time-out, input ran out), else 0.
  int wantCode = 0;
  if (wantErr.rfind("Error", 0) == 0 || wantErr == "Nothing to run") wantCode = 1;
  if (wantErr.rfind("Stopped: time-out", 0) == 0 || wantErr.rfind("Stopped: no more input", 0) == 0) wantCode = 2;
  EXPECT_EQ(code, wantCode);
  fs::remove(outFile);
  fs::remove(errFile);
  fs::remove_all(work);
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n;
  for (char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, ::testing::ValuesIn(FindPrograms()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProgramTest);

}  // namespace
