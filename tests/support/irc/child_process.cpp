/*
 * Runs a program with its input and output in the test's hands, over pipes or a pseudo-terminal.
 * The constructor forks and starts a reader thread that collects output until the stream ends, so
 * the child does not stall on a full pipe while the test does something else. `mutex_` guards the
 * collected text, and a `status_` of -1 means the child has not been reaped. A program that cannot
 * be executed shows up as exit code 127.
 */
#include "support/irc/child_process.h"

#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <stdexcept>

#include "support/wait_until.h"

namespace quizzle::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                           Streams streams) {
  // A program that ends early must not take the test down with it through a write to its input.
  ::signal(SIGPIPE, SIG_IGN);
  // Everything the child needs is built before fork: only exec-safe calls happen after it.
  std::map<std::string, std::string> merged;
  // Splits at the first '=' only, so A=b=c gives A the value b=c. The caller's entries are merged
  // afterwards and win.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    const auto equals = text.find('=');
    if (equals != std::string_view::npos) merged[std::string(text.substr(0, equals))] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : environment) merged[name] = value;
  std::vector<std::string> envText;
  for (const auto& [name, value] : merged) envText.push_back(name + "=" + value);
  // These pointers lead into `envText` and `argv`, which must not change before execve; the null
  // pointer ends each list.
  std::vector<char*> envp, args;
  for (std::string& entry : envText) envp.push_back(entry.data());
  envp.push_back(nullptr);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  int output = -1;
  if (streams == Streams::Terminal) {
    int terminal = -1;
    pid_ = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      ::execve(args[0], args.data(), envp.data());
      ::_exit(127);
    }
    input_ = terminal;
    // The reader gets a descriptor of its own, so CloseInput does not cut off the output.
    output = ::dup(terminal);
  } else {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(out[1], STDERR_FILENO);
      ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
      ::execve(args[0], args.data(), envp.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output = out[0];
  }
  // On a terminal the read ends with EIO once the program and its children have closed it.
  reader_ = std::thread([this, fd = output] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
      // Held for the append but not for the blocking read, so Output can be called while the child
      // is silent.
      std::lock_guard lock(mutex_);
      output_.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
  });
}

ChildProcess::~ChildProcess() {
  // The child is killed and reaped before the join, since the reader runs until the output is
  // closed.
  if (status_ == -1) {
    ::kill(pid_, SIGKILL);
    Wait(std::chrono::seconds(5));
  }
  CloseInput();
  if (reader_.joinable()) reader_.join();
}

void ChildProcess::Write(std::string_view text) {
  if (input_ >= 0 && ::write(input_, text.data(), text.size()) < 0) CloseInput();
}

void ChildProcess::CloseInput() {
  // Storing -1 makes a second call harmless; the number could by then belong to another open file.
  if (input_ >= 0) ::close(std::exchange(input_, -1));
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
  const auto ended = [this] {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    // Follows the shell's convention: death by SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  };
  if (status_ == -1 && !WaitUntil(ended, limit, std::chrono::milliseconds(10))) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Any value but -1 marks the child as reaped; 1000 lies outside the codes set above.
    status_ = 1000;
    return -1;
  }
  return status_;
}

void ChildProcess::Terminate() { Signal(SIGTERM); }

void ChildProcess::Signal(int number) {
  // Once reaped, the process number may be reused, and a signal could hit a stranger.
  if (status_ == -1) ::kill(pid_, number);
}

void ChildProcess::WaitForEndOfOutput() {
  if (reader_.joinable()) reader_.join();
}

std::string ChildProcess::Output() {
  std::lock_guard lock(mutex_);
  return output_;
}

bool ChildProcess::WaitForOutput(std::string_view text, std::chrono::milliseconds limit) {
  // Searches all output so far, so text that arrived earlier or in two reads is found.
  return WaitUntil([&] { return Output().find(text) != std::string::npos; }, limit);
}

Finished RunToEnd(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                  std::string_view input, std::chrono::milliseconds limit) {
  ChildProcess child(argv, environment);
  child.Write(input);
  child.CloseInput();
  const int exitCode = child.Wait(limit);
  // Output can still be in the pipe when the program exits; joining the reader first makes the
  // copy complete.
  child.WaitForEndOfOutput();
  return {exitCode, child.Output()};
}

}  // namespace quizzle::testing
