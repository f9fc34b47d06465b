// PNG decoding for pictures and flags; stb_image (the system's build of it) stays inside this file.
#include "engine/base/log.h"
#include "engine/ui/draw_list.h"

#include <stb_image.h>

#include <memory>
#include <string>

namespace fv::ui {

std::shared_ptr<const Image> DecodePng(const std::string& path) {
    auto image = std::make_shared<Image>();
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!pixels) {
        log::Warn("[ui] {}: not a readable PNG ({})", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        image->width = image->height = 2;
        image->rgba = {255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255};
        return image;
    }
    image->width = w;
    image->height = h;
    image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace fv::ui
