# Warnings are errors in our own code; third-party headers come in as system headers.
add_library(frontveil_warnings INTERFACE)
target_compile_options(frontveil_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wno-unused-parameter -Wno-missing-field-initializers -Wno-gnu-zero-variadic-macro-arguments
    $<$<CXX_COMPILER_ID:Clang>:-Wno-c++20-designator>)

# A precompiled header keeps rebuilds after touching one file short.
function(frontveil_pch target)
    target_precompile_headers(${target} PRIVATE
        <vector> <string> <string_view> <memory> <functional> <unordered_map> <map> <optional>
        <algorithm> <cmath> <cstdint> <coroutine> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h>)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
endfunction()
