/*
 * Works out, line by line, what a client sends to log in with SASL PLAIN, without touching the
 * connection itself. The caller sends the opening line, then gives each server line to Handle,
 * which returns the lines to send next or a failure text. Between calls only the gathered
 * capability list and the done flag change; Handle goes by the message it is given and does not
 * check that the steps come in order.
 */
#include "chathost/sasl_login.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ascii_text.h"
#include "platform/text_cuts.h"

namespace quizzle::chathost {
namespace {

// Three bytes become four digits; a short last group is filled up with zero bits and "=". For "Hi"
// the group is 0x486900, whose 6-bit values 18, 6 and 36 give "SGk=".
std::string Base64(std::string_view bytes) {
  constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    // Without the unsigned cast a negative char would widen with ones and overwrite the bits of
    // the byte before it.
    if (left > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    text += digits[(group >> 18) & 63];
    text += digits[(group >> 12) & 63];
    text += left > 1 ? digits[(group >> 6) & 63] : '=';
    text += left > 2 ? digits[group & 63] : '=';
  }
  return text;
}

// Whether a capability list ("multi-prefix sasl=PLAIN,EXTERNAL ...") offers SASL with PLAIN; a
// list of mechanisms, when the server gives one, must name it.
bool OffersPlain(std::string_view capabilities, bool& offersSasl) {
  for (const std::string& word : platform::Words(capabilities, ' ')) {
    const std::size_t equals = word.find('=');
    if (!platform::EqualsIgnoringAsciiCase(std::string_view(word).substr(0, equals), "sasl")) continue;
    offersSasl = true;
    // A bare "sasl" names no mechanisms, so PLAIN is worth trying.
    if (equals == std::string::npos) return true;
    for (const std::string& mechanism : platform::Words(std::string_view(word).substr(equals + 1), ',')) {
      if (platform::EqualsIgnoringAsciiCase(mechanism, "PLAIN")) return true;
    }
  }
  // offersSasl may be true here, as for "sasl=EXTERNAL"; the caller picks its message by that.
  return false;
}

constexpr std::size_t PieceLength = 400;

}  // namespace

std::vector<std::string> PlainCredentialLines(const std::string& user, const std::string& password) {
  const std::string encoded = Base64(user + '\0' + user + '\0' + password);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < encoded.size(); at += PieceLength) {
    lines.push_back("AUTHENTICATE " + encoded.substr(at, PieceLength));
  }
  // A piece shorter than 400 marks the end, so a full last piece needs an empty one after it: 298
  // to 300 bytes of credentials encode to 400 characters and give two lines.
  if (encoded.size() % PieceLength == 0) lines.push_back("AUTHENTICATE +");
  return lines;
}

SaslLogin::SaslLogin(std::string user, std::string password) : user_(std::move(user)), password_(std::move(password)) {}

std::vector<std::string> SaslLogin::Opening() { return {"CAP LS 302"}; }

SaslLogin::Step SaslLogin::Handle(const hosting::IrcMessage& message) {
  const std::vector<std::string>& params = message.params;
  const std::string reason = params.empty() ? std::string() : params.back();
  const std::string subcommand = params.size() > 1 ? params[1] : std::string();
  if (message.command == "CAP" && subcommand == "LS") {
    // The space keeps the last word of one line apart from the first word of the next.
    offered_ += ' ' + reason;
    // "CAP * LS * :..." says more lines of capabilities follow.
    if (params.size() > 3 && params[2] == "*") return {};
    bool offersSasl = false;
    if (OffersPlain(offered_, offersSasl)) return {{"CAP REQ :sasl"}, std::nullopt};
    return {{},
            offersSasl ? "The server's SASL login does not take PLAIN, the one --sasl-user uses."
                       : "The server offers no SASL login; leave out --sasl-user for this server."};
  }
  if (message.command == "CAP" && subcommand == "ACK") return {{"AUTHENTICATE PLAIN"}, std::nullopt};
  if (message.command == "CAP" && subcommand == "NAK") return {{}, "The server turned down the SASL login."};
  if (message.command == "AUTHENTICATE" && reason == "+") return {PlainCredentialLines(user_, password_), std::nullopt};
  if (message.command == "903") {
    done_ = true;
    return {{"CAP END"}, std::nullopt};
  }
  if (message.command == "902" || message.command == "904" || message.command == "905" || message.command == "906") {
    return {{}, "The server refused the SASL login as " + user_ + ": " + reason + "."};
  }
  if (message.command == "421" && params.size() > 1 && params[1] == "CAP") {
    return {{}, "The server offers no SASL login (it knows no CAP); leave out --sasl-user for this server."};
  }
  return {};
}

}  // namespace quizzle::chathost
