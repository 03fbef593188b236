#include "chathost/line_editor.h"

#include <editline/readline.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace quizzle::chathost {
namespace {

// The library calls back through a plain function, so the handlers live here.
LineEditor::LineHandler lineHandler;
std::function<void()> endHandler;
std::string promptText;
bool handlingLine = false;
bool lineHandled = false;

bool MoreInputWaiting() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) == 1;
}

void LineTyped(char* line) {
  if (line == nullptr) {
    if (endHandler) endHandler();
    return;
  }
  std::string text(line);
  std::free(line);
  if (!text.empty()) add_history(text.c_str());
  // The library still holds the finished line until the handler returns: lines printed meanwhile
  // must not draw it again.
  handlingLine = true;
  if (lineHandler) lineHandler(std::move(text));
  handlingLine = false;
  lineHandled = true;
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

void LineEditor::ReadAvailable() {
  // One key may be several bytes (an arrow key's escape sequence): read all that is there.
  do {
    lineHandled = false;
    rl_callback_read_char();
    if (!lineHandler) return;
    // The library leaves character-at-a-time reading after a line; installing the handler again
    // brings it back and draws a fresh prompt.
    if (lineHandled) rl_callback_handler_install(promptText.c_str(), LineTyped);
  } while (MoreInputWaiting());
}

void LineEditor::PrintAbove(std::string_view line) {
  // Wipe the input line, print the chat line in its place, then draw the input line again below
  // with what the user has typed so far.
  std::fputs("\r\x1b[2K", stdout);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
  if (!handlingLine) rl_forced_update_display();
}

}  // namespace quizzle::chathost
