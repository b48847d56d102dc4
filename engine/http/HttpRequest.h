#pragma once
// HttpRequest is one GET or form POST made by HttpClient. The caller owns it; destroying it
// (or Abort) ends the transfer at once, and nothing fires for it afterwards. While it is in
// flight HttpClient::Poll moves it along on the main thread; when it ends, the finished
// handler runs once from Poll with the result kind, error text, HTTP status and body.
// Use: auto request = HttpClient::Instance().Get(url);
//      request->SetOnFinished([](HttpRequest& r) { if (r.Result() == HttpResult::Success) ... });

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class HttpClient;

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
enum class HttpMethod { Get, Post };

[[nodiscard]] const char* HttpResultName(HttpResult result);

class HttpRequest {
  public:
    using FinishedHandler = std::function<void(HttpRequest&)>;

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Runs once when the request ends by answer, error or time-out (never after Abort). The
    // handler may destroy the request.
    void SetOnFinished(FinishedHandler handler) { onFinished_ = std::move(handler); }

    // Stops the transfer; the request ends as a ConnectionError "Request aborted", silently.
    void Abort();

    [[nodiscard]] bool IsDone() const { return result_ != HttpResult::InProgress; }
    [[nodiscard]] bool IsAborted() const { return aborted_; }
    [[nodiscard]] HttpResult Result() const { return result_; }
    // Empty on success. "Unknown Error" when the peer dropped the connection without an
    // answer (the case worth one silent re-send); otherwise the client library's text.
    [[nodiscard]] const std::string& Error() const { return error_; }
    // The client library's own description of a failure, for logs.
    [[nodiscard]] const std::string& Detail() const { return detail_; }
    // The HTTP status of the answer, 0 when none arrived.
    [[nodiscard]] long StatusCode() const { return status_; }
    [[nodiscard]] const std::string& ResponseText() const { return response_; }
    [[nodiscard]] const std::string& Url() const { return url_; }
    [[nodiscard]] HttpMethod Method() const { return method_; }

  private:
    friend class HttpClient;
    HttpRequest(HttpClient* client, uint64_t id, std::string url, HttpMethod method, double deadline);

    void Finish(HttpResult result, std::string error, std::string detail);
    void ReleaseTransfer();
    static size_t OnBody(char* data, size_t size, size_t count, void* self);

    HttpClient* client_;  // not owned; null once the request is no longer in flight
    uint64_t id_;
    std::string url_;
    HttpMethod method_;
    double deadline_;  // engine unscaled seconds
    void* easy_ = nullptr;
    void* headers_ = nullptr;
    char errorBuffer_[256] = {};
    HttpResult result_ = HttpResult::InProgress;
    std::string error_;
    std::string detail_;
    long status_ = 0;
    std::string response_;
    bool aborted_ = false;
    bool tooLarge_ = false;
    FinishedHandler onFinished_;
};

}  // namespace engine
