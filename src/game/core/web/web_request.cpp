/*
 * Sends one form post and keeps its outcome in a State that the object and the waiting condition
 * share. The reply callback fills it in; with no client running, the constructor marks it done
 * with an error, so a waiter never hangs.
 */
#include "game/core/web/web_request.h"

#include "services/http/http_client.h"

namespace fv {

struct WebRequest::State {
    bool done = false;
    HttpReply reply;
    HttpClient::RequestId id = 0;
    std::string error;
};

WebRequest::WebRequest(const std::string& url, const Fields& fields, bool carriesSecret)
    : state_(std::make_shared<State>()) {
    if (!HttpClient::Exists()) {
        state_->done = true;
        state_->error = "no HTTP client is running";
        return;
    }
    // The callback holds the state weakly, so a reply that comes after its owners are gone is
    // dropped.
    std::weak_ptr<State> weak = state_;
    state_->id = HttpClient::Current().PostForm(
        url, fields,
        [weak](const HttpReply& reply) {
            if (auto state = weak.lock()) {
                state->reply = reply;
                state->done = true;
                if (!reply.ok()) {
                    state->error = reply.error.empty() ? "HTTP status " + std::to_string(reply.status) : reply.error;
                } else if (reply.body.empty()) {
                    state->error = "empty reply";
                }
            }
        },
        carriesSecret);
}

WebRequest::~WebRequest() {
    // Only a post still under way is cancelled; an id of 0 means there is none to cancel.
    if (!state_->done && state_->id && HttpClient::Exists()) HttpClient::Current().Cancel(state_->id);
}

Until WebRequest::Sent() const {
    std::shared_ptr<State> state = state_;
    return Until{[state] { return state->done; }};
}

bool WebRequest::done() const {
    return state_->done;
}
bool WebRequest::ok() const {
    return state_->done && state_->error.empty();
}
const std::string& WebRequest::text() const {
    return state_->reply.body;
}
const std::string& WebRequest::error() const {
    return state_->error;
}

}  // namespace fv
