#pragma once
// chathost's code names the kit's chat event identifiers as its own.
#include "hosting/chat_event_ids.h"

namespace quizzle::chathost {
namespace event_id = hosting::event_id;
}  // namespace quizzle::chathost
