/*
 * Keeps the template functions in one name-ordered map that registration fills and lookups read.
 */
#include "engine/scene/templates.h"

#include <map>
#include <stdexcept>

namespace fv {
namespace {
// Built on first use, so Register works even during static initialisation. std::less<> lets find
// take a string_view without making a string.
std::map<std::string, Templates::Build, std::less<>>& Registry() {
    static std::map<std::string, Templates::Build, std::less<>> registry;
    return registry;
}
}  // namespace

// Registering a name again replaces its function.
void Templates::Register(std::string name, Build build) {
    Registry()[std::move(name)] = std::move(build);
}

bool Templates::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

const Templates::Build& Templates::Get(std::string_view name) {
    auto found = Registry().find(name);
    if (found == Registry().end()) throw std::out_of_range("no template named \"" + std::string(name) + "\"");
    return found->second;
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (auto& [name, build] : Registry()) names.push_back(name);
    return names;
}

}  // namespace fv
