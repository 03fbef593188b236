/*
 * Starts ngircd on a free loopback port with a configuration written just before, and waits up to
 * five seconds for it to accept connections. A failed start does not throw: Listening() is then
 * false.
 */
#include "support/irc/ngircd_server.h"

#include "support/irc/line_socket.h"

namespace quizzle::testing {

NgircdServer::NgircdServer(const std::string& program, const std::string& globalSettings) : port_(FreePort()) {
  folder_.OpenToOthers();
  // `globalSettings` goes in ahead of [Limits], so its lines still belong to [Global]; each must
  // end with its own newline.
  const auto conf =
      folder_.Write("ngircd.conf", "[Global]\nName = irc.test.local\nInfo = test server\n"
                                   "Listen = 127.0.0.1\nPorts = " +
                                       std::to_string(port_) + "\nMotdPhrase = \"test\"\n" + globalSettings +
                                       "[Limits]\nMaxPenaltyTime = 0\nMaxConnectionsIP = 30\n"
                                       "[Options]\nPAM = no\nIdent = no\nDNS = no\n");
  process_ = std::make_unique<ChildProcess>(std::vector<std::string>{program, "-n", "-f", conf.string()},
                                            std::map<std::string, std::string>{});
  listening_ = WaitForListener(port_, std::chrono::seconds(5));
}

NgircdServer::~NgircdServer() {
  // Stopped here, before the members go, so the configuration folder outlives the server.
  process_->Terminate();
  process_->Wait(std::chrono::seconds(5));
}

}  // namespace quizzle::testing
