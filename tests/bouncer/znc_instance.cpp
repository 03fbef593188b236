/*
 * Builds a znc data folder inside a temporary one, generates znc.conf from the user list, and runs
 * znc as a child process against ngircd servers. The constructor picks the port and installs the
 * modules. StartIrcServer must precede the first StartZnc, because the configuration names the
 * ports the servers got. A failed start leaves its reason in problem_, which Log() puts ahead of
 * the processes' output.
 */
#include "znc_instance.h"

#include <unistd.h>

#include "support/irc/line_socket.h"
#include "support/nobody.h"

namespace quizzle::bouncer::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using quizzle::testing::ChildProcess;

// Relative, so it can follow both ZncFolder() and the plain "znc" that folder_.Write() is given.
const fs::path TriviaFolder = "modules/quizzle/Trivia";

bool AsRoot() { return ::geteuid() == 0; }

}  // namespace

// The port is fixed for the life of the instance, so the configuration still fits when znc is
// started again.
ZncInstance::ZncInstance(std::vector<ZncUser> users, std::size_t servers, bool logLines)
    : users_(std::move(users)), servers_(servers), logLines_(logLines), zncPort_(quizzle::testing::FreePort()) {
  // znc reads its files as nobody when started by root.
  folder_.OpenToOthers();
  InstallModules();
}

// Tests znc_ and not running_, so a znc that was launched but never listened is stopped too.
ZncInstance::~ZncInstance() {
  if (znc_) StopZnc();
}

void ZncInstance::WriteConfiguration() const {
  std::string users;
  for (const ZncUser& user : users_) {
    // Comparing addresses makes the first user alone an administrator: of "user" and "bob", "user"
    // gets true and "bob" false.
    users += "<User " + user.name +
             ">\n"
             "  Pass = plain#secret\n"
             "  Admin = " +
             std::string(&user == &users_.front() ? "true" : "false") +
             "\n"
             "  Nick = " +
             user.nick +
             "\n"
             "  AltNick = " +
             user.nick +
             "_\n"
             "  Ident = quizzle\n"
             "  RealName = Quizzle\n"
             "  PrependTimestamp = false\n";
    for (const ZncNetwork& network : user.networks) {
      // IrcPort() throws std::out_of_range when network.server names a server that has not been
      // started.
      users += "  <Network " + network.name +
               ">\n"
               "    Server = 127.0.0.1 " +
               std::to_string(IrcPort(network.server)) +
               "\n"
               "    FloodRate = 0\n"  // no flood queue: answers leave at once
               "    LoadModule = quizzle " +
               network.moduleArguments +
               "\n"
               "    <Chan #trivia>\n"
               "    </Chan>\n"
               "    <Chan #other>\n"
               "    </Chan>\n"
               "  </Network>\n";
    }
    users += "</User>\n";
  }
  folder_.Write("znc/configs/znc.conf", "Version = 1.8.2\n"
                                        "ConnectDelay = 0\n"
                                        "ServerThrottle = 0\n"
                                        "<Listener listener>\n"
                                        "  Host = 127.0.0.1\n"
                                        "  Port = " +
                                            std::to_string(zncPort_) +
                                            "\n"
                                            "  IPv4 = true\n"
                                            "  IPv6 = false\n"
                                            "  SSL = false\n"
                                            "</Listener>\n" +
                                            users);
}

void ZncInstance::InstallModules() const {
  // As the README's install step lays them out: <data>/modules/quizzle.so, and Quizzle.so with its
  // Trivia folder in the module's data folder beside it.
  fs::create_directories(ZncFolder() / TriviaFolder);
  // The folders made above include modules/quizzle, so both copies find their target folder.
  // copy_file throws if the target exists, so this can run only once per instance.
  fs::copy_file(ZNC_MODULE_PATH, ZncFolder() / "modules" / "quizzle.so");
  fs::copy_file(QUIZZLE_MODULE_PATH, ZncFolder() / "modules" / "quizzle" / "Quizzle.so");
}

bool ZncInstance::StartIrcServer() {
  while (ircds_.size() < servers_) {
    // A server's position here is the number ZncNetwork::server refers to.
    ircds_.push_back(std::make_unique<quizzle::testing::NgircdServer>(NGIRCD_PATH));
    if (!ircds_.back()->Listening()) {
      problem_ = "ngircd did not start:\n" + ircds_.back()->Output();
      return false;
    }
  }
  return true;
}

bool ZncInstance::StartZnc() {
  // Its networks are the ngircd servers started before; a second start keeps what znc wrote.
  if (!configured_) WriteConfiguration();
  configured_ = true;
  // Comes after the configuration is written, so that znc.conf is handed over as well.
  quizzle::testing::GiveToNobody(ZncFolder());
  std::vector<std::string> argv{ZNC_PATH, "--foreground", "--no-color", "--datadir", ZncFolder().string()};
  if (logLines_) argv.push_back("--debug");
  // setpriv replaces itself with the command that follows it, so the child's pid and the signals
  // sent to it are znc's own.
  if (AsRoot()) argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
  std::map<std::string, std::string> environment{{"HOME", ZncFolder().string()},
                                                 {"XDG_DATA_HOME", (ZncFolder() / "xdg-data").string()},
                                                 {"XDG_CONFIG_HOME", (ZncFolder() / "xdg-config").string()},
                                                 {"LC_ALL", "C"}};
#ifdef SANITIZER_RUNTIME
  environment["LD_PRELOAD"] = SANITIZER_RUNTIME;
#endif
  // Replaces the process of an earlier run, so Log() then shows the new znc's output.
  znc_ = std::make_unique<ChildProcess>(argv, environment);
  // ZNC reads every module it has before it listens; with the thread checker's run-time preloaded
  // on a busy machine that took more than ten seconds.
  if (!quizzle::testing::WaitForListener(zncPort_, 30s)) {
    problem_ = "znc did not start";
    return false;
  }
  // Set only once the port answers; after a timeout Running() stays false, though znc_ still holds
  // the process.
  return running_ = true;
}

// Needs an earlier StartZnc(). znc_ is kept afterwards, so Log() can still read what znc printed
// while stopping.
int ZncInstance::StopZnc() {
  running_ = false;
  znc_->Terminate();
  return znc_->Wait(10s);
}

std::string ZncInstance::Log() {
  std::string log = problem_ + "\n--- znc:\n" + (znc_ ? znc_->Output() : "");
  for (const auto& ircd : ircds_) log += "\n--- ngircd:\n" + ircd->Output();
  return log;
}

// Removing a name that does not exist is no error.
void ZncInstance::RemoveTriviaFile(const std::string& name) const { fs::remove(ZncFolder() / TriviaFolder / name); }

// Handed over at once, since znc may already be running.
void ZncInstance::WriteTriviaFile(const std::string& name, const std::string& content) const {
  quizzle::testing::GiveToNobody(folder_.Write("znc" / TriviaFolder / name, content));
}

fs::path ZncInstance::NetworkData(const std::string& user, const std::string& network) const {
  return ZncFolder() / "users" / user / "networks" / network / "moddata" / "quizzle";
}

std::string ZncInstance::ReadNetworkFile(const std::string& user, const std::string& network,
                                         const std::string& name) const {
  // Read() gets a path relative to folder_, such as
  // znc/users/user/networks/test/moddata/quizzle/.registry.
  return folder_.Read(fs::relative(NetworkData(user, network) / name, folder_.path()));
}

std::string ZncInstance::Configuration() const { return folder_.Read("znc/configs/znc.conf"); }

}  // namespace quizzle::bouncer::testing
