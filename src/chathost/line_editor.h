#pragma once
// The input line on a terminal: editing and history while chat lines are printed above it.
// One per process (the line-editing library keeps its state globally).
#include <functional>
#include <string>
#include <string_view>

namespace quizzle::chathost {

class LineEditor {
 public:
  using LineHandler = std::function<void(std::string line)>;
  // `onEnd` runs when the user ends input (Ctrl-D on an empty line).
  LineEditor(std::string prompt, LineHandler onLine, std::function<void()> onEnd);
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;
  ~LineEditor();

  // Call when standard input is readable.
  void ReadAvailable();
  // Prints one finished line (with its own colour codes) above the input line, which is then
  // redrawn with what the user had typed so far.
  void PrintAbove(std::string_view line);
};

}  // namespace quizzle::chathost
