/*
 * Turns the command line into HostOptions, driven by one table of options. ParseHostOptions builds
 * getopt_long's tables from it and runs the matching row's function on the result, while HostUsage
 * prints the same rows as help. Problems travel back as sentences, with an empty string meaning
 * success. Rules between options are checked only after every word is read, so the order of the
 * words does not matter to them. The password is read separately by ReadPassword, which needs the
 * parsed options.
 */
#include "chathost/host_options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "quizzle_version.h"

namespace quizzle::chathost {
namespace {

// One row of the table. `name` must be a string literal starting with "--", because getopt_long
// gets a pointer into it past the dashes and reads on to the terminating zero. `value` does double
// duty: it is the placeholder in the help, and being non-empty makes the option require an
// argument.
struct Option {
  std::string_view name;   // "--name"
  std::string_view value;  // empty: a flag
  std::string_view help;
  std::function<std::string(HostOptions&, const std::string&)> apply;  // returns an error or ""
  char shortName = 0;                                                  // 0: none
};

// The option's value, kept as given.
template <auto Field>
std::string Store(HostOptions& o, const std::string& v) {
  // Works for plain and optional strings alike; a repeated option overwrites the earlier value.
  o.*Field = v;
  return {};
}

// A flag: the field takes `Value`.
template <auto Field, bool Value = true>
std::string Set(HostOptions& o, const std::string&) {
  // For the optional `tls`, a stored false differs from no value: with port 6697, --no-tls makes
  // UseTls() false, while leaving it unset makes it true.
  o.*Field = Value;
  return {};
}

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
  // from_chars stops at the first character that is no digit, so "6667x" is caught by `end`, and a
  // number too big for unsigned by `error`. The range test has to precede the cast, which would
  // turn 70000 into 4464.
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

// Built on the first call and kept until exit, so references and pointers to its rows stay valid.
// Row order is the order of the help and also determines the codes from OptionCode.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--plugin", "ID|FILE", "load this plug-in (repeatable; default Quizzle.clsPlugin)",
       [](HostOptions& o, const std::string& v) {
         // Appends where Store would overwrite, so repeated --plugin options keep their order.
         o.plugins.push_back(v);
         return std::string();
       }},
      {"--replay", "FILE", "play a transcript against the plug-ins (- for standard input), no network",
       Store<&HostOptions::replayFile>},
      {"--demo", "", "play a scripted trivia game locally, no network", Set<&HostOptions::demo>},
      {"--server", "HOST", "IRC server to connect to (without it: offline)", Store<&HostOptions::server>},
      {"--port", "N", "server port (default 6667, or 6697 with --tls)", SetPort},
      {"--tls", "", "use TLS, verifying the server's certificate (default for port 6697)", Set<&HostOptions::tls>},
      {"--no-tls", "", "plain connection, also on port 6697", Set<&HostOptions::tls, false>},
      {"--nick", "NICK", "nick name (default Quizzle)", Store<&HostOptions::nick>},
      {"--channel", "CHANNEL", "channel to join (default #trivia)", Store<&HostOptions::channel>},
      {"--password-env", "VAR", "server password from this environment variable", Store<&HostOptions::passwordEnv>},
      {"--password-file", "FILE", "server password from the first line of this file",
       Store<&HostOptions::passwordFile>},
      {"--sasl-user", "ACCOUNT",
       "log in to ACCOUNT with SASL PLAIN, the password from --password-env or --password-file",
       Store<&HostOptions::saslUser>},
      {"--no-rejoin", "", "stay out of the channel after a kick or a refused join", Set<&HostOptions::rejoin, false>},
      {"--fallback-encoding", "NAME",
       "read server lines that are not UTF-8 as windows-1252 (default), iso-8859-1, or none", SetFallbackEncoding},
      {"--no-input", "", "do not read standard input; play on until a signal ends chathost",
       Set<&HostOptions::noInput>},
      {"--load", "FILE",
       "load this answer file at start (/loadanswer FILE); without it, the one last loaded on this server and "
       "channel",
       Store<&HostOptions::loadFile>},
      {"--profile", "NAME", "profile to start with (default Default)", Store<&HostOptions::profile>},
      {"--keep-formatting", "", "hand IRC colour and bold codes to the plug-ins unchanged",
       Set<&HostOptions::keepFormatting>},
      {"--color", "WHEN", "colour the chat window: auto (default), always or never", SetColour},
      {"--timestamps", "", "begin each line with the date and time when the output is not a terminal",
       Set<&HostOptions::timestamps>},
      {"--help", "", "show this help and exit", Set<&HostOptions::help>, 'h'},
      {"--version", "", "show the version and exit", Set<&HostOptions::version>, 'V'},
  };
  return options;
}

