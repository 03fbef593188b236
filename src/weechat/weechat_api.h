#pragma once
// WeeChat's plug-in API. Its macros call through `weechat_plugin`, the table WeeChat hands the
// plug-in at load (set in plugin_entry.cpp).
#include <weechat/weechat-plugin.h>

extern "C" {
extern struct t_weechat_plugin* weechat_plugin;
}
