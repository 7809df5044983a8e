#include "platform/render/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"

#include <GLES3/gl3.h>
#include <stb_image.h>

namespace platform {

static unsigned MakeTexture(int width, int height, const unsigned char* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white);
}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_)
        glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const std::string& path, const ContentLibrary& content) {
    auto found = textures_.find(path);
    if (found == textures_.end())
        found = textures_.emplace(path, Load(path, content)).first;
    return found->second;
}

unsigned TextureCache::Load(const std::string& path, const ContentLibrary& content) {
    LoadErrors errors;
    auto file = content.Resolve(path, errors);
    if (!file) {
        for (const LoadError& e : errors)
            Log::Error("Sprite image: " + e.ToString());
        return 0;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file->string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("Sprite image " + path + ": cannot read it as an image (" + stbi_failure_reason() + ")");
        return 0;
    }
    // Rows stay top first: the blend shader samples with v flipped.
    unsigned texture = MakeTexture(width, height, pixels);
    stbi_image_free(pixels);
    return texture;
}

} // namespace platform
