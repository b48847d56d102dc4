#pragma once
// HttpClient is the engine's HTTP and HTTPS client: libcurl's multi interface, moved along by
// Poll() once per frame on the main thread, so nothing ever blocks on the network. It makes
// plain GETs and URL-encoded form POSTs; certificates are always verified; only http and
// https addresses are followed. Each request has a time-out on the engine's unscaled clock.
// Use: auto r = HttpClient::Instance().PostForm(url, {{"name", "value"}}); ... Poll() each frame.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/http/HttpRequest.h"

namespace engine {

using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
  public:
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    // Bodies past this size fail as DataProcessingError rather than exhaust memory.
    static constexpr size_t kMaxResponseBytes = 64u << 20;

    static HttpClient& Instance();
    // Aborts every request in flight and starts a fresh client.
    static void ResetForTests();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    [[nodiscard]] std::unique_ptr<HttpRequest> Get(std::string_view url,
                                                   double timeoutSeconds = kDefaultTimeoutSeconds);
    // Posts `fields` in order as an application/x-www-form-urlencoded body.
    [[nodiscard]] std::unique_ptr<HttpRequest> PostForm(std::string_view url, const HttpForm& fields,
                                                        double timeoutSeconds = kDefaultTimeoutSeconds);

    // Moves every transfer along, applies time-outs and runs the finished handlers.
    void Poll();

    [[nodiscard]] size_t ActiveCount() const { return active_.size(); }

    // Closes the connections kept open for later requests, so a server stopping next need not
    // wait for them. Only while no request is in flight (their connections stay); false then.
    bool CloseIdleConnections();

    // name=value&... with every byte but A-Z a-z 0-9 - . _ ~ percent-encoded.
    [[nodiscard]] static std::string EncodeForm(const HttpForm& fields);

  private:
    friend class HttpRequest;
    std::unique_ptr<HttpRequest> Start(std::string_view url, HttpMethod method, const std::string* body,
                                       double timeoutSeconds);
    void Detach(HttpRequest& request);
    void Complete(HttpRequest& request, int code);
    void MoveToFinishing(HttpRequest& request);

    void* multi_ = nullptr;
    uint64_t nextId_ = 1;
    std::map<uint64_t, HttpRequest*> active_;     // not owned; ordered so handlers run in start order
    std::map<uint64_t, HttpRequest*> finishing_;  // ended this Poll, handler not yet run
    bool polling_ = false;
};

}  // namespace engine
