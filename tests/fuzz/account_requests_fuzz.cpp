// Feeds the account service arbitrary requests. The first byte picks the call; the rest is the
// body, in which "TOKEN" stands for a valid session token so the signed-in paths are reached too.
#include "server/accounts/account_service.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

fv::accounts::AccountStore* g_store = nullptr;
std::string g_token;

constexpr const char* kPaths[] = {
    fv::accounts::path::kRegister,    fv::accounts::path::kLogin,
    fv::accounts::path::kLoginSocial, fv::accounts::path::kAccountInfo,
    fv::accounts::path::kDisplayName, fv::accounts::path::kDataGet,
    fv::accounts::path::kDataSet,     "/accounts/unknown",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fv::accounts::AccountStoreOptions options;
    options.path = ":memory:";
    options.cheapPasswordHashes = true;
    options.log = [](std::string_view) {};
    g_store = new fv::accounts::AccountStore(options);
    g_token = g_store->Register("fuzz_user", "fuzz password").value.token;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* path = kPaths[data[0] % (sizeof kPaths / sizeof kPaths[0])];
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t at = body.find("TOKEN"); at != std::string::npos; at = body.find("TOKEN", at + g_token.size())) {
        body.replace(at, 5, g_token);
    }
    auto reply = fv::accounts::HandleAccountCall(*g_store, path, body, "127.0.0.1");
    if (reply.body.empty() || reply.body.front() != '{') __builtin_trap();  // every reply is a JSON object
    return 0;
}
