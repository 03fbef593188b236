#pragma once
// A real IRC server for one test: ngircd on a loopback port of its own, with its configuration in
// a folder of its own, stopped at the end. Clients are never held back by flood penalties, so a
// test's JOIN and lines pass at once, and up to 30 may connect from loopback (a game's bots and players).
#include <cstdint>
#include <memory>
#include <string>

#include "support/irc/child_process.h"
#include "support/temp_folder.h"

namespace quizzle::testing {

class NgircdServer {
 public:
  // `globalSettings` are more lines for its [Global] section, such as "Password = x\n".
  explicit NgircdServer(const std::string& program, const std::string& globalSettings = "");
  NgircdServer(const NgircdServer&) = delete;
  NgircdServer& operator=(const NgircdServer&) = delete;
  ~NgircdServer();
  // Whether it accepts connections; otherwise Output() says why.
  bool Listening() const { return listening_; }
  std::uint16_t Port() const { return port_; }
  std::string Output() { return process_->Output(); }

 private:
  TempFolder folder_;
  std::uint16_t port_;
  std::unique_ptr<ChildProcess> process_;
  bool listening_ = false;
};

}  // namespace quizzle::testing
