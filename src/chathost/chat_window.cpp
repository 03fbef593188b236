/*
 * Builds one line of text for each display event, in the style of an IRC client, and hands it to
 * the print_ callback. The public methods only choose wording and colour. They all end in Show,
 * which treats control characters and adds the colour, so a new kind of line must go through it as
 * well.
 */
#include "chathost/chat_window.h"

#include "chathost/terminal_colour.h"
#include "hosting/chat_event_ids.h"
#include "hosting/failure_text.h"
#include "hosting/visible_text.h"

namespace quizzle::chathost {
namespace {

// The host's own colours, 0x00BBGGRR like the plug-ins'.
constexpr std::int32_t Grey = 0x00A0A0A0;
// Blue is the high byte and red the low one: 0x005050FF is blue 0x50, green 0x50, red 0xFF. Read
// as RGB it would come out blue.
constexpr std::int32_t Red = 0x005050FF;
constexpr std::int32_t Cyan = 0x00FFD080;
constexpr std::int32_t Plain = 0x00E0E0E0;
constexpr std::int32_t Violet = 0x00FF80C0;

// Makes a std::string because a string_view cannot be joined to one with + before C++26.
std::string Text(std::string_view a) { return std::string(a); }

}  // namespace

// Every line holds text from outside (a nick at least), so every line is made safe.
void ChatWindow::Show(std::int32_t colour, std::string_view text) {
  const std::string safe = hosting::VisibleControls(text);
  // The escapes are added after the text was treated; the other way round, the window's own escape
  // characters would be treated too. The reset keeps the colour from running into the next line.
  print_(colour_ ? ForegroundEscape(colour) + safe + ResetEscape : safe);
}

void ChatWindow::PluginInfo(std::string_view line) { Show(Grey, "[plug-in] " + Text(line)); }
void ChatWindow::PluginMenuEntry(std::string_view entry) {
  Show(Grey, "[plug-in] menu entry \"" + Text(entry) + "\": type /menu " + Text(entry));
}
// Keeps the plug-in's own colour and adds no prefix, unlike the other plug-in lines.
void ChatWindow::PluginChat(std::int32_t colour, std::string_view text) { Show(colour, text); }
void ChatWindow::ProfileLock(std::string_view pluginName, bool locked) {
  Show(Grey, "[host] " + hosting::ProfileLockLine(pluginName, locked));
}
// A verdict gets no line in this window.
void ChatWindow::Verdict(bool) {}
void ChatWindow::Error(std::string_view operation, std::int32_t number, std::string_view description) {
  Show(Red, hosting::FailureLine(operation, number, description));
}
void ChatWindow::OwnLine(std::string_view nick, std::string_view text, bool emote) {
  // For nick "ann" and text "hi" this gives "<ann> hi", or "* ann hi" as an emote.
  Show(Cyan, emote ? "* " + Text(nick) + " " + Text(text) : "<" + Text(nick) + "> " + Text(text));
}
void ChatWindow::Incoming(const hosting::ChatEvent& event) {
  // The meaning of message depends on the event: spoken text for Talk, the new nick for
  // NickChange, the topic for Topic.
  const std::string user(event.username), message(event.message);
  switch (event.eventId) {
    case hosting::event_id::Talk: return Show(Plain, "<" + user + "> " + message);
    case hosting::event_id::Emote: return Show(Violet, "* " + user + " " + message);
    case hosting::event_id::Whisper: return Show(Violet, "*" + user + "* " + message);
    case hosting::event_id::PrivateEmote: return Show(Violet, "*" + user + "* * " + message);
    case hosting::event_id::Notice: return Show(Grey, "-" + user + "- " + message);
    case hosting::event_id::Join: return Show(Grey, "--> " + user + " joined " + message);
    case hosting::event_id::Leave: return Show(Grey, "<-- " + user + " left (" + message + ")");
    case hosting::event_id::Quit: return Show(Grey, "<-- " + user + " quit (" + message + ")");
    case hosting::event_id::NickChange: return Show(Grey, "--- " + user + " is now " + message);
    case hosting::event_id::Topic: return Show(Grey, "--- " + user + " set the topic: " + message);
    case hosting::event_id::Kick: return Show(Grey, "<-- " + user + " was kicked (" + message + ")");
    // An id without a case still shows up: id 999 from "ann" with "x" reads "[event 999] ann: x".
    default: return Show(Grey, "[event " + std::to_string(event.eventId) + "] " + user + ": " + message);
  }
}
void ChatWindow::Notice(std::string_view text) { Show(Grey, "-- " + Text(text)); }

}  // namespace quizzle::chathost
