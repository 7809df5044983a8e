/*
 * Drives the UI manager through a real scene: delayed panels, the three-part drag indicator and
 * the buttons that reload the level. SetUp loads the scene that holds the canvas and keeps a raw
 * pointer to the manager, through which the helpers look up its child nodes by id. A reload
 * replaces that manager, so the pointer has to be fetched again before a helper is used.
 */
#include "scenekit/UIManager.h"

#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"
#include "util/Util.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A canvas scaled from 1080x1920 to the 540x960 screen (2 canvas units a pixel)
// with the two panels hidden and the drag indicator's three rects.
class UIManagerTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        content_.Write("project.json", R"({"scenes": ["main", "kit"]})");
        content_.Write("scenes/kit.json", R"({"nodes": [{"id": "canvas", "components": [
            {"type": "Canvas"}, {"type": "RectTransform"},
            {"type": "UIManager", "fields": {"panelWin": {"ref": "win"}, "delayShowWin": 0.5,
              "panelLose": {"ref": "lose"}, "delayShowLose": 1,
              "controlStart": {"ref": "start"}, "controlEnd": {"ref": "end"}, "controlLine": {"ref": "line"}}}],
          "children": [
            {"id": "win", "active": false}, {"id": "lose", "active": false},
            {"id": "start", "active": false, "components": [{"type": "RectTransform"}]},
            {"id": "end", "active": false, "components": [{"type": "RectTransform"}]},
            {"id": "line", "active": false, "components": [{"type": "RectTransform"}]}]}]})");
        StartEngine();
        World::LoadScene("kit");
        Frame();
        ui = UIManager::instance.Get();
    }
    // Runs before the fixture's destructor drops the engine, so the Util instance is cleared while
    // the engine still stands.
    void TearDown() override { Util::SetInstance(nullptr); }

    RectTransform& Rect(const char* id) { return *ui->GetNode().Find(id)->GetComponent<RectTransform>(); }
    // Find has to reach inactive children too, since the tests ask about panels that are still
    // hidden.
    bool Active(const char* id) { return ui->GetNode().Find(id)->ActiveSelf(); }
    glm::vec2 CanvasPoint(glm::vec2 screen) {
        return *ui->GetNode().GetComponent<RectTransform>()->ScreenPointToLocalPoint(screen);
    }
    // The line's turn about z in degrees, from -180 to 180.
    float LineAngle() {
        float z = Rect("line").GetTransform().EulerAngles().z;
        // 270 becomes -90, while 180 stays 180.
        return z > 180 ? z - 360 : z;
    }

    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, PanelsShowAfterTheirDelays) {
    ui->ShowWin();
    ui->ShowLose();
    // 27 frames make 0.45 s, just short of the win delay of 0.5; six more reach 0.55, and the last
    // 30 reach 1.05, past the lose delay of 1.
    Simulate(0.45f);
    EXPECT_FALSE(Active("win"));
    Simulate(0.1f);
    EXPECT_TRUE(Active("win"));
    EXPECT_FALSE(Active("lose"));
    Simulate(0.5f);
    EXPECT_TRUE(Active("lose"));
}

TEST_F(UIManagerTest, DragIndicatorFollowsTheDragCutAtItsLength) {
    struct Case {
        const char* name;
        glm::vec2 from, to;
        float maxLen;
        glm::vec2 endAt; // screen point of the end marker
        float angle;
    };
    // Up is 0 and a turn to the right is negative. In the first case the 300 pixel drag is cut to
    // 200, so the end marker sits at y 300 and not 400.
    const Case cases[] = {
        {"cut up", {100, 100}, {100, 400}, 200, {100, 300}, 0},
        {"exactly the length", {100, 100}, {100, 300}, 200, {100, 300}, 0},
        {"right", {100, 100}, {200, 100}, 500, {200, 100}, -90},
        {"left", {300, 100}, {200, 100}, 500, {200, 100}, 90},
        {"down", {100, 400}, {100, 300}, 500, {100, 300}, -180},
        {"up-right", {100, 100}, {200, 200}, 500, {200, 200}, -45},
        {"none", {150, 150}, {150, 150}, 500, {150, 150}, 0},
    };
    for (const Case& c : cases) {
        ui->ShowControl({c.from, 0}, {c.to, 0}, 1, c.maxLen);
        for (const char* id : {"start", "end", "line"})
            EXPECT_TRUE(Active(id)) << c.name << " " << id;
        glm::vec2 start = Rect("start").anchoredPosition, end = Rect("end").anchoredPosition;
        EXPECT_NEAR(glm::distance(start, CanvasPoint(c.from)), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(glm::distance(end, CanvasPoint(c.endAt)), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(glm::distance(Rect("line").anchoredPosition, (start + end) * 0.5f), 0.0f, 1e-3f)
            << c.name;
        // The remainder treats angles a full turn apart as equal: a line straight down may read
        // 180 where the table has -180, and the difference of 360 gives 0.
        EXPECT_NEAR(std::remainder(LineAngle() - c.angle, 360.0f), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(Rect("line").Size().x, 20.0f, 1e-3f) << c.name;
        EXPECT_NEAR(Rect("line").Size().y, glm::distance(start, end), 1e-3f) << c.name;
        // The empty drag has no direction, and normalizing a zero vector would give NaN.
        if (glm::distance(start, end) > 0) {
            glm::vec2 up = glm::vec2(Rect("line").GetTransform().Up());
            EXPECT_NEAR(glm::distance(up, glm::normalize(end - start)), 0.0f, 1e-4f)
                << c.name << ": up along the line";
        }
    }
    EXPECT_NEAR(glm::distance(CanvasPoint({100, 300}), CanvasPoint({100, 100})), 400.0f, 1e-3f)
        << "the cut is in pixels, the length in canvas units";
    // Width is 20 canvas units times the third argument, so 2.5 gives 50.
    ui->ShowControl({100, 100, 0}, {100, 200, 0}, 2.5f, 500);
    EXPECT_NEAR(Rect("line").Size().x, 50.0f, 1e-3f);
    ui->HideControl();
    for (const char* id : {"start", "end", "line"})
        EXPECT_FALSE(Active(id)) << id;
}

TEST_F(UIManagerTest, RestartAndNextLevelReloadTheActiveScene) {
    for (bool next : {false, true}) {
        // The handle turns false once its object is destroyed, whereas the raw pointer would
        // dangle.
        Handle<UIManager> before = ui;
        ui->ShowWin();
        if (next)
            ui->OnNextLevel();
        else
            ui->OnRestart();
        Frame();
        EXPECT_EQ(World::ActiveSceneName(), "kit");
        ui = UIManager::instance.Get();
        ASSERT_NE(ui, nullptr);
        EXPECT_FALSE(before) << "the old copy is gone";
        // One second is past the 0.5 delay, so a panel request that outlived the reload would show
        // by now.
        Simulate(1.0f);
        EXPECT_FALSE(Active("win")) << "the pending panel died with the old scene";
    }
}

} // namespace
