#include "host/line_editor.h"

#include <editline/readline.h>

#include <cstdio>
#include <cstdlib>

namespace quizzle::chathost {
namespace {

// The library calls back through a plain function, so the handlers live here.
LineEditor::LineHandler lineHandler;
std::function<void()> endHandler;
std::string promptText;

void LineTyped(char* line) {
  if (line == nullptr) {
    if (endHandler) endHandler();
    return;
  }
  std::string text(line);
  std::free(line);
  if (!text.empty()) add_history(text.c_str());
  if (lineHandler) lineHandler(std::move(text));
}

}  // namespace

LineEditor::LineEditor(std::string prompt, LineHandler onLine, std::function<void()> onEnd) {
  promptText = std::move(prompt);
  lineHandler = std::move(onLine);
  endHandler = std::move(onEnd);
  rl_callback_handler_install(promptText.c_str(), LineTyped);
}

LineEditor::~LineEditor() {
  rl_callback_handler_remove();
  lineHandler = nullptr;
  endHandler = nullptr;
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

void LineEditor::ReadAvailable() { rl_callback_read_char(); }

void LineEditor::PrintAbove(std::string_view line) {
  const std::string typed(rl_line_buffer != nullptr ? rl_line_buffer : "", static_cast<std::size_t>(rl_end));
  const int point = rl_point;
  // Wipe the input line, print the chat line in its place, then draw the input line again below.
  std::fputs("\r\x1b[2K", stdout);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
  rl_replace_line(typed.c_str(), 0);
  rl_point = point;
  rl_forced_update_display();
}

}  // namespace quizzle::chathost
