#pragma once
// The account calls of the wire format (services/accounts/account_wire.h), free of sockets: a
// request body in, a status and a JSON body out. The HTTP server and the tests both call this.
#include "server/accounts/account_store.h"

#include <string>
#include <string_view>

namespace fv::accounts {

struct ServiceReply {
    int status = 200;
    std::string body;
};

/// Handles one POST to `path`. Never throws: a malformed request is refused with InvalidParams and
/// an internal failure answers InternalServerError, logged without the request's content.
ServiceReply HandleAccountCall(AccountStore& store, std::string_view path, std::string_view body,
                               const std::string& client);

/// "2026-12-29T08:11:54Z" for a time in milliseconds since 1970 UTC.
std::string UtcTimeText(int64_t ms);

}  // namespace fv::accounts
