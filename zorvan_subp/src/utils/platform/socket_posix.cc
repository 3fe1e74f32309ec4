// BSD sockets behind utils/platform/socket.h.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

#include "utils/platform/socket.h"

namespace utils::platform {
namespace {

// Socket keeps its handle in a wider native type; POSIX calls take it back as an int descriptor.
int fd(const Socket& socket) { return static_cast<int>(socket.native()); }

std::string errno_text(int error) { return std::strerror(error); }

sockaddr_in loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A non-negative count is Done, including the 0 that recv returns when the peer has closed in
// order. errno is saved first, before errno_text could change it.
IoResult io_result(ssize_t n) {
  if (n >= 0) return {IoStatus::Done, static_cast<size_t>(n), {}};
  const int error = errno;
  switch (error) {
    // EWOULDBLOCK gets its own label only where it differs from EAGAIN; where they are equal, a
    // second label would be a duplicate case.
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      return {IoStatus::WouldBlock, 0, {}};
    case EINTR:
      return {IoStatus::Interrupted, 0, {}};
    case ECONNRESET:
    case EPIPE:
      return {IoStatus::PeerReset, 0, errno_text(error)};
    default:
      return {IoStatus::Failed, 0, errno_text(error)};
  }
}

// Reads the current flags and flips only O_NONBLOCK, so every other file status flag stays as it
// was.
bool set_blocking(int socket, bool blocking) {
  const int flags = ::fcntl(socket, F_GETFL);
  if (flags < 0) return false;
  return ::fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

// Waits for a non-blocking connect to end, at most kConnectTimeoutMs in all
// (signals included); 0 when it succeeded, else the error that ended it.
int finish_connect(int socket) {
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once, so a poll interrupted by a signal is retried only for the time
  // left. A deadline already passed polls once with 0.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
  pollfd waiting{socket, POLLOUT, 0};
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const int ready = ::poll(&waiting, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready > 0) break;
    if (ready == 0) return ETIMEDOUT;
    // Any poll error other than EINTR ends the wait with that errno.
    if (errno != EINTR) return errno;
  }
  int error = 0;
  socklen_t size = sizeof error;
  // POLLOUT only says the connect has ended. SO_ERROR tells whether it failed, and it is 0 on
  // success.
  if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
  return error;
}

}  // namespace

// A socket already held is closed before it takes the other's handle. The self-check keeps `s =
// std::move(s)` from closing its own handle.
Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, kInvalid);
  }
  return *this;
}

void Socket::close() {
  // The handle is swapped out before closing, so a second close() finds the socket invalid and
  // does nothing.
  if (valid()) ::close(static_cast<int>(std::exchange(handle_, kInvalid)));
}

// Returns a connected, blocking socket. On failure it returns an invalid socket and writes the
// reason to *error.
Socket connect_loopback(uint16_t port, std::string* error) {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.valid()) {
    *error = errno_text(errno);
    return socket;
  }
  // Non-blocking, so that a listener whose queue is full (its SYNs dropped
  // and retried for minutes) cannot hold the caller beyond the bound.
  const sockaddr_in address = loopback(port);
  const auto* target = reinterpret_cast<const sockaddr*>(&address);
  int result = ::connect(fd(socket), target, sizeof address) == 0 ? 0 : errno;
  // On a non-blocking socket, EINTR from connect also leaves the connect going on in the
  // background, so both cases wait for it to end.
  if (result == EINPROGRESS || result == EINTR) result = finish_connect(fd(socket));
  // Blocking mode is restored only after the bounded connect, so callers then get ordinary
  // blocking I/O. If restoring fails, the socket is closed.
  if (result == 0 && !set_blocking(fd(socket), true)) result = errno;
  if (result != 0) {
    *error = errno_text(result);
    socket.close();
  }
  return socket;
}

// Port 0 lets the system pick a free loopback port, which local_port then reads. The listener is
// made blocking; set_non_blocking changes that.
Socket listen_loopback(int backlog, std::string* error) {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) {
    *error = errno_text(errno);
    return socket;
  }
  const sockaddr_in address = loopback(0);
  if (::bind(fd(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd(socket), backlog) != 0) {
    *error = errno_text(errno);
    socket.close();
  }
  return socket;
}

// The port is converted from network byte order. Returns false, leaving *port untouched, when
// getsockname fails.
bool local_port(const Socket& socket, uint16_t* port) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (::getsockname(fd(socket), reinterpret_cast<sockaddr*>(&address), &size) != 0) return false;
  *port = ntohs(address.sin_port);
  return true;
}

bool set_non_blocking(const Socket& socket) { return set_blocking(fd(socket), false); }

Socket accept_connection(const Socket& listener) {
  // accept4 sets close-on-exec at the moment of accepting, with no gap before a separate fcntl.
  return Socket(::accept4(fd(listener), nullptr, nullptr, SOCK_CLOEXEC));
}

IoResult receive_some(const Socket& socket, char* buffer, size_t size) {
  return io_result(::recv(fd(socket), buffer, size, 0));
}

IoResult send_some(const Socket& socket, const char* data, size_t size) {
  // MSG_NOSIGNAL makes a send to a closed peer return EPIPE, which maps to PeerReset, instead of
  // raising SIGPIPE.
  return io_result(::send(fd(socket), data, size, MSG_NOSIGNAL));
}

}  // namespace utils::platform

namespace utils::platform {

// Up to 128 items are polled from a stack array; more use a heap array. Any revents, including
// POLLHUP or POLLERR, marks an item ready, so the next read shows what happened.
int poll_readable(PollItem* items, size_t count, int timeout_ms) {
  constexpr size_t kOnStack = 128;
  pollfd on_stack[kOnStack];
  std::unique_ptr<pollfd[]> on_heap;
  pollfd* fds = on_stack;
  if (count > kOnStack) {
    on_heap = std::make_unique<pollfd[]>(count);
    fds = on_heap.get();
  }
  for (size_t i = 0; i < count; ++i) fds[i] = {static_cast<int>(items[i].handle), POLLIN, 0};
  const int ready = ::poll(fds, count, timeout_ms);
  // An interrupted poll reads as a timeout (0) and leaves every ready flag as it was. Other errors
  // give -1.
  if (ready < 0) return errno == EINTR ? 0 : -1;
  for (size_t i = 0; i < count; ++i) items[i].ready = fds[i].revents != 0;
  return ready;
}

// SO_LINGER on with a zero timeout makes close drop unsent data and send a reset instead of an
// orderly shutdown.
void close_abortively(Socket& socket) {
  if (!socket.valid()) return;
  const linger abort_on_close{1, 0};
  ::setsockopt(fd(socket), SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
  socket.close();
}

// TCP_NODELAY turns off Nagle's delay, so small writes go out at once. A failure is ignored.
void set_no_delay(const Socket& socket) {
  const int on = 1;
  ::setsockopt(fd(socket), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace utils::platform
