#include "znc_instance.h"

#include <unistd.h>

#include "support/irc/line_socket.h"
#include "support/nobody.h"

namespace quizzle::bouncer::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using quizzle::testing::ChildProcess;

const fs::path TriviaFolder = "modules/quizzle/Trivia";

bool AsRoot() { return ::geteuid() == 0; }

}  // namespace

ZncInstance::ZncInstance(std::string moduleArguments, bool logLines)
    : moduleArguments_(std::move(moduleArguments)), logLines_(logLines), zncPort_(quizzle::testing::FreePort()) {
  // znc reads its files as nobody when started by root.
  folder_.OpenToOthers();
  InstallModules();
}

ZncInstance::~ZncInstance() {
  if (znc_) StopZnc();
}

void ZncInstance::WriteConfiguration() const {
  folder_.Write("znc/configs/znc.conf",
                "Version = 1.8.2\n"
                "ConnectDelay = 0\n"
                "ServerThrottle = 0\n"
                "<Listener listener>\n"
                "  Host = 127.0.0.1\n"
                "  Port = " + std::to_string(zncPort_) + "\n"
                "  IPv4 = true\n"
                "  IPv6 = false\n"
                "  SSL = false\n"
                "</Listener>\n"
                "<User user>\n"
                "  Pass = plain#secret\n"
                "  Admin = true\n"
                "  Nick = " + std::string(Nick) + "\n"
                "  AltNick = Quizzle_\n"
                "  Ident = quizzle\n"
                "  RealName = Quizzle\n"
                "  PrependTimestamp = false\n"
                "  <Network test>\n"
                "    Server = 127.0.0.1 " + std::to_string(IrcPort()) + "\n"
                "    FloodRate = 0\n"  // no flood queue: answers leave at once
                "    LoadModule = quizzle " + moduleArguments_ + "\n"
                "    <Chan #trivia>\n"
                "    </Chan>\n"
                "    <Chan #other>\n"
                "    </Chan>\n"
                "  </Network>\n"
                "</User>\n");
}

void ZncInstance::InstallModules() const {
  // As the README's install step lays them out: <data>/modules/quizzle.so, and Quizzle.so with its
  // Trivia folder in the module's data folder beside it.
  fs::create_directories(ZncFolder() / TriviaFolder);
  fs::copy_file(ZNC_MODULE_PATH, ZncFolder() / "modules" / "quizzle.so");
  fs::copy_file(QUIZZLE_MODULE_PATH, ZncFolder() / "modules" / "quizzle" / "Quizzle.so");
}

bool ZncInstance::StartIrcServer() {
  ircd_ = std::make_unique<quizzle::testing::NgircdServer>(NGIRCD_PATH);
  if (!ircd_->Listening()) {
    problem_ = "ngircd did not start:\n" + ircd_->Output();
    return false;
  }
  return true;
}

bool ZncInstance::StartZnc() {
  // Its network is the ngircd started before.
  WriteConfiguration();
  quizzle::testing::GiveToNobody(ZncFolder());
  std::vector<std::string> argv{ZNC_PATH, "--foreground", "--no-color", "--datadir", ZncFolder().string()};
  if (logLines_) argv.push_back("--debug");
  if (AsRoot())
    argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
  std::map<std::string, std::string> environment{{"HOME", ZncFolder().string()},
                                                 {"XDG_DATA_HOME", (ZncFolder() / "xdg-data").string()},
                                                 {"XDG_CONFIG_HOME", (ZncFolder() / "xdg-config").string()},
                                                 {"LC_ALL", "C"}};
#ifdef ASAN_RUNTIME
  environment["LD_PRELOAD"] = ASAN_RUNTIME;
#endif
  znc_ = std::make_unique<ChildProcess>(argv, environment);
  if (!quizzle::testing::WaitForListener(zncPort_, 10s)) {
    problem_ = "znc did not start";
    return false;
  }
  return true;
}

int ZncInstance::StopZnc() {
  znc_->Terminate();
  return znc_->Wait(10s);
}

std::string ZncInstance::Log() {
  return problem_ + "\n--- znc:\n" + (znc_ ? znc_->Output() : "") + "\n--- ngircd:\n" + (ircd_ ? ircd_->Output() : "");
}

void ZncInstance::WriteTriviaFile(const std::string& name, const std::string& content) const {
  quizzle::testing::GiveToNobody(folder_.Write("znc" / TriviaFolder / name, content));
}

std::string ZncInstance::ReadTriviaFile(const std::string& name) const { return folder_.Read("znc" / TriviaFolder / name); }

std::string ZncInstance::Configuration() const { return folder_.Read("znc/configs/znc.conf"); }

}  // namespace quizzle::bouncer::testing
