#pragma once
// The /quizzle command: its sub-commands, their arguments and help, from one table, so that
// "/help quizzle" always says what the command does.
#include "weechat/weechat_api.h"

namespace quizzle::weechat {

class WeechatHost;

// Hooks /quizzle; its calls go to `host`.
struct t_hook* HookQuizzleCommand(WeechatHost& host);

}  // namespace quizzle::weechat