// getopt_long's value for the option at `index` of the table: its letter, or a number above
// every letter for a long one alone.
constexpr int LongOnly = 256;
// "--help" gets 'h', while "--replay", at index 1, gets 257. Starting at 256 keeps the long-only
// codes clear of letters and of getopt_long's '?' and ':'.
int OptionCode(std::size_t index) {
  const char letter = Options()[index].shortName;
  return letter != 0 ? letter : LongOnly + static_cast<int>(index);
}

// The inverse of OptionCode; null when no row has the code, as with an unknown letter.
const Option* OptionWithCode(int code) {
  for (std::size_t i = 0; i < Options().size(); ++i)
    if (OptionCode(i) == code) return &Options()[i];
  return nullptr;
}

// Gives "-h/--help" for an option with a letter, otherwise the long name alone.
std::string Shown(const Option& option) {
  return option.shortName != 0 ? "-" + std::string(1, option.shortName) + "/" + std::string(option.name)
                               : std::string(option.name);
}

// What getopt_long refused, as a sentence. It takes an unambiguous beginning of a long name.
std::string Refusal(const std::string& argument, int code, bool missingValue) {
  const Option* option = OptionWithCode(code);
  // `code` is getopt's optopt, which names a known row when the option itself was recognised and
  // only its value was wrong.
  if (option != nullptr && missingValue) return Shown(*option) + " needs " + std::string(option->value);
  // A known option refused for another reason was a flag given a value, as in "--demo=1".
  if (option != nullptr) return std::string(option->name) + " takes no value";
  if (argument.starts_with("--")) {
    // The part from '=' on is cut off so that "--pass=x" is compared as "--pass", which begins two
    // names and is therefore ambiguous.
    const std::string name = argument.substr(0, argument.find('='));
    const auto matches =
        std::count_if(Options().begin(), Options().end(), [&](const Option& o) { return o.name.starts_with(name); });
    if (matches > 1) return "ambiguous option \"" + argument + "\" (see --help)";
    return "unknown option \"" + argument + "\" (see --help)";
  }
  return "unknown option \"-" + std::string(1, static_cast<char>(code)) + "\" (see --help)";
}

}  // namespace

