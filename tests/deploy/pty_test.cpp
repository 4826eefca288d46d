// run_program --deploy against the scripted Pico on a pseudo-terminal: the
// real serial port code end to end. A pseudo-terminal has no DTR and RTS
// lines; that must not stop a deploy.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "deploy_fixture.h"

namespace {

// What one run of the driver left behind. exitCode stays -1 unless the command ended by exiting,
// so a crash can't pass for the 0 or 1 the tests expect.
struct DriverResult {
  int exitCode = -1;
  std::string out, err;
};

class PtyDeployTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("vantrel-pty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    program = folder / "blink.bas";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // driver opens it.
    std::ofstream(program) << "' blink\r\nFOR i = 1 TO 3\r\n  PRINT \"tick\"; i\r\nNEXT i\r\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Runs the driver through the shell and waits for it to end, so both output files are complete
  // when they are read. Each call overwrites the files of the call before.
  DriverResult Deploy(const std::string& port, const std::string& method) {
    const std::string out = (folder / "out.txt").string(), err = (folder / "err.txt").string();
    // The deploy log goes beside the flash folder, which the driver keeps
    // in a temporary folder unless it is named.
    const std::string command = "'" + BinaryPath("tests/run_program") + "' --flash-dir '" +
                                (folder / "Vantrel" / "Flash").string() + "' --deploy '" + port + "' --method " +
                                method + " '" + program.string() + "' >'" + out + "' 2>'" + err + "'";
    DriverResult result;
    int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code; WEXITSTATUS means something only after
    // WIFEXITED has said yes.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Read(out);
    result.err = Read(err);
    return result;
  }
  // A file that can't be opened reads as an empty string, so a missing log shows up as a failed
  // search in the test.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path folder, program;
};

TEST_F(PtyDeployTest, DeploysByEitherMethodAndStartsTheProgram) {
  // Each method gets its own board; otherwise the program and the running flag left by XMODEM
  // would satisfy the checks on AUTOSAVE.
  for (const char* method : {"xmodem", "autosave"}) {
    FakePico board;
    PtyPico pty(board);
    ASSERT_TRUE(pty.ok());
    const DriverResult r = Deploy(pty.path(), method);
    EXPECT_EQ(r.exitCode, 0) << method << "\n" << r.out << r.err;
    for (const char* line : {"1. Connect and identify the Pico: OK: PicoMite, MMBasic 6.00.01\n",
                             "2. Check the program: OK: no problems (4 lines, 50 bytes)\n", "3. Confirm: OK\n",
                             "4. Write it to the Pico: OK\n", "5. Read it back and compare: OK: all 4 lines match\n",
                             "6. RUN on the Pico: started: watch it in the console (Monitor real-world device)\n",
                             "7. Also save it (flash slot / drive A:): not asked for\n"})
      EXPECT_NE(r.out.find(line), std::string::npos) << method << ": " << line << "\n" << r.out;
    // What the Pico printed after RUN reached the console.
    EXPECT_NE(r.out.find("Hello from the Pico"), std::string::npos) << r.out;
    EXPECT_EQ(board.program, (std::vector<std::string>{"' blink", "FOR i = 1 TO 3", "  PRINT \"tick\"; i", "NEXT i"}));
    EXPECT_TRUE(board.running);
    // The flash folder is Vantrel/Flash inside the test folder, which puts the log one level up,
    // in Vantrel.
    const std::string log = Read((folder / "Vantrel" / "deploy_log.txt").string());
    EXPECT_NE(log.find("(115200 8N1; the device has no DTR and RTS lines)"), std::string::npos) << log;
  }
}

TEST_F(PtyDeployTest, FailuresExitWithTheStepsMessage) {
  FakePico board;
  board.silent = true;
  PtyPico pty(board);
  ASSERT_TRUE(pty.ok());
  DriverResult r = Deploy(pty.path(), "xmodem");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "FAILED: no > prompt from the Pico\n");
  EXPECT_NE(r.out.find("1. Connect and identify the Pico: FAILED: no > prompt from the Pico\n"), std::string::npos);

  // Nothing creates this path in the test folder, so the failure comes from opening the port and
  // not from a board that is silent.
  r = Deploy((folder / "no-such-port").string(), "xmodem");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "FAILED: could not open " + (folder / "no-such-port").string() + "\n");
}

}  // namespace
