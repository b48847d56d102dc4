/*
 * Moves request and reply bytes over one socket, plain or TLS, by trying each transfer without
 * blocking and polling in Wait only when the socket has nothing to give or no room. Reads and the
 * handshake run against deadline_, which stays put until Renew moves it, while writes are timed by
 * writeTimeout_ from the moment they start or stall. TLS calls go through RunTls, and plain reads
 * pass through buffer_, where begin_ and end_ mark what is still unread.
 */
#include "server/http/DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace server {

namespace {

// Used only without a wake-up descriptor: the longest one poll sleeps before stopping_ is looked
// at again.
constexpr std::chrono::milliseconds kStopCheck{100};

// For a family other than IPv4 or IPv6, ip becomes empty and port keeps the caller's value.
void Address(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

DeadlineStream::DeadlineStream(socket_t sock, ssl_st* tls, TimePoint deadline,
                               std::chrono::milliseconds writeTimeout, const std::atomic<bool>& stopping,
                               int wake)
    : sock_(sock),
      tls_(tls),
      deadline_(deadline),
      writeTimeout_(writeTimeout),
      stopping_(stopping),
      wake_(wake) {}

// A TLS read may need to send and a TLS write to receive, so the wait follows what the session
// asks for, not the direction of the call. A close notice from the peer gives 0, as the end of a
// plain stream does.
template <typename Call>
int DeadlineStream::RunTls(Call call, TimePoint until) {
    for (;;) {
        if (stopping_ || std::chrono::steady_clock::now() >= until) return -1;
        // SSL_get_error also looks at the thread's error queue, so an error left there earlier
        // could make a plain request to wait look like a failure.
        ERR_clear_error();
        const int result = call();
        if (result > 0) return result;
        switch (SSL_get_error(tls_, result)) {
            case SSL_ERROR_ZERO_RETURN:
                return 0;
            case SSL_ERROR_WANT_READ:
                if (!Wait(POLLIN, until)) return -1;
                break;
            case SSL_ERROR_WANT_WRITE:
                if (!Wait(POLLOUT, until)) return -1;
                break;
            default:
                return -1;
        }
    }
}

bool DeadlineStream::Handshake() {
    const bool done = RunTls([this] { return SSL_accept(tls_); }, deadline_) > 0;
    if (!done) NoteExpiry();
    return done;
}

bool DeadlineStream::Wait(short events, TimePoint until) const {
    for (;;) {
        if (stopping_) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) return false;
        // The cast rounds down, so the extra millisecond keeps poll from spinning: with 0.4 ms
        // left it sleeps 1 ms instead of 0.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - now) + std::chrono::milliseconds(1);
        // The server's wake-up is waited on too, so a stop ends the wait at once; without one,
        // the wait looks at the stop now and then.
        if (wake_ < 0) left = std::min(left, kStopCheck);
        pollfd fds[2] = {{sock_, events, 0}, {wake_, POLLIN, 0}};
        const int ready =
            poll(fds, wake_ >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
        // Errors and hang-ups count as ready too, and the caller's next socket call reports them.
        // When only wake_ fired, the loop goes round and finds stopping_ set.
        if (ready > 0 && fds[0].revents != 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

bool DeadlineStream::is_readable() const {
    // Bytes already decrypted inside the session do not show in poll, which could wait for data
    // that is here.
    if (tls_ && SSL_pending(tls_) > 0) return true;
    return begin_ < end_ || Wait(POLLIN, deadline_);
}

bool DeadlineStream::is_writable() const {
    return Wait(POLLOUT, std::chrono::steady_clock::now() + writeTimeout_);
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (tls_) {
        const int want = static_cast<int>(std::min<size_t>(size, INT_MAX));
        const int got = RunTls([&] { return SSL_read(tls_, ptr, want); }, deadline_);
        if (got < 0) NoteExpiry();
        return got;
    }
    if (begin_ == end_) {
        // What has arrived is taken at once; only an empty socket is waited on, so a request
        // that came whole costs no wait.
        ssize_t got;
        for (;;) {
            // Looked at before every recv, so a client whose bytes keep coming is still cut off at
            // the deadline.
            if (stopping_ || std::chrono::steady_clock::now() >= deadline_) {
                expired_ = !stopping_;
                return -1;
            }
            got = recv(sock_, buffer_, sizeof(buffer_), MSG_DONTWAIT);
            if (got >= 0) break;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            if (!Wait(POLLIN, deadline_)) {
                expired_ = !stopping_ && std::chrono::steady_clock::now() >= deadline_;
                return -1;
            }
        }
        if (got == 0) return 0;
        begin_ = 0;
        end_ = static_cast<size_t>(got);
    }
    // With 4096 bytes buffered and a size of 1000, this call returns 1000 and later ones take the
    // other 3096 before the socket is read again.
    const size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    size_t done = 0;
    if (tls_) {
        const auto until = std::chrono::steady_clock::now() + writeTimeout_;
        while (done < size) {
            const int want = static_cast<int>(std::min<size_t>(size - done, INT_MAX));
            // RunTls repeats the call with the same pointer and length, as OpenSSL requires of a
            // write it asked to retry.
            const int sent = RunTls([&] { return SSL_write(tls_, ptr + done, want); }, until);
            if (sent <= 0) return -1;
            done += static_cast<size_t>(sent);
        }
        return static_cast<ssize_t>(done);
    }
    while (done < size) {
        // Sent at once while the socket takes it; waited on only when it is full.
        const ssize_t sent = send(sock_, ptr + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            done += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        // Each stall gets a fresh writeTimeout_, whereas the TLS branch has one limit for the
        // whole call.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && is_writable()) continue;
        return -1;
    }
    return static_cast<ssize_t>(done);
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

// The port is left out, so connections from one address share one count in PeerGate.
std::string DeadlineStream::PeerAddress(socket_t sock) {
    std::string ip;
    int port = 0;
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
    return ip;
}

}  // namespace server
