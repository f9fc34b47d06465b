// PNG decoding for pictures and flags, at the size they are shown; stb_image (the system's build of
// it) stays inside this file.
#include "engine/base/log.h"
#include "engine/ui/draw_list.h"

#include <stb_image.h>

#include <algorithm>
#include <memory>
#include <string>

namespace fv::ui {

int PictureWidth(const std::string& path) {
    int w = 0, h = 0, n = 0;
    return stbi_info(path.c_str(), &w, &h, &n) ? w : 0;
}

int Halvings(int width, int fitWidth) {
    int n = 0;
    while (fitWidth > 0 && (width >> (n + 1)) >= fitWidth) ++n;
    return n;
}

std::shared_ptr<const Image> DecodePng(const std::string& path, int fitWidth) {
    auto image = std::make_shared<Image>();
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!pixels) {
        log::Warn("[ui] {}: not a readable PNG ({})", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        image->width = image->height = 2;
        image->rgba = {255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255};
        return image;
    }
    // Each texel of the smaller picture is the average of the `step` x `step` it stands for.
    const int step = 1 << Halvings(w, fitWidth);
    image->width = std::max(1, w / step);
    image->height = std::max(1, h / step);
    image->rgba.resize(static_cast<size_t>(image->width) * image->height * 4);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0, count = 0;
                for (int dy = 0; dy < step && y * step + dy < h; ++dy)
                    for (int dx = 0; dx < step && x * step + dx < w; ++dx, ++count)
                        sum +=
                            pixels[((static_cast<size_t>(y) * step + dy) * w + static_cast<size_t>(x) * step + dx) * 4 +
                                   c];
                image->rgba[(static_cast<size_t>(y) * image->width + x) * 4 + c] = static_cast<uint8_t>(sum / count);
            }
    stbi_image_free(pixels);
    return image;
}

}  // namespace fv::ui
