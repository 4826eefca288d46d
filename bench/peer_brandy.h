// Running a program in a child process and measuring it as a whole: exit
// status, wall and CPU time, peak resident memory, and what it printed.
// brandy (BBC BASIC, Debian package brandy) is the peer the interpreter is
// compared with. It draws its text on a screen of its own, so here it runs on
// libcaca's null driver and prints nowhere; a program hands its result back
// through PROCchecksum, which writes the file "checksum" in its folder.
#pragma once
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ChildRun {
  bool ok = false;  // it exited with status 0
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user and system time of the child alone
  double peakMb = 0;      // its peak resident memory, when measured
  std::string output;     // its standard output, when asked for
};

// A fresh folder under /tmp for one child's files, removed with all in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/vantrel_bench_XXXXXX";
    if (mkdtemp(name)) path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  bool ok() const { return !path_.empty(); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The flag under which a benchmark binary that offers it (see PeakMemoryOf)
// runs as the go-between of a memory measurement.
constexpr const char* kPeakMemoryOf = "--peak-memory-of";

// Runs `args` (found on PATH) in `folder`, with no input and libcaca's null
// driver, waiting for it; times from wait4, so other children do not count.
// Standard output is kept when `keepOutput`. With `measurePeak`, this binary
// starts afresh as a go-between that starts `args` in turn: a child's peak
// memory counts what it had when it was forked, and this process may be
// large by then, the fresh go-between is not.
inline ChildRun RunChild(std::vector<std::string> args, const ScratchFolder& folder, bool keepOutput,
                         bool measurePeak = false) {
  ChildRun run;
  const std::string outPath = keepOutput ? folder.File("stdout") : "/dev/null";
  if (measurePeak) args.insert(args.begin(), {"/proc/self/exe", kPeakMemoryOf});
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY), out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
        err = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(folder.path().c_str()) != 0)
      _exit(127);
    setenv("CACA_DRIVER", "null", 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec / 1e6;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (measurePeak) run.peakMb = std::atof(folder.Read("peak_kb").c_str()) / 1024;
  if (keepOutput) run.output = folder.Read("stdout");
  return run;
}

// The go-between's work: runs the command in `args` (null-terminated) and
// writes its peak resident memory in kB (from wait4) to the file "peak_kb"
// in the working folder; its exit status out. A benchmark binary offers it
// by calling this first in main when its first argument is kPeakMemoryOf.
inline int PeakMemoryOf(char** args) {
  pid_t pid = fork();
  if (pid == 0) {
    execvp(args[0], args);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 127;
  std::ofstream("peak_kb") << usage.ru_maxrss;  // kilobytes on Linux
  return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

// A file of bench/peer_programs/ whole ("" when it cannot be read): the peer
// workloads and the PROCchecksum every brandy program ends with.
inline std::string PeerProgramFile(const std::string& name) {
  std::ifstream in(std::string(VANTREL_PEER_PROGRAMS) + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool BrandyInstalled() { return std::system("command -v brandy >/dev/null 2>&1") == 0; }

// Runs a BBC BASIC program in brandy as a whole process. The program may call
// PROCchecksum(n%) once; what it passed is then the run's output, without
// spaces. A run that stopped on an error is not ok. The program's own lines
// may be numbered or not.
inline ChildRun RunBrandy(const std::string& program, bool measurePeak = false) {
  ScratchFolder folder;
  if (!folder.ok()) return {};
  folder.Write("program.bbc", program + PeerProgramFile("checksum.bbc"));
  ChildRun run = RunChild({"brandy", "-quit", "program.bbc"}, folder, false, measurePeak);
  run.output = folder.Read("checksum");
  while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == ' ')) run.output.pop_back();
  return run;
}
