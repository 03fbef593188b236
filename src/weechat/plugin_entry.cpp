// What WeeChat looks for in a plug-in: its name and API version, and the two entry points.
#include <memory>

#include "quizzle_version.h"
#include "weechat/weechat_api.h"
#include "weechat/weechat_host.h"

extern "C" {
// The API macros call through this pointer, so none may be used before init has set it.
struct t_weechat_plugin* weechat_plugin = nullptr;

#pragma GCC visibility push(default)
// Default visibility keeps these symbols findable in the loaded module even when the build hides
// the others.
WEECHAT_PLUGIN_NAME("quizzle")
WEECHAT_PLUGIN_DESCRIPTION("Plays chat-bot plug-ins (Quizzle) in IRC channels")
WEECHAT_PLUGIN_AUTHOR("The Quizzle developers")
WEECHAT_PLUGIN_VERSION(QUIZZLE_VERSION)
WEECHAT_PLUGIN_LICENSE("MIT")
WEECHAT_PLUGIN_PRIORITY(1000)

int weechat_plugin_init(struct t_weechat_plugin* plugin, int argc, char* argv[]);
int weechat_plugin_end(struct t_weechat_plugin* plugin);
#pragma GCC visibility pop
}

namespace {
std::unique_ptr<quizzle::weechat::WeechatHost> host;
}

int weechat_plugin_init(struct t_weechat_plugin* plugin, int, char*[]) {
  // Set first, because even the error message below is printed through it.
  weechat_plugin = plugin;
  // An exception must not leave this C entry point, so a failed start becomes a message and an
  // error code.
  try {
    host = std::make_unique<quizzle::weechat::WeechatHost>();
  } catch (const std::exception& problem) {
    weechat_printf(nullptr, "%squizzle: cannot start: %s", weechat_prefix("error"), problem.what());
    return WEECHAT_RC_ERROR;
  }
  return WEECHAT_RC_OK;
}

int weechat_plugin_end(struct t_weechat_plugin*) {
  // Destroyed here, while WeeChat's API can still be called, not at static destruction.
  host.reset();
  return WEECHAT_RC_OK;
}
