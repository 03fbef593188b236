#pragma once
// A program the test starts, feeds on standard input and reads from (standard output and error
// together), with a time limit on waiting for it. Its standard streams are pipes, or one
// pseudo-terminal when the test plays a user at a terminal.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quizzle::testing {

enum class Streams { Pipes, Terminal };

class ChildProcess {
 public:
  // `environment` entries are set on top of the test's own environment.
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
               Streams streams = Streams::Pipes);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Kills the program if it is still running.
  ~ChildProcess();

  void Write(std::string_view text);
  void CloseInput();
  // The exit code, or -1 when it had to be killed after `limit`.
  int Wait(std::chrono::milliseconds limit);
  void Terminate();  // SIGTERM
  void Signal(int number);
  std::string Output();
  // After the program has ended: waits until everything it wrote has been read.
  void WaitForEndOfOutput();
  // Waits until the output contains `text`; false when it did not in time.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds limit);
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int status_ = -1;
  std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

// Runs the program to its end with `input` on standard input; exit code and output.
struct Finished {
  int exitCode;
  std::string output;
};
Finished RunToEnd(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                  std::string_view input, std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace quizzle::testing
