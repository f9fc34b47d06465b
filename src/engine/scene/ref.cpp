/*
 * Turns compiler type names into readable ones for messages such as MissingReference, caching each
 * result so the returned pointer stays valid.
 */
#include "engine/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>

namespace fv {

const char* DemangledName(const char* mangled) {
    static std::unordered_map<const char*, std::string> cache;
    auto found = cache.find(mangled);
    if (found != cache.end()) return found->second.c_str();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails.
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    if (name.rfind("fv::", 0) == 0) name = name.substr(4);
    return cache.emplace(mangled, std::move(name)).first->second.c_str();
}

}  // namespace fv
