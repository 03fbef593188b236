#pragma once
// A real IRC server for one test: ngircd on a loopback port of its own, stopped at the end.
#include <filesystem>
#include <memory>
#include <string>

#include "child_process.h"

namespace quizzle::chathost::testing {

class NgircdServer {
 public:
  // `folder` holds the configuration (readable by the user ngircd drops to when run as root);
  // `globalSettings` are more lines for its [Global] section, such as "Password = x\n".
  NgircdServer(const std::string& program, const std::filesystem::path& folder, const std::string& globalSettings = "");
  ~NgircdServer();
  // Whether it accepts connections; otherwise Output() says why.
  bool Listening() const { return listening_; }
  std::uint16_t Port() const { return port_; }
  std::string Output() { return process_->Output(); }

 private:
  std::uint16_t port_;
  std::unique_ptr<ChildProcess> process_;
  bool listening_ = false;
};

}  // namespace quizzle::chathost::testing