// Works through getopt's global variables (optind, opterr, optarg, optopt), so two parses must not
// run at the same time.
std::variant<HostOptions, std::string> ParseHostOptions(const std::vector<std::string>& arguments) {
  std::vector<::option> table;
  std::string letters = ":";  // ':' first: a missing value is reported apart from an unknown option
  for (std::size_t i = 0; i < Options().size(); ++i) {
    const Option& option = Options()[i];
    table.push_back(
        {option.name.data() + 2, option.value.empty() ? no_argument : required_argument, nullptr, OptionCode(i)});
    // In the short-option string a ':' after a letter means that it takes a value.
    if (option.shortName != 0) letters += std::string(1, option.shortName) + (option.value.empty() ? "" : ":");
  }
  // getopt_long finds the end of the table by this all-zero row.
  table.push_back({nullptr, 0, nullptr, 0});

  std::vector<std::string> words = arguments;
  // getopt_long starts reading at argv[1], so a program name has to fill argv[0].
  words.insert(words.begin(), "chathost");
  std::vector<char*> argv;
  // These point into `words`, which must not grow or be changed from here on. getopt_long may
  // reorder the pointers, but the caller's `arguments` stay as they were.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  HostOptions options;
  // 0 starts getopt afresh, so each parse forgets the one before; its own messages stay off.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int code = getopt_long(argc, argv.data(), letters.c_str(), table.data(), nullptr);
    if (code == -1) break;
    if (code == '?' || code == ':') {
      const std::string argument = argv[optind - 1];
      return Refusal(argument, optopt, code == ':');
    }
    // Cannot be null here: apart from the results handled above, getopt_long returns only codes
    // that OptionCode put into the table or the letters.
    const Option& option = *OptionWithCode(code);
    // optarg is null for a flag, and a std::string must not be built from null.
    const std::string value = optarg != nullptr ? optarg : "";
    // getopt_long accepts "--nick=" as a value of no characters; it is turned down here, before
    // `apply` can store it.
    if (!option.value.empty() && value.empty())
      return Shown(option) + " needs " + std::string(option.value) + ", not an empty value";
    if (std::string error = option.apply(options, value); !error.empty()) return error;
  }
  // getopt_long moves words that are not options behind the options, so in "foo --demo" the flag
  // is still applied and "foo" is what remains at optind.
  if (optind < argc) return "unexpected argument \"" + std::string(argv[optind]) + "\" (see --help)";
  if (options.replayFile && options.demo) return std::string("--replay and --demo exclude each other");
  if (options.loadFile && (options.replayFile || options.demo))
    return std::string("--load goes with a live session, not with --replay or --demo (which type their own lines)");
  if (options.passwordEnv && options.passwordFile)
    return std::string("--password-env and --password-file exclude each other");
  // At most one password source is left after the check above, so either one satisfies this.
  if (options.saslUser && !options.passwordEnv && !options.passwordFile)
    return std::string("--sasl-user needs the account's password from --password-env or --password-file");
  return options;
}

std::string HostUsage() {
  std::string usage =
      "Usage: chathost [OPTION]...\nRuns chat-bot plug-ins in a chat window connected to an IRC channel.\n\n";
  for (const Option& option : Options()) {
    std::string left = option.shortName != 0 ? "  -" + std::string(1, option.shortName) + ", " : "      ";
    left += std::string(option.name);
    if (!option.value.empty()) left += " " + std::string(option.value);
    // Pads the left part to 30 columns, but by at least one space: "--fallback-encoding NAME" with
    // its indent already fills 30 and becomes 31, so its help text still stands apart.
    left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
    usage += left + std::string(option.help) + "\n";
  }
  return usage + "\nExit codes: 0 ended by the user or a signal; 1 a failure; 2 bad options or password; 3 the\n"
                 "server cannot be used; 4 standard input ended (not a terminal, without --no-input).\n"
                 "See chathost(1).\n";
}

// The pieces are joined as adjacent literals, so QUIZZLE_VERSION must expand to a string literal.
std::string HostVersion() { return "chathost (Quizzle) " QUIZZLE_VERSION "\n"; }

// An empty result can mean either no source or a failure, so callers must look at `error`. It is
// left untouched on success and should be empty when passed in.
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
    // An empty file opens but has no line to read, so it gets the same message as one that cannot
    // be opened.
    if (!file || !std::getline(file, line)) {
      error = "cannot read the password file " + *options.passwordFile;
      return {};
    }
    // getline removes only '\n'; a file with CRLF line ends would otherwise add '\r' to the
    // password. Stripping it first also lets a line holding nothing else count as empty.
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty()) error = "the first line of the password file " + *options.passwordFile + " is empty";
    return line;
  }
  return {};
}

}  // namespace quizzle::chathost
