#pragma once
// The hosting kit's hand-back onto chathost's io_context.
#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include "hosting/host_loop.h"

namespace quizzle::chathost {

class AsioLoop final : public hosting::HostLoop {
 public:
  explicit AsioLoop(asio::io_context& io) : io_(io) {}
  void Post(std::function<void()> work) override { asio::post(io_, std::move(work)); }

 private:
  asio::io_context& io_;
};

}  // namespace quizzle::chathost
