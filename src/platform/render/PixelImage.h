#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// An RGBA8 picture, top row first (as PNG files and screens are read).
class PixelImage {
public:
    // Pictures read from files are at most this many pixels wide and high.
    static constexpr int kMaxSide = 4096;

    PixelImage() = default;
    PixelImage(int width, int height) : width_(width), height_(height), rgba_(size_t(width) * height * 4) {}

    // Reads a picture file (PNG, or another format stb_image knows) of a regular file within
    // FileReader's size limit and kMaxSide; nothing, with the reason in error, otherwise.
    static std::optional<PixelImage> Read(const std::filesystem::path& file, std::string& error);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::vector<uint8_t>& Bytes() { return rgba_; }
    const std::vector<uint8_t>& Bytes() const { return rgba_; }
    // The pixel at column x, row y counted from the top.
    glm::u8vec4 At(int x, int y) const;
    // Writes a PNG file; false (with the reason in error) when it cannot.
    bool WritePng(const std::string& path, std::string& error) const;
    // Count of pixels that differ from other by more than tolerance in any channel.
    size_t CountDifferent(const PixelImage& other, int tolerance) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

} // namespace platform
