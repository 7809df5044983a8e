#include "platform/render/PixelImage.h"

#include "platform/core/FileReader.h"

#include <cstdlib>
#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace platform {

std::optional<PixelImage> PixelImage::Read(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> bytes = FileReader::Read(file, error);
    if (!bytes)
        return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
    const int size = int(bytes->size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        error = std::string("cannot read the picture: ") + stbi_failure_reason();
        return std::nullopt;
    }
    // The header alone decides how much memory decoding takes: check it first.
    if (width > kMaxSide || height > kMaxSide) {
        error = "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels; the limit is " + std::to_string(kMaxSide) + " on each side";
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("cannot read the picture: ") + stbi_failure_reason();
        return std::nullopt;
    }
    PixelImage image(width, height);
    std::memcpy(image.rgba_.data(), pixels, image.rgba_.size());
    stbi_image_free(pixels);
    return image;
}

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
