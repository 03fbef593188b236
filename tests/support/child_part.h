#pragma once
// Runs part of a test in a child process that is set up differently from the test itself:
// - RunUnprivileged: as an ordinary user, so that permission bits are obeyed also when the tests
//   run as the superuser (as CI does). Under root the child hands `ownFolder` (and all in it) to
//   the user "nobody" and becomes that user; when it cannot, the test skips, saying why.
// - RunWithFileSizeLimit: under a file-size limit (ulimit -f), which makes a write past it fail
//   as a full disk would, after writing what still fits.
// - RunWithoutNewThreads: as RunUnprivileged, with a process limit (ulimit -u) of zero, so that
//   no thread can be started.
// Assertions made in the child print as usual and fail the test.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "support/nobody.h"

namespace quizzle::testing {

namespace child_part_detail {

constexpr int CannotPrepare = 77;

inline void RunInChild(const std::function<bool()>& prepare, const std::function<void()>& part,
                       const char* whyNotPrepared) {
  std::cout.flush();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "fork failed";
  if (child == 0) {
    if (!prepare()) std::_Exit(CannotPrepare);
    try {
      part();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the child's part threw: " << error.what();
    }
    std::cout.flush();
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child's part ended with status " << status;
  if (WEXITSTATUS(status) == CannotPrepare) GTEST_SKIP() << whyNotPrepared;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's part failed (its failures are printed above)";
}

inline bool BecomeNobody(const std::filesystem::path& ownFolder) {
  if (::geteuid() != 0) return true;
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || !GiveToNobody(ownFolder)) return false;
  return ::setgroups(0, nullptr) == 0 && ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) == 0 &&
         ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) == 0 && ::geteuid() != 0;
}

}  // namespace child_part_detail

inline void RunUnprivileged(const std::filesystem::path& ownFolder, const std::function<void()>& part) {
  child_part_detail::RunInChild([&ownFolder] { return child_part_detail::BecomeNobody(ownFolder); }, part,
                                "running as root, and the user nobody cannot be had to obey permissions");
}

inline void RunWithFileSizeLimit(rlim_t bytes, const std::function<void()>& part) {
  const auto limit = [bytes] {
    const rlimit size{bytes, bytes};
    // Ignored, the signal leaves the write to fail with EFBIG, as the host arranges.
    return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &size) == 0;
  };
  child_part_detail::RunInChild(limit, part, "cannot set a file-size limit");
}

inline void RunWithoutNewThreads(const std::filesystem::path& ownFolder, const std::function<void()>& part) {
  const auto limit = [&ownFolder] {
    const rlimit none{0, 0};
    return child_part_detail::BecomeNobody(ownFolder) && ::setrlimit(RLIMIT_NPROC, &none) == 0;
  };
  child_part_detail::RunInChild(limit, part, "the user nobody cannot be had, whom the process limit binds");
}

}  // namespace quizzle::testing
