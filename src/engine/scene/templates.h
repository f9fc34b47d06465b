#pragma once
// Named templates: a template is a function that furnishes a fresh root object with its children
// and components. Object::Instantiate builds one with waking suspended, so every field is set
// before the copy's first Awake.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

class Object;

class Templates {
public:
    using Build = std::function<void(Object& root)>;

    static void Register(std::string name, Build build);
    static bool Has(std::string_view name);
    static const Build& Get(std::string_view name);  // throws for an unknown name
    static std::vector<std::string> Names();
};

}  // namespace fv
