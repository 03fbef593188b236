#pragma once
// Logging in with SASL PLAIN while registering, for networks that require an account: the
// client asks for the "sasl" capability (CAP LS 302, CAP REQ), sends its user and password
// (AUTHENTICATE PLAIN, then the credentials in base64), and ends the negotiation (CAP END) once
// the server has taken them. The password goes out only inside the AUTHENTICATE lines.
#include <optional>
#include <string>
#include <vector>

#include "hosting/irc_line.h"

namespace quizzle::chathost {

class SaslLogin {
 public:
  SaslLogin(std::string user, std::string password);

  // The lines that open the negotiation, before NICK and USER.
  static std::vector<std::string> Opening();

  struct Step {
    std::vector<std::string> send;       // lines to send now
    std::optional<std::string> failure;  // the server refused: why, for the user
  };
  // A line from the server before registration ends; lines that are no part of the login give
  // nothing to do.
  Step Handle(const hosting::IrcMessage& message);
  // The server has taken the credentials.
  bool Done() const noexcept { return done_; }

 private:
  std::string user_;
  std::string password_;
  std::string offered_;  // the capabilities listed so far
  bool done_ = false;
};

// The AUTHENTICATE lines that carry "user NUL user NUL password" in base64, in pieces of 400
// characters; a last piece of exactly 400 is followed by "AUTHENTICATE +".
std::vector<std::string> PlainCredentialLines(const std::string& user, const std::string& password);

}  // namespace quizzle::chathost
