// Renders the shop's picture of every skin from the child's model, on the stage the skin window shows it on:
// for each entry of PublicParams in the scene "loading", skinMeshes[i] is drawn and written to itemImage[i]
// (PNG with a clear background), and the figure's outline in grey to the locked tiles' picture. Run from the
// repository's root after a build:  build/release/tools/skin_pictures/stretch-rescue-skin-pictures [CONTENT]
#include "platform/data/ContentLibrary.h"
#include "platform/data/NodeTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/OffscreenView.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr int kSide = 256;
// Drawn at twice the side and averaged down, so the edges come out smooth.
constexpr int kDrawSide = kSide * 2;
const char* kStage = "templates/ui/skin_stage";
const char* kLockedPicture = "ui/skins/skin_locked.png";

struct SkinList {
    std::vector<std::string> meshes;
    std::vector<std::string> pictures;
};

std::string Describe(const LoadErrors& errors) {
    std::string text;
    for (const LoadError& e : errors)
        text += (text.empty() ? "" : "; ") + e.ToString();
    return text;
}

bool Fail(const std::string& message) {
    std::fprintf(stderr, "skin pictures: %s\n", message.c_str());
    return false;
}

bool ReadSkinList(const std::filesystem::path& content, SkinList& list) {
    std::filesystem::path scene = content / "scenes" / "loading.json";
    std::ifstream in(scene);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
    if (doc.is_discarded())
        return Fail(scene.string() + " is not readable JSON");
    for (const auto& node : doc.value("nodes", nlohmann::json::array()))
        for (const auto& component : node.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "PublicParams") {
                const nlohmann::json& fields = component.at("fields");
                list.meshes = fields.value("skinMeshes", std::vector<std::string>{});
                list.pictures = fields.value("itemImage", std::vector<std::string>{});
            }
    if (list.meshes.empty() || list.meshes.size() != list.pictures.size())
        return Fail(scene.string() + ": PublicParams needs as many itemImage entries as skinMeshes");
    return true;
}

PixelImage Halve(const PixelImage& big) {
    PixelImage small(big.Width() / 2, big.Height() / 2);
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += big.Bytes()[(size_t(2 * y + dy) * big.Width() + size_t(2 * x + dx)) * 4 + c];
                small.Bytes()[(size_t(y) * small.Width() + size_t(x)) * 4 + c] = uint8_t((sum + 2) / 4);
            }
    return small;
}

class Studio {
public:
    explicit Studio(const std::filesystem::path& content) : content_(content) {}

    bool Open() {
        std::string error;
        view_ = OffscreenView::Open({64, 64}, error);
        if (!view_)
            return Fail("no offscreen view: " + error);
        EngineConfig config;
        config.contentDir = content_;
        engine_ = std::make_unique<Engine>(config);
        engine_->GetOrAddSystem<RenderSystem>();
        LoadErrors errors;
        auto stage = engine_->Content().Load<NodeTemplate>(kStage, errors);
        if (!stage)
            return Fail(std::string("cannot load ") + kStage + ": " + Describe(errors));
        Node* root = World::Instantiate(*stage);
        camera_ = root->GetComponentInChildren<Camera>();
        if (!camera_)
            return Fail(std::string(kStage) + " has no camera");
        camera_->targetWidth = camera_->targetHeight = kDrawSide;
        // A tile is small: the figure is seen from nearer than in the skin window.
        camera_->GetTransform().SetLocalPosition({0, 1.55f, -3.3f});
        renderers_ = root->GetComponentsInChildren<SkinnedMeshRenderer>();
        if (renderers_.size() != 2)
            return Fail(std::string(kStage) + " should hold the figure and its shadow");
        // The levels' sun, so that a skin looks in the shop as it does on the track.
        Node* sun = World::CreateNode("Sun");
        sun->GetTransform().SetLocalEulerAngles({50, -35, 0});
        Light* light = sun->AddComponent<Light>();
        light->color = {1, 0.96f, 0.88f, 1};
        light->intensity = 0.75f;
        light->ambientColor = {0.55f, 0.58f, 0.68f, 1};
        return true;
    }

    // silhouette: every drawn pixel in that one colour (RGB 0..1), the shape's edge kept.
    bool Shoot(const std::string& meshPath, const std::string& picture,
               const glm::vec3* silhouette = nullptr) {
        LoadErrors errors;
        auto mesh = engine_->Content().Load<Mesh>(meshPath, errors);
        if (!mesh)
            return Fail("cannot load " + meshPath + ": " + Describe(errors));
        for (SkinnedMeshRenderer* renderer : renderers_)
            renderer->sharedMesh = mesh;
        view_->Bind();
        engine_->RunFrame(1.0f / 60.0f);
        const RenderTexture* texture = camera_->TargetTexture();
        if (!texture)
            return Fail("the stage's camera drew nothing");
        PixelImage image = Halve(texture->ReadPixels());
        if (silhouette)
            for (size_t i = 0; i < image.Bytes().size(); i += 4)
                for (int c = 0; c < 3; ++c)
                    image.Bytes()[i + size_t(c)] = uint8_t((*silhouette)[c] * 255 + 0.5f);
        std::string error;
        std::filesystem::path out = content_ / picture;
        if (!image.WritePng(out.string(), error))
            return Fail(error);
        std::printf("%s\n", out.string().c_str());
        return true;
    }

    ~Studio() {
        // The engine's GL objects go before the context that owns them.
        engine_.reset();
        view_.reset();
    }

private:
    std::filesystem::path content_;
    std::unique_ptr<OffscreenView> view_;
    std::unique_ptr<Engine> engine_;
    Camera* camera_ = nullptr;
    std::vector<SkinnedMeshRenderer*> renderers_;
};

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = argc > 1 ? argv[1] : "content";
    SkinList list;
    if (!ReadSkinList(content, list))
        return 1;
    Studio studio(content);
    if (!studio.Open())
        return 1;
    for (size_t i = 0; i < list.meshes.size(); ++i)
        if (!studio.Shoot(list.meshes[i], list.pictures[i]))
            return 1;
    // A skin not to be had yet: the first skin's outline in one grey.
    const glm::vec3 grey{0.66f, 0.69f, 0.77f};
    return studio.Shoot(list.meshes.front(), kLockedPicture, &grey) ? 0 : 1;
}
