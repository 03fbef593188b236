#pragma once
// The user's typed lines, read on the host thread's io_context: through the line editor on a
// terminal, line by line from a pipe or a file otherwise.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "chathost/asio_forward.h"

namespace quizzle::chathost {

class InputSource {
 public:
  using LineHandler = std::function<void(std::string line)>;
  virtual ~InputSource() = default;
  // Lines go to `onLine`; `onEnd` runs once at the end of input.
  virtual void Start(LineHandler onLine, std::function<void()> onEnd) = 0;
  virtual void Stop() = 0;
  // Shows a finished chat line without disturbing what the user is typing.
  virtual void Print(std::string_view line) = 0;
};

// A terminal on both standard input and output gets the line editor.
std::unique_ptr<InputSource> MakeInputSource(asio::io_context& io, bool terminal);

}  // namespace quizzle::chathost
