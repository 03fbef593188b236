/*
 * Declares a display that formats host and plug-in effects as single lines and passes them to a
 * printer supplied by its creator. It keeps no history: the printer and the colour switch are its
 * whole state, both set at construction.
 */
#pragma once
// The chat window: every effect as a line a person reads, coloured when colour is on.
#include <functional>
#include <string>

#include "chathost/host_display.h"

namespace quizzle::chathost {

class ChatWindow final : public HostDisplay {
 public:
  using LinePrinter = std::function<void(std::string_view line)>;
  // The printer must hold a callable, since calling an empty std::function throws
  // std::bad_function_call.
  ChatWindow(LinePrinter print, bool colour) : print_(std::move(print)), colour_(colour) {}

  void PluginInfo(std::string_view line) override;
  void PluginMenuEntry(std::string_view entry) override;
  void PluginChat(std::int32_t colour, std::string_view text) override;
  void ProfileLock(std::string_view pluginName, bool locked) override;
  void Verdict(bool consumed) override;
  void Error(std::string_view operation, std::int32_t number, std::string_view description) override;
  void OwnLine(std::string_view nick, std::string_view text, bool emote) override;
  void Incoming(const hosting::ChatEvent& event) override;
  void Notice(std::string_view text) override;

 private:
  void Show(std::int32_t colour, std::string_view text);
  // Gets a view of a temporary string, so a printer that keeps the line must copy it. No line
  // break is appended.
  LinePrinter print_;
  bool colour_;
};

}  // namespace quizzle::chathost
