/*
 * Decodes picture files into tightly packed RGBA8 rows, encodes them as PNG and compares two
 * pictures. Both directions go through the one byte vector rgba_, whose size the constructor fixes
 * at width times height times 4; decoding, pixel lookup and encoding rely on that size. Reading
 * and writing report failure through the return value and put the reason in error.
 */
#include "platform/render/PixelImage.h"

#include "platform/core/FileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <spng.h>
#include <stb_image.h>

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
    // The last argument makes stb_image deliver four channels whatever the file holds, so the
    // buffer matches rgba_ in size; channels still receives the file's own count.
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
    // Rows follow each other without padding: in a picture 10 wide, At(3, 2) starts at byte (2 *
    // 10 + 3) * 4 = 92. Nothing checks the range, so x and y must lie inside the picture.
    size_t i = (size_t(y) * width_ + x) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

// A quick deflate level and no row filter: the game's frames are flat colours
// in long runs, which deflate finds as they are; the "up" filter took twice the
// time and gave files 5-15% larger.
static constexpr int kPngCompressionLevel = 3;

bool PixelImage::WritePng(const std::string& path, std::string& error) const {
    if (width_ <= 0 || height_ <= 0) {
        error = "the picture is empty";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> png(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_ihdr header{};
    header.width = uint32_t(width_);
    header.height = uint32_t(height_);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // Each step runs only while result is 0, so the first failure skips the rest and its code
    // reaches the message below.
    int result = png ? 0 : SPNG_EMEM;
    if (result == 0)
        result = spng_set_png_file(png.get(), file.get());
    if (result == 0)
        result = spng_set_option(png.get(), SPNG_IMG_COMPRESSION_LEVEL, kPngCompressionLevel);
    if (result == 0)
        result = spng_set_option(png.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
    if (result == 0)
        result = spng_set_ihdr(png.get(), &header);
    if (result == 0)
        result = spng_encode_image(png.get(), rgba_.data(), rgba_.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    // The encoder writes through the file, so it goes before the file is closed.
    png.reset();
    // Closed by hand because buffered bytes may only reach the disk here, and a failure then must
    // count as a failed write; release() keeps the unique_ptr from closing it again.
    bool closed = std::fclose(file.release()) == 0;
    if (result != 0 || !closed) {
        error = "cannot write " + path + ": " + (result != 0 ? spng_strerror(result) : std::strerror(errno));
        return false;
    }
    return true;
}

size_t PixelImage::CountDifferent(const PixelImage& other, int tolerance) const {
    // Pictures of different sizes have no matching pixels, so all of this one's count as
    // different.
    if (width_ != other.width_ || height_ != other.height_)
        return size_t(width_) * height_;
    size_t count = 0;
    for (size_t i = 0; i < rgba_.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(int(rgba_[i + c]) - int(other.rgba_[i + c])) > tolerance) {
                ++count;
                // One channel is enough: a pixel counts once however many channels differ. With
                // tolerance 2, 10 against 12 passes and 10 against 13 counts.
                break;
            }
    return count;
}

} // namespace platform
