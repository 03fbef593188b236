#pragma once
// chathost's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "chathost/incoming_text.h"

namespace quizzle::chathost {

enum class ColourChoice { Auto, Always, Never };

struct HostOptions {
  std::vector<std::string> plugins;       // programmatic identifiers or module files, in load order
  std::optional<std::string> replayFile;  // "-" for standard input
  bool demo = false;
  std::optional<std::string> server;  // none: offline, typed lines go nowhere
  std::optional<std::uint16_t> port;
  std::optional<bool> tls;
  std::string nick = "Quizzle";
  std::string channel = "#trivia";
  std::optional<std::string> passwordEnv;
  std::optional<std::string> passwordFile;
  std::optional<std::string> saslUser;  // the password then logs in to this account instead
  std::string profile = "Default";
  std::optional<std::string> loadFile;  // typed as "/loadanswer FILE" at start
  bool keepFormatting = false;
  bool rejoin = true;  // after a kick or a refused join
  FallbackEncoding fallbackEncoding = FallbackEncoding::Windows1252;
  bool noInput = false;  // standard input is not read: play on without a terminal
  ColourChoice colour = ColourChoice::Auto;
  bool timestamps = false;  // date and time before each line written to a non-terminal
  bool help = false;
  bool version = false;

  std::uint16_t Port() const { return port.value_or(tls.value_or(false) ? 6697 : 6667); }
  // On by default for the TLS port.
  bool UseTls() const { return tls.value_or(Port() == 6697); }
};

// The options (GNU style: --name VALUE, --name=VALUE, -h, -V), or a sentence saying what is wrong
// with them. A value may not be empty.
std::variant<HostOptions, std::string> ParseHostOptions(const std::vector<std::string>& arguments);

std::string HostUsage();
std::string HostVersion();

// The server password from --password-env or --password-file (its first line); empty when
// neither is given. When the source cannot be read or holds an empty password, `error` gets a
// sentence saying so.
std::string ReadPassword(const HostOptions& options, std::string& error);

}  // namespace quizzle::chathost
