#include "platform/render/PixelImage.h"

#include <cstdlib>
#include <stb_image_write.h>

namespace platform {

glm::u8vec4 PixelImage::At(int x, int y) const {
    size_t i = (size_t(y) * width_ + x) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

bool PixelImage::WritePng(const std::string& path, std::string& error) const {
    if (width_ <= 0 || height_ <= 0) {
        error = "the picture is empty";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

size_t PixelImage::CountDifferent(const PixelImage& other, int tolerance) const {
    if (width_ != other.width_ || height_ != other.height_)
        return size_t(width_) * height_;
    size_t count = 0;
    for (size_t i = 0; i < rgba_.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(int(rgba_[i + c]) - int(other.rgba_[i + c])) > tolerance) {
                ++count;
                break;
            }
    return count;
}

} // namespace platform
