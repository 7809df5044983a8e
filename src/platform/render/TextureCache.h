#pragma once
#include <map>
#include <string>

namespace platform {

class ContentLibrary;

// GL textures of the PNG images that sprites name by content path, loaded on
// first use and kept while the renderer's GL objects live. A file that cannot
// be read is reported once and draws nothing. Needs a GL context.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image under the content folder, or 0 when it cannot be read.
    unsigned Get(const std::string& path, const ContentLibrary& content);
    // A 1x1 white texture for what draws without an image.
    unsigned White() const { return white_; }

private:
    unsigned Load(const std::string& path, const ContentLibrary& content);
    std::map<std::string, unsigned> textures_;
    unsigned white_ = 0;
};

} // namespace platform
