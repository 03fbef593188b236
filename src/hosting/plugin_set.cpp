/*
 * Runs the plug-ins through late-bound calls and turns their answers into reports on the HostSide.
 * Create fills the set, Start introduces the main window and collects menu entries, and the later
 * calls walk the plug-ins in creation order. They all go through Invoke, which shows a failure and
 * hands the code back, so one failing plug-in does not keep the next from its turn. ReleaseAll
 * undoes it, plug-ins before host objects.
 */
#include "hosting/plugin_set.h"

#include <algorithm>
#include <array>

#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "automation/variant.h"
#include "hosting/failure_text.h"
#include "hosting/main_window.h"
#include "hosting/profile_bot.h"
#include "hosting/string_array.h"
#include "platform/utf16.h"

namespace quizzle::hosting {
namespace {

using automation::ComRef;
using automation::Variant;

Variant Text(std::string_view utf8) { return Variant::FromString(platform::FromUtf8(utf8)); }

// Shows the menu a plug-in built for itself and returns its entries.
std::vector<std::string> MenuFrom(const StringArray& menu, HostSide& side) {
  std::vector<std::string> entries = menu.Items();
  for (const std::string& entry : entries) side.PluginMenuEntry(entry);
  return entries;
}

}  // namespace

PluginSet::PluginSet(HostSide& side, PluginFolders folders)
    : side_(side), mainWindow_(ComRef<IDispatch>::Adopt(new MainWindow(side, std::move(folders)))) {}

PluginSet::~PluginSet() { ReleaseAll(); }

bool PluginSet::Create(const std::string& progId) {
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(automation::OleText(platform::FromUtf8(progId).c_str()), &clsid);
  ComRef<IDispatch> object;
  // The class is loaded into this process and asked for IDispatch at once, since members are
  // called by name. A failed lookup skips this and keeps its code, so the one check below reports
  // either failure.
  if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.OutAsVoid());
  if (!Succeeded(u"create " + platform::FromUtf8(progId), hr, EXCEPINFO{})) return false;
  plugins_.push_back({progId, std::move(object), {}});
  return true;
}

void PluginSet::Start(std::string_view profile) {
  for (Plugin& plugin : plugins_) {
    StringArray info({});
    // The argument points into `info`, which therefore has to outlive the call; the lines are read
    // back from it afterwards.
    std::array<Variant, 2> runArgs{Variant::FromDispatch(mainWindow_.get()), Variant::Adopt(info.ByReference())};
    if (SUCCEEDED(Invoke(plugin, u"RunPlugin", runArgs)))
      for (const std::string& line : info.Items()) side_.PluginInfo(line);

    // Starting again would otherwise list each entry twice.
    plugin.menuEntries.clear();
    for (const std::u16string_view member : {u"AddToUserMenu", u"AddToPluginsMenu"}) {
      StringArray menu({});
      std::array<Variant, 1> menuArgs{Variant::Adopt(menu.ByReference())};
      if (SUCCEEDED(Invoke(plugin, member, menuArgs)))
        for (std::string& entry : MenuFrom(menu, side_)) plugin.menuEntries.push_back(std::move(entry));
    }
  }
  // Comes after the loop, so every plug-in has had its RunPlugin call before any hears of a
  // profile.
  SwitchProfile(profile);
}

void PluginSet::SwitchProfile(std::string_view profile) {
  profile_ = profile;
  auto known = std::find_if(profiles_.begin(), profiles_.end(), [&](const Profile& p) { return p.name == profile; });
  // Inserting may move the vector's storage, so `known` is taken from the result. New profiles go
  // at the end and none is removed before ReleaseAll, which keeps indexes stable: switching to A,
  // B, then A again gives 0, 1, 0.
  if (known == profiles_.end())
    known = profiles_.insert(known, {profile_, ComRef<IDispatch>::Adopt(new ProfileBot(profile_, side_))});
  const auto index = static_cast<std::int16_t>(known - profiles_.begin());
  for (Plugin& plugin : plugins_) {
    std::array<Variant, 2> args{Variant::FromDispatch(known->bot.get()), Variant::FromInt16(index)};
    Invoke(plugin, u"ProfileSwitch", args);
  }
}

PluginSet::Offer PluginSet::OfferTypedLine(std::string_view line) {
  Offer offer = Offer::Declined;
  for (Plugin& plugin : plugins_) {
    std::array<Variant, 1> args{Text(line)};
    Variant result, verdict;
    const HRESULT hr = Invoke(plugin, u"MessageSend", args, result.Out());
    if (FAILED(hr)) {
      // Only an error raised by the plug-in itself counts as Failed; a missing member leaves the
      // offer as it was. If the first plug-in raises and the second returns False the result is
      // Failed, but if the second returns True it is Taken.
      if (hr == DISP_E_EXCEPTION) offer = Offer::Failed;
      continue;
    }
    // The answer need not be a Boolean: a number such as 1 converts to True, an empty result to
    // False, and one that cannot be converted counts as not taken.
    const bool consumed =
        SUCCEEDED(VariantChangeType(verdict.get(), result.get(), 0, VT_BOOL)) && V_BOOL(verdict.get()) != VARIANT_FALSE;
    side_.Verdict(consumed);
    if (consumed) return Offer::Taken;
  }
  return offer;
}

void PluginSet::Receive(const ChatEvent& event) {
  for (Plugin& plugin : plugins_) {
    // Built anew for each plug-in, so one that alters its arguments does not change what the next
    // receives.
    std::array<Variant, 7> args{Variant::FromInt16(0), Variant::FromInt32(event.eventId),
                                Text(event.username),  Text(event.message),
                                Variant::FromInt32(0), Variant::FromInt32(0),
                                Text(event.statstring)};
    Invoke(plugin, u"MessageReceive", args);
  }
}

bool PluginSet::ClickMenu(std::string_view entry) {
  bool found = false;
  for (Plugin& plugin : plugins_) {
    if (std::find(plugin.menuEntries.begin(), plugin.menuEntries.end(), entry) == plugin.menuEntries.end()) continue;
    std::array<Variant, 2> args{Text(entry), Text("")};
    Invoke(plugin, u"MenuClicked", args);
    // Tells that the entry had an owner, not that the click worked. Plug-ins sharing an entry name
    // are all called.
    found = true;
  }
  return found;
}

std::vector<std::string> PluginSet::MenuEntries() const {
  std::vector<std::string> entries;
  for (const Plugin& plugin : plugins_)
    entries.insert(entries.end(), plugin.menuEntries.begin(), plugin.menuEntries.end());
  return entries;
}

void PluginSet::ReleaseAll() {
  // Plug-ins go first: each lets go of the host objects while it is released.
  while (!plugins_.empty()) plugins_.pop_back();
  profiles_.clear();
  mainWindow_.Reset();
}

// `result` may be null when the caller has no use for the return value.
HRESULT PluginSet::Invoke(Plugin& plugin, std::u16string_view member, std::span<Variant> args, VARIANT* result) {
  automation::ExceptionInfo error;
  const HRESULT hr = automation::InvokeByName(plugin.object.get(), member, DISPATCH_METHOD, args, result, error.get());
  Succeeded(member, hr, *error);
  return hr;
}

bool PluginSet::Succeeded(std::u16string_view operation, HRESULT hr, const EXCEPINFO& error) {
  if (SUCCEEDED(hr)) return true;
  const ShownFailure failure = DescribeFailure(hr, error);
  side_.Error(platform::ToUtf8(operation), failure.number, failure.description);
  return false;
}

}  // namespace quizzle::hosting
