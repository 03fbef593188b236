/*
 * Carries out /quizzle: Run looks up the first word in Table and calls that row's function with
 * the text after it. The argument, help and completion strings given to WeeChat are built from the
 * same rows, so a new sub-command needs a row and a function. Load, unload, channels and output
 * change remembered settings through the host's configuration, while menu and profile act on the
 * channel players. Those two get their players from PlayersFor, which has already told the user
 * why when it returns none.
 */
#include "weechat/quizzle_command.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/ascii_text.h"
#include "trivia/commands/typed_command_list.h"
#include "platform/text_cuts.h"
#include "weechat/weechat_host.h"
#include "weechat/weechat_lookups.h"

namespace quizzle::weechat {
namespace {

// The sub-commands; `rest` is what follows the word, `buffer` where it was typed.

void Load(WeechatHost& host, struct t_gui_buffer* buffer, std::string_view rest) {
  const std::string_view named = platform::TrimBlanks(rest);
  const std::string plugin(named.empty() ? WeechatHost::DefaultPlugin() : named);
  std::vector<std::string> plugins = platform::Words(host.Config().Plugins(), ',');
  // A plug-in already listed is not added twice: with "A,B" remembered, loading C stores "A,B,C"
  // and loading B leaves the list as it was.
  if (std::find(plugins.begin(), plugins.end(), plugin) == plugins.end()) plugins.push_back(plugin);
  host.Config().SetPlugins(platform::Joined(plugins, ","));
  // StartPlugins is given no names, only the buffer, so the list is stored before this call.
  host.StartPlugins(buffer);
  if (host.Channels().All().empty())
    Say(buffer,
        "no channel chosen yet: type /quizzle channels add #CHANNEL (or in the channel: /quizzle channels add)");
}

void Unload(WeechatHost& host, struct t_gui_buffer* buffer, std::string_view) {
  // The list is emptied even when nothing is running, so plug-ins remembered from an earlier
  // session are forgotten too.
  host.Config().SetPlugins("");
  Say(buffer, host.StopPlugins() ? "plug-ins released" : "no plug-ins were loaded");
}

// The channels a menu or profile command typed in `buffer` is for; empty (and said why) when
// there are none.
std::vector<ChannelPlayer*> PlayersFor(WeechatHost& host, struct t_gui_buffer* buffer) {
  // Checked before the channels, so that a user with neither plug-ins nor channels is told about
  // the plug-ins first.
  if (!host.PluginsLoaded()) {
    Say(buffer, "no plug-ins loaded: type /quizzle load");
    return {};
  }
  std::vector<ChannelPlayer*> players = host.PlayersFor(buffer);
  if (players.empty()) Say(buffer, "no channel chosen yet: type /quizzle channels add #CHANNEL");
  return players;
}

void Menu(WeechatHost& host, struct t_gui_buffer* buffer, std::string_view rest) {
  const std::vector<ChannelPlayer*> players = PlayersFor(host, buffer);
  if (players.empty()) return;
  const std::string entry(platform::TrimBlanks(rest));
  // Every channel plays the same plug-ins: the first channel's answer speaks for all.
  ChannelPlayer& first = *players.front();
  if (entry.empty()) {
    // PluginsShownIn sets the buffer for the calls queued after it, so it has to come before the
    // request; the Notice in the callback then appears where the command was typed.
    first.PluginsShownIn(buffer).ListMenuEntries([&first](std::vector<std::string> entries) {
      first.Notice(entries.empty() ? "the plug-ins have no menu entries"
                                   : "menu entries: " + platform::Joined(entries, ", "));
    });
    return;
  }
  for (ChannelPlayer* player : players) {
    // The click goes to each player, but only the first reports a miss: with three channels, an
    // unknown entry gives one message instead of three. The entry is captured by copy because the
    // callback may run after Menu has returned.
    player->PluginsShownIn(buffer).ClickMenu(entry, [player, &first, entry](bool found) {
      if (!found && player == &first) first.Notice("no plug-in has the menu entry \"" + entry + "\"");
    });
  }
}

void Profile(WeechatHost& host, struct t_gui_buffer* buffer, std::string_view rest) {
  const std::string name(platform::TrimBlanks(rest));
  // With no players the loop does nothing, and the reason has been printed by then.
  for (ChannelPlayer* player : PlayersFor(host, buffer)) {
    if (name.empty())
      Say(buffer, player->Channel().FullName() + ": profile " + player->PluginsShownIn(buffer).CurrentProfile());
    else player->PluginsShownIn(buffer).SwitchProfile(name);
  }
}

void Channels(WeechatHost& host, struct t_gui_buffer* buffer, std::string_view rest) {
  std::vector<std::string> words = platform::Words(rest, ' ');
  const std::string action = words.empty() ? "list" : words.front();
  // A copy: the edits below reach the host as one setting, once all the names have been handled.
  ChannelChoice channels = host.Channels();
  if (action == "add" || action == "del") {
    // Skipping the first word is valid here, since an action of "add" or "del" can only have come
    // from a non-empty list. "add #a #b" leaves "#a" and "#b".
    std::vector<std::string> names(words.begin() + 1, words.end());
    if (names.empty()) {
      const auto here = ChannelOf(buffer);
      if (!here)
        return Say(buffer, "not a channel's buffer: name the channel, as #CHANNEL or SERVER.#CHANNEL", "error");
      names.push_back(here->FullName());
    }
    for (const std::string& name : names) {
      // A bare "#quiz" takes its server from the buffer the command was typed in; "SERVER.#quiz"
      // carries its own and works from any buffer.
      const auto channel = ReadChannelName(name, LocalVariable(buffer, "server"));
      if (!channel) {
        Say(buffer, "\"" + name + "\" is not a channel (#CHANNEL or SERVER.#CHANNEL)", "error");
        // One bad name does not stop the others: they are still changed and stored.
        continue;
      }
      const bool changed = action == "add" ? channels.Add(*channel) : channels.Remove(*channel);
      Say(buffer,
          channel->FullName() + (action == "add" ? (changed ? ": playing here" : ": already chosen")
                                                 : (changed ? ": no longer playing here" : ": was not chosen")));
    }
    // Stored once after the loop, also when no name changed anything.
    host.Config().SetChannels(channels.Setting());
    return;
  }
  if (action != "list") return Say(buffer, "unknown action \"" + action + "\": add, del or list", "error");
  if (channels.All().empty()) return Say(buffer, "no channels chosen: /quizzle channels add #CHANNEL");
  std::vector<std::string> names;
  for (const ChosenChannel& channel : channels.All()) names.push_back(channel.FullName());
  Say(buffer, "playing in " + platform::Joined(names, ", "));
}

void Output(WeechatHost& host, struct t_gui_buffer* buffer, std::string_view rest) {
  const std::string where(platform::TrimBlanks(rest));
  // An empty argument changes nothing and falls through to the line below, which reads the setting
  // back and so reports the current state in both cases.
  if (where == "channel" || where == "buffer") host.Config().SetOwnBuffer(where == "buffer");
  else if (!where.empty()) return Say(buffer, "output is \"channel\" or \"buffer\", not \"" + where + "\"", "error");
  Say(buffer, std::string("plug-in lines go to ") +
                  (host.Config().OwnBuffer() ? "the quizzle buffer" : "the channel's buffer"));
}

// One row of Table. The views point at string literals, which last as long as the program.
struct SubCommand {
  std::string_view word;
  std::string_view arguments;   // as /help shows them after the word
  std::string_view help;        // one line
  std::string_view completion;  // WeeChat's completion template after the word
  void (*run)(WeechatHost& host, struct t_gui_buffer* buffer, std::string_view rest);
};

// The order of the rows is the order in which help, completion and the error message list the
// sub-commands.
constexpr SubCommand Table[] = {
    {"load", "[<class>|<file>]",
     "load a plug-in by its class name (default: Quizzle.clsPlugin) or its module file (registered first); "
     "remembered for the next start",
     "", &Load},
    {"unload", "", "release every plug-in and forget them", "", &Unload},
    {"menu", "[<entry>]", "click a plug-in's menu entry; without one, list the entries", "", &Menu},
    {"profile", "[<name>]",
     "switch the plug-ins to a profile; without one, show it (a channel's first profile is its server's name)", "",
     &Profile},
    {"channels", "[add|del [<channel>...]]",
     "choose where the plug-ins play: #channel (on this buffer's server) or server.#channel; "
     "without a channel, this buffer's; without an action, list them",
     "add|del|list %(irc_channels)", &Channels},
    {"output", "[channel|buffer]", "where the plug-ins' lines go: the channel's buffer or a buffer \"quizzle\"",
     "channel|buffer", &Output},
};

constexpr char Description[] = "play chat-bot plug-ins (Quizzle) in IRC channels";
// Each help row ends its own line, so the line break at the start leaves a blank line before the
// notes.
constexpr char Notes[] =
    "\n"
    "In a chosen channel, the plug-ins see what others say and emote there, and every line typed in its buffer "
    "goes to them first: a line a plug-in takes (/loadanswer, /times, /triviabot ...) is not sent. WeeChat's "
    "own commands go straight to WeeChat. Each channel plays with plug-ins of its own, and loads again at start "
    "the answer file last loaded there.\n";
constexpr char Examples[] = "\n"
                            "Examples:\n"
                            "  /quizzle load\n"
                            "  /quizzle channels add #trivia\n"
                            "  /loadanswer Sample.dat   (typed in #trivia)";

// WeeChat's help layout: one "word: text" line each, the words right-aligned.
// A command word and what may follow it, a blank between them when anything does.
std::string WordAnd(std::string_view word, std::string_view rest) {
  return std::string(word) + (rest.empty() ? "" : " " + std::string(rest));
}

std::string ArgumentsHelp() {
  // The longest word sets the column: "channels" has 8 letters, so "load" gets 4 blanks in front
  // and the colons line up.
  std::size_t width = 0;
  for (const SubCommand& command : Table) width = std::max(width, command.word.size());
  std::string help;
  for (const SubCommand& command : Table)
    help += std::string(width - command.word.size(), ' ') + std::string(command.word) + ": " +
            std::string(command.help) + "\n";
  help += Notes;
  help += "\nQuizzle's own commands, typed in a chosen channel's buffer:\n";
  for (const TypedCommandHelp& command : TypedCommandList)
    help += "  " + WordAnd(command.word, command.arguments) + ": " + std::string(command.help) + "\n";
  return help + Examples;
}

// One piece for each sub-command, WeeChat's "||" between them.
std::string EachCommand(std::string (*piece)(const SubCommand&), std::string_view separator = " || ") {
  std::string text;
  for (const SubCommand& command : Table) text += (text.empty() ? "" : std::string(separator)) + piece(command);
  return text;
}

std::string Arguments(const SubCommand& command) { return WordAnd(command.word, command.arguments); }

std::string Completion(const SubCommand& command) { return WordAnd(command.word, command.completion); }

int Run(const void* host, void*, struct t_gui_buffer* buffer, int argc, char** argv, char** argvEol) {
  // argv[0] is the command itself, so the sub-command is argv[1]; a bare /quizzle gives an empty
  // word, which matches no row and ends in the error below.
  const std::string_view word = argc > 1 ? argv[1] : "";
  const auto command =
      std::find_if(std::begin(Table), std::end(Table), [&](const SubCommand& c) { return c.word == word; });
  if (command == std::end(Table)) {
    const std::string problem = word.empty() ? "say what to do" : "unknown action \"" + std::string(word) + "\"";
    weechat_printf(buffer, "%squizzle: %s: %s (/help quizzle)", weechat_prefix("error"), problem.c_str(),
                   EachCommand([](const SubCommand& c) { return std::string(c.word); }, ", ").c_str());
    return WEECHAT_RC_ERROR;
  }
  // argvEol[2] is the line from the third word to its end with inner blanks kept, so a menu entry
  // of several words arrives whole. The cast only takes back the const of the hook's pointer type:
  // the host was hooked as a non-const object.
  command->run(*static_cast<WeechatHost*>(const_cast<void*>(host)), buffer, argc > 2 ? argvEol[2] : "");
  return WEECHAT_RC_OK;
}

}  // namespace

struct t_hook* HookQuizzleCommand(WeechatHost& host) {
  const std::string arguments = EachCommand(&Arguments);
  const std::string help = ArgumentsHelp();
  const std::string completion = EachCommand(&Completion);
  // WeeChat hands &host back to Run on each call, so the host must outlive the hook.
  return weechat_hook_command("quizzle", Description, arguments.c_str(), help.c_str(), completion.c_str(), &Run, &host,
                              nullptr);
}

}  // namespace quizzle::weechat
