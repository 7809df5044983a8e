/*
 * Makes sprites from built-in names, picture files or a live source. LoadAsset sends names that
 * start with "shape/" or "icon/" to Builtin and treats any other path as a file to resolve and
 * decode; a failure returns nullptr. The shape chosen here decides which other member carries the
 * sprite's content: a corner radius, a codepoint, pixels or the live callback.
 */
#include "platform/ui/Sprite.h"

#include "platform/data/ContentLibrary.h"

#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The symbols behind "icon/NAME", all present in the icon font.
const std::vector<std::pair<std::string, char32_t>>& IconTable() {
    // Built on the first call and shared from then on, so the reference handed out stays valid.
    static const std::vector<std::pair<std::string, char32_t>> table{
        {"check", U'\u2714'}, {"cross", U'\u2716'}, {"heart", U'\u2665'}, {"play", U'\u25B6'},
        {"back", U'\u25C0'},  {"star", U'\u2605'},  {"gear", U'\u2699'},  {"music", U'\u266B'},
        {"retry", U'\u21BB'}, {"plus", U'\u271A'},  {"hand", U'\u261B'},  {"info", U'\u2139'}};
    return table;
}

bool StartsWith(const std::string& s, const char* prefix) {
    // A backward search from position 0 can match only at the start, so the rest of a long string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

} // namespace

std::shared_ptr<Sprite> Sprite::Live(std::function<unsigned()> source) {
    auto sprite = std::make_shared<Sprite>();
    sprite->shape_ = SpriteShape::Live;
    // The callback is kept and run again at each LiveTexture call, so whatever it captures must
    // stay valid as long as the sprite is in use.
    sprite->live_ = std::move(source);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Builtin(const std::string& name, std::string& error) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path_ = name;
    if (name == "shape/rect")
        sprite->shape_ = SpriteShape::Rect;
    else if (name == "shape/circle")
        sprite->shape_ = SpriteShape::Circle;
    else if (name == "shape/star")
        sprite->shape_ = SpriteShape::Star;
    else if (name == "shape/rounded") {
        sprite->shape_ = SpriteShape::RoundedRect;
        sprite->cornerRadius_ = 32;
    } else if (StartsWith(name, "shape/rounded/")) {
        const char* first = name.c_str() + std::strlen("shape/rounded/");
        const char* last = name.c_str() + name.size();
        float radius = 0;
        auto [end, ec] = std::from_chars(first, last, radius);
        // The whole remainder must be a number: "shape/rounded/12.5" gives 12.5, while
        // "shape/rounded/", "shape/rounded/8px" and "shape/rounded/-4" are refused.
        if (ec != std::errc() || end != last || radius < 0) {
            error = "the corner radius of \"" + name + "\" is not a number of 0 or more";
            return nullptr;
        }
        sprite->shape_ = SpriteShape::RoundedRect;
        sprite->cornerRadius_ = radius;
    } else if (StartsWith(name, "icon/")) {
        // The part after the five characters of "icon/" must equal a table entry exactly, case
        // included.
        for (const auto& [icon, codepoint] : IconTable())
            if (name.substr(5) == icon) {
                sprite->shape_ = SpriteShape::Glyph;
                sprite->codepoint_ = codepoint;
                return sprite;
            }
        error = "unknown icon \"" + name + "\" (docs/ui.md lists the icons)";
        return nullptr;
    } else {
        error = "unknown built-in sprite \"" + name + "\"";
        return nullptr;
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path, ContentLibrary& content,
                                          LoadErrors& errors) {
    if (StartsWith(path, "shape/") || StartsWith(path, "icon/")) {
        std::string error;
        auto sprite = Builtin(path, error);
        // Builtin gives its reason as plain text, which becomes a load error under the requested
        // name here.
        if (!sprite)
            errors.push_back({path, "", error});
        return sprite;
    }
    // Resolve gets the error list itself, so the early return below adds nothing to it.
    auto file = content.Resolve(path, errors);
    if (!file)
        return nullptr;
    std::string error;
    std::optional<PixelImage> image = PixelImage::Read(*file, error);
    if (!image) {
        errors.push_back({ContentLibrary::FileName(path), "", error});
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path_ = path;
    sprite->shape_ = SpriteShape::Texture;
    // The decoded picture is moved rather than copied, as the local one is not used again.
    sprite->pixels_ = std::move(*image);
    return sprite;
}

} // namespace platform
