#pragma once
// Plays a transcript's actions against a host session, one after the other.
#include <functional>
#include <string>
#include <vector>

#include "chathost/host_session.h"
#include "chathost/transcript.h"

namespace quizzle::chathost {

// `channel` names where chat events happen (their Statstring). Stops early after /quit.
void PlayTranscript(const std::vector<TranscriptAction>& actions, HostSession& session, const std::string& channel,
                    const std::function<void(std::int32_t milliseconds)>& wait);

}  // namespace quizzle::chathost
