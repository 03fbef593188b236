/*
 * Hangs a duplicate of the waker's descriptor into ZNC's socket manager, so that a signalled
 * eventfd leads the main loop to ReadData, which drains the waker. The waker is held by reference
 * and must outlive the socket.
 */
#include "bouncer/wake_socket.h"

#include <unistd.h>
#include <znc/Modules.h>

#include <system_error>

namespace quizzle::bouncer {

WakeSocket::WakeSocket(CModule& module, hosting::FdWaker& waker) : CSocket(&module), waker_(waker) {
  DisableReadLine();
  SetTimeout(0);  // silence is normal: it only speaks when there is work
}

void WakeSocket::Start(CModule& module, hosting::FdWaker& waker) {
  // Duplicated so that closing the socket leaves the waker's own descriptor open.
  const int fd = ::dup(waker.Fd());
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "dup of the waker's eventfd");
  auto* socket = new WakeSocket(module, waker);
  socket->ConnectFD(fd, fd, "quizzle::wake");
  module.GetManager()->AddSock(socket, "quizzle::wake");
}

void WakeSocket::ReadData(const char*, size_t) { waker_.Drain(); }

}  // namespace quizzle::bouncer
