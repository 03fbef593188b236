/*
 * Forwards the trivia logic's calls to the host's current bot object.
 */
#include "plugin/host_objects/host_bot.h"

#include "plugin/host_objects/host_members.h"

namespace quizzle::host_objects {

void HostBot::addchat(std::int32_t colour, std::u16string_view text) {
  host_objects::addchat(objBot_.get(), colour, text);
}

// Without the namespace prefix, Send would find this method itself.
void HostBot::Send(std::u16string_view text) { host_objects::Send(objBot_.get(), text); }

}  // namespace quizzle::host_objects
