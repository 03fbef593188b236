#pragma once
// The /quizzle command: its sub-commands, their arguments and help, from one table, so that
// "/help quizzle" always says what the command does.
#include <span>
#include <string_view>

#include "weechat/weechat_api.h"

namespace quizzle::weechat {

class WeechatHost;

struct SubCommand {
  std::string_view word;
  std::string_view arguments;   // as /help shows them after the word
  std::string_view help;        // one line (continuation lines start with blanks)
  std::string_view completion;  // WeeChat's completion template after the word
  // `rest` is everything after the word, `buffer` where it was typed.
  void (WeechatHost::*run)(struct t_gui_buffer* buffer, std::string_view rest);
};

std::span<const SubCommand> SubCommands();

// Hooks /quizzle; its calls go to `host`. WeeChat unhooks it when the plug-in is unloaded.
struct t_hook* HookQuizzleCommand(WeechatHost& host);

}  // namespace quizzle::weechat
