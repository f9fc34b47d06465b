#pragma once
// A table of shared things by name, for the libraries that load content once and hand it out:
// lookups by any string view, names in sorted order, and a refusal that says what was missing.
#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

template <typename T>
class NamedTable {
public:
    using Ptr = std::shared_ptr<T>;

    /// `what` names the kind in refusals: "no <what> \"name\"".
    explicit NamedTable(std::string_view what) : what_(what) {}

    Ptr Find(std::string_view name) const {
        auto it = items_.find(name);
        return it == items_.end() ? nullptr : it->second;
    }
    /// Throws std::out_of_range when unknown.
    Ptr Get(std::string_view name) const {
        if (Ptr found = Find(name)) return found;
        throw std::out_of_range(fmt::format("no {} \"{}\"", what_, name));
    }
    bool Has(std::string_view name) const { return items_.find(name) != items_.end(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        names.reserve(items_.size());
        for (const auto& [name, item] : items_) names.push_back(name);
        return names;
    }
    /// Adds, replacing one of the same name.
    void Put(const std::string& name, Ptr item) { items_[name] = std::move(item); }
    void Clear() { items_.clear(); }
    size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::string what_;
    std::map<std::string, Ptr, std::less<>> items_;
};

}  // namespace fv
