/*
 * Turns image files into GL textures and hands out their names by content path. A lookup searches
 * the map first; a miss resolves the path, decodes the PNG, uploads it and stores the result, so
 * later lookups do no file work. Construction and destruction issue GL calls, as does a successful
 * load.
 */
#include "platform/render/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "platform/render/PixelImage.h"

#include <GLES3/gl3.h>

namespace platform {

// Leaves the new texture bound to GL_TEXTURE_2D on the active unit and the unpack alignment at 1.
static unsigned MakeTexture(int width, int height, const unsigned char* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Must follow the upload, since the mip levels are built from level 0 and the minifying filter
    // samples them.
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
    // Failed loads are held as 0, which glDeleteTextures ignores.
    for (auto& [path, texture] : textures_)
        glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const std::string& path, const ContentLibrary& content) {
    auto found = textures_.find(path);
    // A failure is stored too, so a bad path is not read again.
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
    std::string error;
    std::optional<PixelImage> image = PixelImage::Read(*file, error);
    if (!image) {
        Log::Error("Sprite image " + path + ": " + error);
        return 0;
    }
    // Rows stay top first: the blend shader samples with v flipped.
    return MakeTexture(image->Width(), image->Height(), image->Bytes().data());
}

} // namespace platform
