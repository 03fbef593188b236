#include "weechat/quizzle_command.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "weechat/weechat_host.h"

namespace quizzle::weechat {
namespace {

struct SubCommand {
  std::string_view word;
  std::string_view arguments;   // as /help shows them after the word
  std::string_view help;        // one line
  std::string_view completion;  // WeeChat's completion template after the word
  // `rest` is everything after the word, `buffer` where it was typed.
  void (WeechatHost::*run)(struct t_gui_buffer* buffer, std::string_view rest);
};

constexpr SubCommand Table[] = {
    {"load", "[<class>|<file>]",
     "load a plug-in by its class name (default: Quizzle.clsPlugin) or its module file (registered first); "
     "remembered for the next start",
     "", &WeechatHost::Load},
    {"unload", "", "release every plug-in and forget them", "", &WeechatHost::Unload},
    {"menu", "[<entry>]", "click a plug-in's menu entry; without one, list the entries", "", &WeechatHost::Menu},
    {"profile", "[<name>]",
     "switch the plug-ins to a profile; without one, show it (the first profile is the server's name)", "",
     &WeechatHost::Profile},
    {"channels", "[add|del [<channel>...]]",
     "choose where the plug-ins play: #channel (on this buffer's server) or server.#channel; "
     "without a channel, this buffer's; without an action, list them",
     "add|del|list %(irc_channels)", &WeechatHost::Channels},
    {"output", "[channel|buffer]", "where the plug-ins' lines go: the channel's buffer or a buffer \"quizzle\"",
     "channel|buffer", &WeechatHost::Output},
};

constexpr char Description[] = "play chat-bot plug-ins (Quizzle) in IRC channels";
constexpr char Notes[] =
    "\n"
    "In a chosen channel, the plug-ins see what others say and emote there, and every line typed in its buffer "
    "goes to them first: a line a plug-in takes (/loadanswer, /times, /triviabot ...) is not sent. WeeChat's "
    "own commands go straight to WeeChat.\n"
    "\n"
    "Examples:\n"
    "  /quizzle load\n"
    "  /quizzle channels add #trivia\n"
    "  /loadanswer Sample.dat   (typed in #trivia)";

// WeeChat's help layout: one "word: text" line each, the words right-aligned.
std::string ArgumentsHelp() {
  std::size_t width = 0;
  for (const SubCommand& command : Table) width = std::max(width, command.word.size());
  std::string help;
  for (const SubCommand& command : Table)
    help += std::string(width - command.word.size(), ' ') + std::string(command.word) + ": " +
            std::string(command.help) + "\n";
  return help + Notes;
}

// One piece for each sub-command, WeeChat's "||" between them.
std::string Joined(std::string (*piece)(const SubCommand&), std::string_view separator = " || ") {
  std::string text;
  for (const SubCommand& command : Table) text += (text.empty() ? "" : std::string(separator)) + piece(command);
  return text;
}

std::string Arguments(const SubCommand& command) {
  return std::string(command.word) + (command.arguments.empty() ? "" : " " + std::string(command.arguments));
}

std::string Completion(const SubCommand& command) {
  return std::string(command.word) + (command.completion.empty() ? "" : " " + std::string(command.completion));
}

int Run(const void* host, void*, struct t_gui_buffer* buffer, int argc, char** argv, char** argvEol) {
  const std::string_view word = argc > 1 ? argv[1] : "";
  const auto command = std::find_if(std::begin(Table), std::end(Table), [&](const SubCommand& c) { return c.word == word; });
  if (command == std::end(Table)) {
    const std::string problem = word.empty() ? "say what to do" : "unknown action \"" + std::string(word) + "\"";
    weechat_printf(buffer, "%squizzle: %s: %s (/help quizzle)", weechat_prefix("error"), problem.c_str(),
                   Joined([](const SubCommand& c) { return std::string(c.word); }, ", ").c_str());
    return WEECHAT_RC_ERROR;
  }
  (static_cast<WeechatHost*>(const_cast<void*>(host))->*command->run)(buffer, argc > 2 ? argvEol[2] : "");
  return WEECHAT_RC_OK;
}

}  // namespace

struct t_hook* HookQuizzleCommand(WeechatHost& host) {
  const std::string arguments = Joined(&Arguments);
  const std::string help = ArgumentsHelp();
  const std::string completion = Joined(&Completion);
  return weechat_hook_command("quizzle", Description, arguments.c_str(), help.c_str(), completion.c_str(), &Run, &host,
                              nullptr);
}

}  // namespace quizzle::weechat
