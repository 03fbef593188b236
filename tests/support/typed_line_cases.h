#pragma once
// The one rule for typed lines (hosting/typed_line_policy.h) as a table: each kind of line with
// each outcome of offering it to the plug-ins. The lines name their outcome the way VerdictPlugin
// reads them ("take", "decline", "fail"), so every host's test can type the same lines into the
// real host and see that it does what the row says.
#include <string_view>

#include "hosting/typed_line_policy.h"

namespace quizzle::testing {

struct TypedLineCase {
  std::string_view line;
  hosting::TypedLineKind kind;
  hosting::PluginSet::Offer offer;
  hosting::TypedLineFate fate;
};

namespace typed_line_case {
using enum hosting::TypedLineKind;
using enum hosting::TypedLineFate;
using Offer = hosting::PluginSet::Offer;

inline constexpr TypedLineCase All[] = {
    {"take this chat", Chat, Offer::Taken, Done},
    {"decline this chat", Chat, Offer::Declined, Say},
    {"fail this chat", Chat, Offer::Failed, Say},
    {"/take-this command", OtherCommand, Offer::Taken, Done},
    {"/decline-this command", OtherCommand, Offer::Declined, Unknown},
    {"/fail-this command", OtherCommand, Offer::Failed, Done},
    // Only a host with commands of its own has these ("/help" in chathost).
    {"/help take", HostCommand, Offer::Taken, Done},
    {"/help decline", HostCommand, Offer::Declined, RunHostCommand},
    {"/help fail", HostCommand, Offer::Failed, RunHostCommand},
};
}  // namespace typed_line_case

}  // namespace quizzle::testing
