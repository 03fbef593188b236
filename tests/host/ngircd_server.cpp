/*
 * Writes a configuration, starts ngircd on a free port and waits up to five seconds for it to
 * listen. Failure to listen is kept in listening_ for the test to check.
 */
#include "ngircd_server.h"

#include <fstream>

#include "line_socket.h"

namespace quizzle::chathost::testing {

NgircdServer::NgircdServer(const std::string& program, const std::filesystem::path& folder,
                           const std::string& globalSettings)
    : port_(FreePort()) {
  const auto conf = folder / "ngircd.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // ngircd starts.
  std::ofstream(conf) << "[Global]\nName = irc.test.local\nInfo = test server\nListen = 127.0.0.1\nPorts = " << port_
                      << "\nMotdPhrase = \"test\"\n" << globalSettings << "[Options]\nPAM = no\nIdent = no\nDNS = no\n";
  process_ = std::make_unique<ChildProcess>(std::vector<std::string>{program, "-n", "-f", conf.string()},
                                            std::map<std::string, std::string>{});
  listening_ = WaitForListener(port_, std::chrono::seconds(5));
}

NgircdServer::~NgircdServer() {
  process_->Terminate();
  process_->Wait(std::chrono::seconds(5));
}

}  // namespace quizzle::chathost::testing
