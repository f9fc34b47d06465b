# Every outside library becomes one imported target named dep::<name>. Each is linked by the one
# folder that wraps it, privately, so none leaks into a public header.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(frontveil_pkg name module)
    pkg_check_modules(${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    add_library(dep::${name} ALIAS PkgConfig::${name})
endfunction()

frontveil_pkg(sdl2 sdl2)
frontveil_pkg(gles glesv2)
frontveil_pkg(egl egl)
frontveil_pkg(bullet bullet)
frontveil_pkg(openal openal)
frontveil_pkg(freetype freetype2)
frontveil_pkg(utf8proc libutf8proc)
frontveil_pkg(sodium libsodium)
frontveil_pkg(secret libsecret-1)
frontveil_pkg(enet libenet)
frontveil_pkg(curl libcurl)
frontveil_pkg(sqlite sqlite3)
frontveil_pkg(fmt fmt)
frontveil_pkg(spdlog spdlog)
frontveil_pkg(glm glm)
frontveil_pkg(json nlohmann_json)
frontveil_pkg(pugixml pugixml)

# Recast and Detour ship no package file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(dep_recast INTERFACE)
target_include_directories(dep_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(dep_recast INTERFACE ${RECAST_LIB} ${DETOUR_LIB} ${DETOUR_CROWD_LIB})
add_library(dep::recast ALIAS dep_recast)

# Dear ImGui comes as a static library with headers under imgui/.
# Debian builds it against the system's stb, which it needs at link time.
find_library(IMGUI_LIB imgui REQUIRED)
find_library(STB_LIB stb REQUIRED)
add_library(dep_imgui INTERFACE)
target_include_directories(dep_imgui SYSTEM INTERFACE /usr/include/imgui)
target_link_libraries(dep_imgui INTERFACE ${IMGUI_LIB} ${STB_LIB} dep::freetype)
add_library(dep::imgui ALIAS dep_imgui)

find_library(SQLITECPP_LIB SQLiteCpp REQUIRED)
add_library(dep_sqlitecpp INTERFACE)
target_link_libraries(dep_sqlitecpp INTERFACE ${SQLITECPP_LIB} dep::sqlite)
add_library(dep::sqlitecpp ALIAS dep_sqlitecpp)

# Debian builds the HTTP server library as a shared library: its feature macros must match the
# build's, so they come from its package file.
frontveil_pkg(httplib cpp-httplib)

add_library(dep_stb INTERFACE)
target_include_directories(dep_stb SYSTEM INTERFACE /usr/include/stb)
add_library(dep::stb ALIAS dep_stb)

add_library(dep_cli11 INTERFACE)
add_library(dep::cli11 ALIAS dep_cli11)

if(FRONTVEIL_TESTS)
    find_package(GTest REQUIRED)
endif()
