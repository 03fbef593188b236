#pragma once
// The host's own event loop, as the plug-in apartment sees it: a place to hand work back to.
// Asio: asio::post onto the io_context. Loops that poll file descriptors (ZNC, WeeChat) use
// FdWaker.
#include <functional>

namespace quizzle::hosting {

class HostLoop {
 public:
  virtual ~HostLoop() = default;
  // Called from any thread; `work` runs later on the host's thread, in the order of the calls.
  virtual void Post(std::function<void()> work) = 0;
};

}  // namespace quizzle::hosting
