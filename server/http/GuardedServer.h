#pragma once
// GuardedServer is the HTTP library's plain server with its connection handling replaced, so
// that slow or stuck clients cannot starve the others: each peer address holds at most a few
// connections at once (the rest are answered 503 and closed), and each request must arrive
// whole before a deadline, counted for a kept-alive connection from the end of its last
// answer. The library's own time-out holds per read only, so a client trickling a byte now and
// then kept a worker for good. Given a certificate and a key it speaks TLS under the same
// bounds, the handshake within the first request's deadline (the library's own TLS server
// would hold a worker on a stalled handshake or an idle connection).
// Use: GuardedServer s(log, {.requestDeadline = 10s, .perPeer = 10}); s.Post(...); s.listen(...);

#include <httplib.h>

#include <atomic>
#include <string>

#include "server/http/ConnectionLimits.h"
#include "server/http/PeerGate.h"

struct ssl_ctx_st;

namespace server {

class Logger;

class GuardedServer final : public httplib::Server {
  public:
    GuardedServer(Logger& log, ConnectionLimits limits, const std::string& tlsCert = {},
                  const std::string& tlsKey = {});
    ~GuardedServer() override;
    GuardedServer(const GuardedServer&) = delete;
    GuardedServer& operator=(const GuardedServer&) = delete;
    // False when a certificate and a key were given and cannot be used.
    bool is_valid() const override;
    // After binding: lets the kernel queue many connections instead of the library's five,
    // beyond which a connection waits seconds for the handshake to be retried.
    void WidenBacklog();
    // Makes reads in flight fail and wakes every connection waiting for a request, so a stop
    // waits neither for their deadlines nor for idle kept-alive clients.
    void BeginStopping();

  private:
    bool process_and_close_socket(socket_t sock) override;

    Logger& log_;
    ConnectionLimits limits_;
    PeerGate gate_;
    std::atomic<bool> stopping_{false};
    int wake_ = -1;  // an event descriptor, readable once stopping
    bool tls_ = false;
    ssl_ctx_st* tlsContext_ = nullptr;
    std::atomic<long> refused_{0};
};

}  // namespace server
