#include "chathost/host_options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace quizzle::chathost {
namespace {

struct Option {
  std::string_view name;
  std::string_view value;  // empty: a flag
  std::string_view help;
  std::function<std::string(HostOptions&, const std::string&)> apply;  // returns an error or ""
};

std::string SetColour(HostOptions& o, const std::string& v) {
  if (v == "auto") o.colour = ColourChoice::Auto;
  else if (v == "always") o.colour = ColourChoice::Always;
  else if (v == "never") o.colour = ColourChoice::Never;
  else return "--color takes auto, always or never, not \"" + v + "\"";
  return {};
}

std::string SetPort(HostOptions& o, const std::string& v) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (error != std::errc{} || end != v.data() + v.size() || value == 0 || value > 65535)
    return "--port takes a number from 1 to 65535, not \"" + v + "\"";
  o.port = static_cast<std::uint16_t>(value);
  return {};
}

std::string SetFallbackEncoding(HostOptions& o, const std::string& v) {
  const auto encoding = ParseFallbackEncoding(v);
  if (!encoding) return "--fallback-encoding takes windows-1252, iso-8859-1 or none, not \"" + v + "\"";
  o.fallbackEncoding = *encoding;
  return {};
}

const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--plugin", "ID|FILE", "load this plug-in (repeatable; default Quizzle.clsPlugin)",
       [](HostOptions& o, const std::string& v) { o.plugins.push_back(v); return std::string(); }},
      {"--replay", "FILE", "play a transcript against the plug-ins (- for standard input), no network",
       [](HostOptions& o, const std::string& v) { o.replayFile = v; return std::string(); }},
      {"--demo", "", "play a scripted trivia game locally, no network",
       [](HostOptions& o, const std::string&) { o.demo = true; return std::string(); }},
      {"--server", "HOST", "IRC server to connect to (without it: offline)",
       [](HostOptions& o, const std::string& v) { o.server = v; return std::string(); }},
      {"--port", "N", "server port (default 6667, or 6697 with --tls)", SetPort},
      {"--tls", "", "use TLS, verifying the server's certificate (default for port 6697)",
       [](HostOptions& o, const std::string&) { o.tls = true; return std::string(); }},
      {"--no-tls", "", "plain connection, also on port 6697",
       [](HostOptions& o, const std::string&) { o.tls = false; return std::string(); }},
      {"--nick", "NICK", "nick name (default Quizzle)",
       [](HostOptions& o, const std::string& v) { o.nick = v; return std::string(); }},
      {"--channel", "CHANNEL", "channel to join (default #trivia)",
       [](HostOptions& o, const std::string& v) { o.channel = v; return std::string(); }},
      {"--password-env", "VAR", "server password from this environment variable",
       [](HostOptions& o, const std::string& v) { o.passwordEnv = v; return std::string(); }},
      {"--password-file", "FILE", "server password from the first line of this file",
       [](HostOptions& o, const std::string& v) { o.passwordFile = v; return std::string(); }},
      {"--no-rejoin", "", "stay out of the channel after a kick or a refused join",
       [](HostOptions& o, const std::string&) { o.rejoin = false; return std::string(); }},
      {"--fallback-encoding", "NAME",
       "read server lines that are not UTF-8 as windows-1252 (default), iso-8859-1, or none", SetFallbackEncoding},
      {"--no-input", "", "do not read standard input; play on until a signal ends chathost",
       [](HostOptions& o, const std::string&) { o.noInput = true; return std::string(); }},
      {"--profile", "NAME", "profile to start with (default Default)",
       [](HostOptions& o, const std::string& v) { o.profile = v; return std::string(); }},
      {"--keep-formatting", "", "hand IRC colour and bold codes to the plug-ins unchanged",
       [](HostOptions& o, const std::string&) { o.keepFormatting = true; return std::string(); }},
      {"--color", "WHEN", "colour the chat window: auto (default), always or never", SetColour},
      {"--help", "", "show this help",
       [](HostOptions& o, const std::string&) { o.help = true; return std::string(); }},
  };
  return options;
}

}  // namespace

std::variant<HostOptions, std::string> ParseHostOptions(const std::vector<std::string>& arguments) {
  HostOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const auto option =
        std::find_if(Options().begin(), Options().end(), [&](const Option& o) { return o.name == name; });
    if (option == Options().end()) return "unknown option \"" + argument + "\" (see --help)";
    std::string value;
    if (equals != std::string::npos) {
      if (option->value.empty()) return std::string(name) + " takes no value";
      value = argument.substr(equals + 1);
    } else if (!option->value.empty()) {
      if (i + 1 == arguments.size()) return std::string(name) + " needs " + std::string(option->value);
      value = arguments[++i];
    }
    if (std::string error = option->apply(options, value); !error.empty()) return error;
  }
  if (options.replayFile && options.demo) return std::string("--replay and --demo exclude each other");
  if (options.passwordEnv && options.passwordFile)
    return std::string("--password-env and --password-file exclude each other");
  return options;
}

std::string HostUsage() {
  std::string usage = "Usage: chathost [OPTION]...\nRuns chat-bot plug-ins in a chat window connected to an IRC channel.\n\n";
  for (const Option& option : Options()) {
    std::string left = "  " + std::string(option.name);
    if (!option.value.empty()) left += " " + std::string(option.value);
    left.resize(std::max<std::size_t>(left.size() + 1, 26), ' ');
    usage += left + std::string(option.help) + "\n";
  }
  return usage;
}

std::string ReadPassword(const HostOptions& options, std::string& error) {
  if (options.passwordEnv) {
    const char* value = std::getenv(options.passwordEnv->c_str());
    if (value == nullptr) error = "the environment variable " + *options.passwordEnv + " is not set";
    else if (*value == '\0') error = "the environment variable " + *options.passwordEnv + " is empty";
    return value == nullptr ? std::string() : std::string(value);
  }
  if (options.passwordFile) {
    std::ifstream file(*options.passwordFile);
    std::string line;
    if (!file || !std::getline(file, line)) {
      error = "cannot read the password file " + *options.passwordFile;
      return {};
    }
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty()) error = "the first line of the password file " + *options.passwordFile + " is empty";
    return line;
  }
  return {};
}

}  // namespace quizzle::chathost
