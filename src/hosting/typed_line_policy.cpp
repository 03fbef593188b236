/*
 * Two steps without state: a line is sorted by its leading slashes and the caller's command
 * lookup, then that kind and the plug-ins' offer together give its fate.
 */
#include "hosting/typed_line_policy.h"

namespace quizzle::hosting {

TypedLineKind KindOfTypedLine(std::string_view line, bool isHostCommand) {
  if (!line.starts_with('/') || line.starts_with("//")) return TypedLineKind::Chat;
  return isHostCommand ? TypedLineKind::HostCommand : TypedLineKind::OtherCommand;
}

TypedLineFate FateOfTypedLine(TypedLineKind kind, PluginSet::Offer offer) {
  // Tested before the kind, so even a host command ends here once a plug-in has taken it.
  if (offer == PluginSet::Offer::Taken) return TypedLineFate::Done;
  switch (kind) {
    case TypedLineKind::Chat: return TypedLineFate::Say;
    case TypedLineKind::HostCommand: return TypedLineFate::RunHostCommand;
    case TypedLineKind::OtherCommand: break;
  }
  return offer == PluginSet::Offer::Failed ? TypedLineFate::Done : TypedLineFate::Unknown;
}

}  // namespace quizzle::hosting
