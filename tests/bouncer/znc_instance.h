#pragma once
// A real znc for one test, in a data folder of its own: a generated configuration with one user
// ("user", password "secret") whose network is an ngircd started beside it on loopback (channels
// #trivia and #other), the
// module and Quizzle installed as a user would install them, and its own class registry and
// settings. As root (CI), znc runs as nobody: as root it waits half a minute before it starts.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "support/irc/child_process.h"
#include "support/irc/ngircd_server.h"
#include "support/temp_folder.h"

namespace quizzle::bouncer::testing {

class ZncInstance {
 public:
  // `moduleArguments`: what the network's LoadModule line passes to quizzle. `logLines`: znc logs
  // every line it relays (--debug), for Log(); a benchmark goes without.
  explicit ZncInstance(std::string moduleArguments = "#trivia", bool logLines = true);
  ZncInstance(const ZncInstance&) = delete;
  ZncInstance& operator=(const ZncInstance&) = delete;
  ~ZncInstance();

  // Start ngircd, and znc connecting to it; false (with the reason in Log()) when it did not
  // come up in time.
  bool StartIrcServer();
  bool StartZnc();
  // Stops znc with SIGTERM; its exit code, or -1 when it had to be killed.
  int StopZnc();
  std::string Log();

  // Once StartIrcServer() has run.
  std::uint16_t IrcPort() const { return ircd_->Port(); }
  std::uint16_t ZncPort() const { return zncPort_; }
  // Once StartZnc() has run: the process, whose main thread is ZNC's loop.
  pid_t ZncPid() const { return znc_->Pid(); }
  static constexpr const char* Login = "user:secret";
  static constexpr const char* Nick = "Quizzle";

  // The configuration as znc last wrote it.
  std::string Configuration() const;

  // Files in the Trivia folder of the installed Quizzle.
  void WriteTriviaFile(const std::string& name, const std::string& content) const;
  std::string ReadTriviaFile(const std::string& name) const;

 private:
  void WriteConfiguration() const;
  void InstallModules() const;
  std::filesystem::path ZncFolder() const { return folder_.path() / "znc"; }

  quizzle::testing::TempFolder folder_;
  std::string moduleArguments_;
  bool logLines_;
  std::uint16_t zncPort_;
  std::unique_ptr<quizzle::testing::NgircdServer> ircd_;
  std::unique_ptr<quizzle::testing::ChildProcess> znc_;
  std::string problem_;
};

}  // namespace quizzle::bouncer::testing
