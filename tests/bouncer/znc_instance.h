#pragma once
// A real znc for one test, in a data folder of its own: a generated configuration whose users'
// networks are ngircd servers started beside it on loopback (each network joins #trivia and
// #other), the module and Quizzle installed as a user would install them, and its own class
// registry and settings. By default one user ("user", password "secret", nick Quizzle) with one
// network ("test"). As root (CI), znc runs as nobody: as root it waits half a minute before it
// starts.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/irc/child_process.h"
#include "support/irc/ngircd_server.h"
#include "support/temp_folder.h"

namespace quizzle::bouncer::testing {

struct ZncNetwork {
  std::string name;
  std::size_t server = 0;                   // which of the instance's IRC servers
  std::string moduleArguments = "#trivia";  // what the network's LoadModule line passes to quizzle
};
struct ZncUser {
  std::string name;
  std::string nick;
  std::vector<ZncNetwork> networks;
};

class ZncInstance {
 public:
  // The default user with one network ("test" on the first server) loading quizzle with
  // `moduleArguments`.
  static std::vector<ZncUser> OneNetwork(std::string moduleArguments = "#trivia") {
    return {{"user", Nick, {{"test", 0, std::move(moduleArguments)}}}};
  }
  // `logLines`: znc logs every line it relays (--debug), for Log(); a benchmark goes without.
  explicit ZncInstance(std::vector<ZncUser> users = OneNetwork(), std::size_t servers = 1, bool logLines = true);
  ZncInstance(const ZncInstance&) = delete;
  ZncInstance& operator=(const ZncInstance&) = delete;
  ~ZncInstance();

  // Start the IRC servers, and znc connecting to them; false (with the reason in Log()) when they
  // did not come up in time. StartZnc after StopZnc starts znc again on the configuration and the
  // module data it left.
  bool StartIrcServer();
  bool StartZnc();
  // Stops znc with SIGTERM; its exit code, or -1 when it had to be killed.
  int StopZnc();
  bool Running() const { return running_; }
  std::string Log();

  // Once StartIrcServer() has run.
  std::uint16_t IrcPort(std::size_t server = 0) const { return ircds_.at(server)->Port(); }
  std::uint16_t ZncPort() const { return zncPort_; }
  // Once StartZnc() has run: the process, whose main thread is ZNC's loop.
  pid_t ZncPid() const { return znc_->Pid(); }
  static constexpr const char* Login = "user:secret";
  static constexpr const char* Nick = "Quizzle";
  // PASS for a client of `user`'s network `network`.
  static std::string LoginTo(const std::string& user, const std::string& network) {
    return user + "/" + network + ":secret";
  }

  // The configuration as znc last wrote it.
  std::string Configuration() const;

  // Files in the Trivia folder of the installed Quizzle, which every user shares.
  void WriteTriviaFile(const std::string& name, const std::string& content) const;
  void RemoveTriviaFile(const std::string& name) const;
  // A file in the module's data of one user's network ("Trivia/Custom.dat"); "" when missing.
  std::string ReadNetworkFile(const std::string& user, const std::string& network, const std::string& name) const;
  std::filesystem::path NetworkData(const std::string& user, const std::string& network) const;

 private:
  void WriteConfiguration() const;
  void InstallModules() const;
  std::filesystem::path ZncFolder() const { return folder_.path() / "znc"; }

  quizzle::testing::TempFolder folder_;
  std::vector<ZncUser> users_;
  std::size_t servers_;
  bool logLines_;
  std::uint16_t zncPort_;
  std::vector<std::unique_ptr<quizzle::testing::NgircdServer>> ircds_;
  std::unique_ptr<quizzle::testing::ChildProcess> znc_;
  bool configured_ = false;
  bool running_ = false;
  std::string problem_;
};

}  // namespace quizzle::bouncer::testing
