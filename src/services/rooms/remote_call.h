#pragma once
// Remote-call handlers with typed parameters. A handler is registered by name with the types it
// takes; a call whose arguments do not have exactly that shape is refused (the caller logs it), so
// a handler never sees a wrong type. Parameters may be bool, int, float, std::string, Vec3, Quat,
// PlayerId, arrays of int, float or text, or a raw Value.
#include "net/value.h"

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace fv::rooms {

/// What the server stamped on a call: who sent it and whether it was the master when it did.
struct CallInfo {
    int sender = 0;
    bool senderWasMaster = false;
    uint32_t view = 0;
};

class CallTable {
public:
    using Runner = std::function<bool(const net::Array& args, const CallInfo& info)>;

    template <typename... A>
    void On(std::string name, std::type_identity_t<std::function<void(const CallInfo&, A...)>> handler) {
        handlers_[std::move(name)] = [h = std::move(handler)](const net::Array& args, const CallInfo& info) {
            if (args.size() != sizeof...(A)) return false;
            std::tuple<std::decay_t<A>...> values;
            if (!Convert(args, values, std::index_sequence_for<A...>{})) return false;
            std::apply([&](auto&... v) { h(info, v...); }, values);
            return true;
        };
    }
    template <typename... A>
    void OnPlain(std::string name, std::type_identity_t<std::function<void(A...)>> handler) {
        On<A...>(std::move(name), std::function<void(const CallInfo&, A...)>(
                                      [h = std::move(handler)](const CallInfo&, A... a) { h(a...); }));
    }

    bool Has(const std::string& name) const { return handlers_.count(name) != 0; }

    enum class Outcome { Ran, UnknownName, WrongShape };
    Outcome Run(const std::string& name, const net::Array& args, const CallInfo& info) const {
        auto it = handlers_.find(name);
        if (it == handlers_.end()) return Outcome::UnknownName;
        // The handler gets its own copy, so it may call again, re-entrantly, or change what it got.
        return it->second(args, info) ? Outcome::Ran : Outcome::WrongShape;
    }

private:
    template <typename Tuple, size_t... I>
    static bool Convert(const net::Array& args, Tuple& out, std::index_sequence<I...>) {
        return (net::As(args[I], std::get<I>(out)) && ...);
    }

    std::unordered_map<std::string, Runner> handlers_;
};

/// Packs call arguments: each becomes a Value (a std::vector becomes an array).
template <typename... A>
net::Array Args(A&&... args) {
    net::Array out;
    out.reserve(sizeof...(A));
    (out.emplace_back(std::forward<A>(args)), ...);
    return out;
}

}  // namespace fv::rooms
