/*
 * Passes both calls on to the free functions of the same names, fetching the held object anew each
 * time.
 */
#include "plugin/host/host_bot.h"

#include "plugin/host/host_members.h"

namespace quizzle::host {

void HostBot::addchat(std::int32_t colour, std::u16string_view text) { host::addchat(objBot_.get(), colour, text); }

void HostBot::Send(std::u16string_view text) { host::Send(objBot_.get(), text); }

}  // namespace quizzle::host
