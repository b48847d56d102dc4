#include "server/http/GuardedServer.h"

#include <fcntl.h>
#include <openssl/ssl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

#include "server/http/DeadlineStream.h"
#include "server/util/Logger.h"

namespace server {

namespace {

constexpr std::chrono::milliseconds kWriteTimeout{5'000};
// A client that keeps its connection makes way for the others now and then.
constexpr int kRequestsPerConnection = 100;
constexpr std::string_view kBusy =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

void Close(socket_t sock) {
    shutdown(sock, SHUT_RDWR);
    close(sock);
}

}  // namespace

GuardedServer::GuardedServer(Logger& log, ConnectionLimits limits, const std::string& tlsCert,
                             const std::string& tlsKey)
    : log_(log), limits_(limits), gate_(limits.perPeer), tls_(!tlsCert.empty() || !tlsKey.empty()) {
    const auto workers = static_cast<std::size_t>(limits_.workers);
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) log_.Warning("no stop wake-up: a stop waits for idle connections to time out");
    if (!tls_) return;
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context && SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) == 1 &&
        SSL_CTX_use_certificate_chain_file(context, tlsCert.c_str()) == 1 &&
        SSL_CTX_use_PrivateKey_file(context, tlsKey.c_str(), SSL_FILETYPE_PEM) == 1 &&
        SSL_CTX_check_private_key(context) == 1) {
        SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
        tlsContext_ = context;
    } else {
        SSL_CTX_free(context);
    }
}

GuardedServer::~GuardedServer() {
    if (wake_ >= 0) close(wake_);
    SSL_CTX_free(tlsContext_);
}

bool GuardedServer::is_valid() const {
    return !tls_ || tlsContext_ != nullptr;
}

void GuardedServer::BeginStopping() {
    stopping_ = true;
    if (wake_ >= 0) (void)eventfd_write(wake_, 1);
}

void GuardedServer::WidenBacklog() {
    // Listening again on a listening socket only changes its backlog.
    if (svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, SOMAXCONN) != 0)
        log_.Warning("the connection backlog stays at the library's five");
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    const std::string peer = DeadlineStream::PeerAddress(sock);
    if (!gate_.Enter(peer)) {
        // Said without waiting: a peer that holds its share gets no worker's time. A TLS peer
        // could not read it before a handshake, so it is only closed.
        if (!tls_) (void)send(sock, kBusy.data(), kBusy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        Close(sock);
        // A flood is told of at 1, 2, 4, 8 ... refusals, not a line each.
        const long refused = ++refused_;
        if ((refused & (refused - 1)) == 0)
            log_.Warning("refused a connection from " + peer + ": it already holds " +
                         std::to_string(limits_.perPeer) + " (" + std::to_string(refused) +
                         " refused so far)");
        return false;
    }
    SSL* tls = nullptr;
    if (tls_) {
        // TLS waits on the socket itself, so its calls must not block.
        tls = SSL_new(tlsContext_);
        const int flags = fcntl(sock, F_GETFL);
        if (!tls || flags < 0 || fcntl(sock, F_SETFL, flags | O_NONBLOCK) != 0 ||
            SSL_set_fd(tls, sock) != 1) {
            SSL_free(tls);
            gate_.Leave(peer);
            Close(sock);
            return false;
        }
    }
    DeadlineStream stream(sock, tls, std::chrono::steady_clock::now() + limits_.requestDeadline,
                          kWriteTimeout, stopping_, wake_);
    bool served = false;
    const bool secured = !tls || stream.Handshake();
    for (int n = 1; secured && n <= kRequestsPerConnection; ++n) {
        // A kept-alive connection waits for its next request no longer than a request may take,
        // so an idle one holds its worker no longer than a slow one.
        if (n > 1) {
            stream.Renew(std::chrono::steady_clock::now() + limits_.requestDeadline);
            if (!stream.is_readable()) break;
        }
        bool closed = false;
        served = process_request(stream, n == kRequestsPerConnection, closed, nullptr);
        if (!served || closed) break;
    }
    if (stream.Expired())
        log_.Warning("dropped a request from " + peer + " that did not arrive whole within " +
                     std::to_string(limits_.requestDeadline.count()) + " ms");
    if (tls) {
        if (secured) (void)SSL_shutdown(tls);  // one close notice, not waited on
        SSL_free(tls);
    }
    gate_.Leave(peer);
    Close(sock);
    return served;
}

}  // namespace server
