#pragma once
// DeadlineStream is the HTTP library's stream over one accepted socket, with a deadline for the
// whole request: the library's own time-out holds for each read, so a client sending a byte now
// and then would keep a worker forever. Reads past the deadline, or once the server stops,
// fail, and the library then drops the request; a wait ends at once when `wake` becomes
// readable, which the server makes it as it stops. Bytes read ahead stay buffered for the next
// request on the same connection. Given a TLS session on the (non-blocking) socket, it speaks
// TLS under the same deadlines, its handshake included.
// Use: DeadlineStream s(sock, nullptr, deadline, writeTimeout, stopping, wake); server.process_request(s,
// ...);

#include <httplib.h>

#include <atomic>
#include <chrono>

struct ssl_st;

namespace server {

class DeadlineStream final : public httplib::Stream {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    DeadlineStream(socket_t sock, ssl_st* tls, TimePoint deadline, std::chrono::milliseconds writeTimeout,
                   const std::atomic<bool>& stopping, int wake);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

    // The TLS handshake, under the first request's deadline; true when it completed.
    bool Handshake();
    // The next request on the connection has until `deadline` to arrive whole.
    void Renew(TimePoint deadline) { deadline_ = deadline; }
    // True once a read failed because the deadline passed.
    [[nodiscard]] bool Expired() const { return expired_; }
    // The peer's address as text ("127.0.0.1"), or "" when it cannot be told.
    [[nodiscard]] static std::string PeerAddress(socket_t sock);

  private:
    // Waits for `events` until `until`; false on a time-out, an error or a stop.
    bool Wait(short events, TimePoint until) const;
    // Runs a TLS call until it stops asking to wait, or `until`: its result, or -1.
    template <typename Call>
    int RunTls(Call call, TimePoint until);
    // Marks a failed read as expired when the deadline, not a stop, ended it.
    void NoteExpiry() { expired_ = !stopping_ && std::chrono::steady_clock::now() >= deadline_; }

    socket_t sock_;
    ssl_st* tls_;
    TimePoint deadline_;
    std::chrono::milliseconds writeTimeout_;
    const std::atomic<bool>& stopping_;
    int wake_;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
    bool expired_ = false;
};

}  // namespace server
