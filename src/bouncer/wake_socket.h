#pragma once
// Wakes ZNC's main loop when the plug-in apartment hands work back: a socket of the module's own
// around (a duplicate of) the waker's eventfd, which ZNC's loop polls with its other sockets.
// Being a module socket, ZNC closes it when the module unloads.
#include <znc/Socket.h>

#include "hosting/fd_waker.h"

namespace quizzle::bouncer {

class WakeSocket final : public CSocket {
 public:
  // Adds itself to ZNC's socket manager; ZNC owns it from then on.
  static void Start(CModule& module, hosting::FdWaker& waker);

  void ReadData(const char* data, size_t length) override;

 private:
  WakeSocket(CModule& module, hosting::FdWaker& waker);
  hosting::FdWaker& waker_;
};

}  // namespace quizzle::bouncer
