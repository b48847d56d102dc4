/*
 * Carries one HTTP transfer from creation to its end and frees the libcurl objects it used. OnBody
 * gathers the answer while the transfer runs, Finish stores the outcome, and the destructor and
 * Abort both drop the handler, leave the client and then release the transfer.
 */
#include "engine/http/HttpRequest.h"

#include <curl/curl.h>

#include "engine/http/HttpClient.h"

namespace engine {

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

HttpRequest::HttpRequest(HttpClient* client, uint64_t id, std::string url, HttpMethod method, double deadline)
    : client_(client), id_(id), url_(std::move(url)), method_(method), deadline_(deadline) {}

HttpRequest::~HttpRequest() {
    onFinished_ = nullptr;
    if (client_) client_->Detach(*this);
    ReleaseTransfer();
}

// A request that is done but still has its client keeps its result; only its pending handler is
// dropped. One still in progress is finished here as a ConnectionError.
void HttpRequest::Abort() {
    if (IsDone() && !client_) return;  // finished and its handler already ran
    onFinished_ = nullptr;
    if (client_) client_->Detach(*this);
    ReleaseTransfer();
    if (!IsDone()) {
        aborted_ = true;
        Finish(HttpResult::ConnectionError, "Request aborted", "aborted by the caller");
    }
}

// Only records the outcome; it does not call the handler.
void HttpRequest::Finish(HttpResult result, std::string error, std::string detail) {
    result_ = result;
    error_ = std::move(error);
    detail_ = std::move(detail);
}

// The easy handle goes before the header list because libcurl does not copy that list. Nulling
// both pointers makes a second call do nothing.
void HttpRequest::ReleaseTransfer() {
    if (easy_) {
        curl_easy_cleanup(static_cast<CURL*>(easy_));
        easy_ = nullptr;
    }
    if (headers_) {
        curl_slist_free_all(static_cast<curl_slist*>(headers_));
        headers_ = nullptr;
    }
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    size_t bytes = size * count;
    if (request->response_.size() + bytes > HttpClient::kMaxResponseBytes) {
        request->tooLarge_ = true;
        return 0;  // makes the transfer fail with a write error
    }
    request->response_.append(data, bytes);
    return bytes;
}

}  // namespace engine
