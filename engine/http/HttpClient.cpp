/*
 * Runs HTTP transfers on one libcurl multi handle without blocking. Start sets up a transfer and
 * enters it in active_; Poll then drives the transfers, moves ended or expired ones to finishing_
 * and, last of all, runs their handlers. The caller owns each request while both maps hold plain
 * pointers, so a request must leave the maps before it is destroyed. Results are stored in the
 * request before its handler sees it, and transfers make progress only while Poll keeps being
 * called.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

std::unique_ptr<HttpClient>& Slot() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// How a finished transfer reads to the game.
HttpResult Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpResult::Success;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_OUT_OF_MEMORY:
            return HttpResult::DataProcessingError;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
            return HttpResult::ProtocolError;
        // Failed name lookups, refused connections and certificate errors all end up here, as do
        // the codes in IsDroppedConnection.
        default:
            return HttpResult::ConnectionError;
    }
}

// The peer went away without an answer: usually a stale pooled connection, worth one re-send.
bool IsDroppedConnection(CURLcode code) {
    return code == CURLE_GOT_NOTHING || code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    // unsigned char keeps the table index below in range for bytes of 0x80 and up. Each byte is
    // encoded by itself, so a two-byte UTF-8 letter becomes two escapes, such as %C3%A9.
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
}

}  // namespace

HttpClient& HttpClient::Instance() {
    std::unique_ptr<HttpClient>& slot = Slot();
    if (!slot) slot = std::make_unique<HttpClient>();
    return *slot;
}

void HttpClient::ResetForTests() {
    Slot() = std::make_unique<HttpClient>();
}

HttpClient::HttpClient() {
    // A static, so libcurl is initialised once per process however many clients ResetForTests
    // makes.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::Error("HTTP: libcurl failed to initialise; every request will fail");
    multi_ = curl_multi_init();
}

// Both loops take the first entry until the map is empty, so Abort and Detach must each remove
// their request from it or the loop would not end. The multi handle goes last, when no transfer is
// attached to it.
HttpClient::~HttpClient() {
    // Requests may outlive the client; they end as aborted and stop referring to it.
    while (!active_.empty()) active_.begin()->second->Abort();
    while (!finishing_.empty()) Detach(*finishing_.begin()->second);
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

bool HttpClient::CloseIdleConnections() {
    // Ended requests still waiting for their handler count as busy too, so a handler can succeed
    // with this call only when no other request is left in either map.
    if (!active_.empty() || !finishing_.empty() || polling_) return false;
    // The connection cache belongs to the multi handle: a new one starts with none.
    if (multi_) curl_multi_cleanup(Multi(multi_));
    multi_ = curl_multi_init();
    return true;
}

std::string HttpClient::EncodeForm(const HttpForm& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // The field "a b" with value "1&2" becomes a%20b=1%262, so a bare & or = in the body is
        // always a separator.
        if (!body.empty()) body.push_back('&');
        AppendEncoded(body, name);
        body.push_back('=');
        AppendEncoded(body, value);
    }
    return body;
}

std::unique_ptr<HttpRequest> HttpClient::Get(std::string_view url, double timeoutSeconds) {
    return Start(url, HttpMethod::Get, nullptr, timeoutSeconds);
}

std::unique_ptr<HttpRequest> HttpClient::PostForm(std::string_view url, const HttpForm& fields,
                                                  double timeoutSeconds) {
    std::string body = EncodeForm(fields);
    return Start(url, HttpMethod::Post, &body, timeoutSeconds);
}

std::unique_ptr<HttpRequest> HttpClient::Start(std::string_view url, HttpMethod method,
                                               const std::string* body, double timeoutSeconds) {
    // An absolute time: started at 10 s with a 30 s time-out, the request expires in the first
    // Poll at or after 40 s.
    double deadline = Clock::Main().UnscaledTime() + timeoutSeconds;
    std::unique_ptr<HttpRequest> request(
        new HttpRequest(this, nextId_++, std::string(url), method, deadline));
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        // The request is returned already finished, not as null. It is in neither map, so Poll
        // will not touch it.
        request->client_ = nullptr;
        request->Finish(HttpResult::ConnectionError, "HTTP client unavailable", "curl_easy_init failed");
        Log::Error("HTTP: no transfer could be created for " + request->url_ + "; the request fails at once");
        return request;
    }
    request->easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    // Poll gets from a finished easy handle back to its request through this pointer. It stays
    // valid when the unique_ptr is moved, since the request itself does not move.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The limit is set for redirects as well, so a server cannot send the client on to another
    // scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer with CURLE_TOO_MANY_REDIRECTS, which Classify reports as
    // ProtocolError.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // No "Expect: 100-continue" round trip before larger form bodies.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    // libcurl does not copy the list, so the request must hold it for as long as the transfer
    // lives.
    request->headers_ = headers;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (method == HttpMethod::Post) {
        // The size comes first because COPYPOSTFIELDS copies that many bytes at once. The copy is
        // needed: body is a local of PostForm and is gone before the first Poll.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->c_str());
    }
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        request->client_ = nullptr;
        request->ReleaseTransfer();
        request->Finish(HttpResult::ConnectionError, "HTTP client unavailable",
                        "curl_multi_add_handle failed");
        Log::Error("HTTP: " + request->url_ + " could not be queued; the request fails at once");
        return request;
    }
    active_[request->id_] = request.get();
    return request;
}

// Cuts the tie in both directions without finishing the request or running its handler. Erasing
// from a map that lacks the id does nothing, so it works for either state.
void HttpClient::Detach(HttpRequest& request) {
    active_.erase(request.id_);
    finishing_.erase(request.id_);
    if (request.easy_ && multi_) curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(request.easy_));
    request.client_ = nullptr;
}

void HttpClient::MoveToFinishing(HttpRequest& request) {
    active_.erase(request.id_);
    // The easy handle has to leave the multi handle before it is released. client_ stays set, as
    // the client still lists the request in finishing_.
    if (request.easy_ && multi_) curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(request.easy_));
    request.ReleaseTransfer();
    finishing_[request.id_] = &request;
}

void HttpClient::Complete(HttpRequest& request, int code) {
    CURLcode result = static_cast<CURLcode>(code);
    CURL* easy = static_cast<CURL*>(request.easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.status_ = status;
    // Status and error text are read before MoveToFinishing, which releases the transfer they come
    // from.
    std::string detail = request.errorBuffer_[0] ? request.errorBuffer_ : curl_easy_strerror(result);
    MoveToFinishing(request);
    HttpResult kind = Classify(result);
    // To libcurl a 404 is a completed transfer with CURLE_OK; here it becomes a ProtocolError with
    // the message "HTTP 404".
    if (kind == HttpResult::Success && status >= 400) {
        request.Finish(HttpResult::ProtocolError, "HTTP " + std::to_string(status),
                       "HTTP status " + std::to_string(status));
    } else if (kind == HttpResult::Success) {
        request.Finish(HttpResult::Success, {}, {});
    } else if (request.tooLarge_) {
        request.Finish(HttpResult::DataProcessingError, "Response too large", detail);
    } else if (IsDroppedConnection(result)) {
        // The kind is ConnectionError as for other network failures; just the message differs, and
        // libcurl's own text goes into the detail.
        request.Finish(kind, "Unknown Error", detail);
    } else {
        request.Finish(kind, detail, detail);
    }
}

void HttpClient::Poll() {
    // polling_ is raised only while libcurl and the maps are being worked on. It is lowered before
    // the handlers run, so a handler may itself call Poll.
    if (polling_ || !multi_) return;
    polling_ = true;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    std::vector<uint64_t> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* request = reinterpret_cast<HttpRequest*>(owner);
        if (!request || active_.find(request->id_) == active_.end()) continue;
        // The result is passed by value because message is no longer valid once Complete has
        // removed the handle from the multi handle.
        Complete(*request, message->data.result);
        finished.push_back(request->id_);
    }
    double now = Clock::Main().UnscaledTime();
    // Gathered first, since MoveToFinishing erases from active_ and would break the loop over it.
    // Completed transfers have already left active_, so an answer collected in this Poll counts
    // even past its deadline.
    std::vector<HttpRequest*> expired;
    for (auto& [id, request] : active_) {
        if (now >= request->deadline_) expired.push_back(request);
    }
    for (HttpRequest* request : expired) {
        MoveToFinishing(*request);
        request->Finish(HttpResult::ConnectionError, "Request timeout", "no answer before the deadline");
        finished.push_back(request->id_);
    }
    polling_ = false;
    // A handler may destroy its own or any other request; a destroyed one leaves finishing_,
    // so it is looked up again before each handler runs.
    for (uint64_t id : finished) {
        auto found = finishing_.find(id);
        if (found == finishing_.end()) continue;
        HttpRequest* request = found->second;
        // The request leaves the map and loses its client before the handler runs, so the handler
        // may destroy it; it must not be used here after that call.
        finishing_.erase(found);
        request->client_ = nullptr;
        // Moved to a local because destroying the request would otherwise destroy the handler
        // while it runs.
        HttpRequest::FinishedHandler handler = std::move(request->onFinished_);
        request->onFinished_ = nullptr;
        if (handler) handler(*request);
    }
}

}  // namespace engine
