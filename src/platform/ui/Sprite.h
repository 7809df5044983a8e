#pragma once
#include "platform/data/LoadError.h"
#include "platform/render/PixelImage.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class ContentLibrary;

// How a sprite is drawn: a picture, or a shape computed per pixel so that it
// stays crisp at any size.
enum class SpriteShape { Texture, Glyph, Rect, RoundedRect, Circle, Star, Live };

// A picture an image shows. Built-in sprites are named "shape/rect",
// "shape/rounded" (or "shape/rounded/R" for a corner radius of R canvas
// units), "shape/circle", "shape/star" and "icon/NAME" (a symbol glyph, see
// docs/ui.md); any other name is a PNG file of the content folder.
class Sprite {
public:
    static std::string AssetKind() { return "a sprite"; }
    static std::shared_ptr<Sprite> LoadAsset(const std::string& path, ContentLibrary& content,
                                             LoadErrors& errors);
    // A built-in sprite by name, or nullptr (with the reason in error).
    static std::shared_ptr<Sprite> Builtin(const std::string& name, std::string& error);

    const std::string& AssetPath() const { return path_; }
    SpriteShape Shape() const { return shape_; }
    // A picture drawn on the GPU elsewhere (a camera's target texture): source gives its GL texture name at
    // each draw, 0 while there is none.
    static std::shared_ptr<Sprite> Live(std::function<unsigned()> source);
    // The GL texture of a live sprite now, or 0.
    unsigned LiveTexture() const { return live_ ? live_() : 0; }

    // Corner radius of a rounded rectangle, in canvas units.
    float CornerRadius() const { return cornerRadius_; }
    // The symbol of an icon sprite.
    char32_t Codepoint() const { return codepoint_; }
    // The picture of a texture sprite, top row first.
    const PixelImage& Pixels() const { return pixels_; }

private:
    std::string path_;
    SpriteShape shape_ = SpriteShape::Rect;
    float cornerRadius_ = 0;
    char32_t codepoint_ = 0;
    PixelImage pixels_;
    std::function<unsigned()> live_;
};

} // namespace platform
