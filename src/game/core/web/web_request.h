#pragma once
// One form post for a routine to wait on:
//
//   WebRequest request(url, {{"action", "CheckGift"}, ...});
//   co_await request.Sent();
//   if (request.ok()) use(request.text());
//
// The request is forgotten when the object goes, so a routine that is stopped leaves nothing behind.
#include "engine/scene/routine.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fv {

class WebRequest {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// Posts at once; `carriesSecret` keeps credentials off anything but https and loopback.
    WebRequest(const std::string& url, const Fields& fields, bool carriesSecret = true);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    Until Sent() const;
    bool done() const;
    /// A reply with a 2xx status and a body that is not empty.
    bool ok() const;
    const std::string& text() const;
    const std::string& error() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace fv
