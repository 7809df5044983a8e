#include "hand/HandBonus.h"

#include "flow/FinalCount.h"
#include "flow/FlowFixture.h"
#include "flow/PublicParams.h"
#include "hand/LevelBonus.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The real bonus level that follows level 3, reached by the game manager's own advance.
class HandBonusTest : public testing_support::FlowFixture {
public:
    void SetUp() override { OpenBonus(true); }

    // The bonus level after `level`: 3, 6 and 9 lead to each of the bonus templates.
    void OpenBonus(bool skinsOwned, int level = 3) {
        WriteSave(R"({"level": )" + std::to_string(level) + R"(, "coins": 5})");
        Boot();
        if (skinsOwned)
            PublicParams::instance->itemByeList.assign(15, 0); // no skin window on the way
        Simulate(0.6f);                                        // level 3's menu is up
        Manager().NextLevel();
        events.clear();
    }
    HandBonus& B() { return *HandBonus::instance; }
    Node& Tip() { return *B().hand; }
    glm::vec3 RootPos() { return B().GetTransform().Position(); }
    std::vector<glm::vec3> Arm() { return B().splinePath->Points(); }
    // The pointer at a fraction of the screen (0 to 1 across, bottom to top).
    InputEvent Pointer(InputEvent::Kind kind, float x, float y) {
        glm::vec2 screen = GetEngine().ScreenSize();
        return {kind, {x * screen.x, y * screen.y}, ""};
    }
    void Press(float x, float y) { Frame(kDt, {Pointer(InputEvent::Kind::PointerDown, x, y)}); }
    void Move(float x, float y) { Frame(kDt, {Pointer(InputEvent::Kind::PointerMove, x, y)}); }
    void Release() { Frame(kDt, {{InputEvent::Kind::PointerUp, {0, 0}, ""}}); }
    // The run on, with the root held in place so that the field's pieces stay out of the way.
    void StartStill() {
        Frame();
        B().speed = B().maxSpeed = B().curSpeed = 0;
        B().StartGame();
    }
    // The field without its hazards, for runs that must go on.
    void ClearHazards() {
        Frame();
        for (Collider* c : World::FindObjectsOfType<Collider>())
            if (c->GetNode().Layer() == LayerTable::NameToLayer("Danger"))
                World::Destroy(c->GetNode());
    }
    // The first live node of the field on a layer.
    Node* OnLayer(const char* layer) {
        int number = LayerTable::NameToLayer(layer);
        for (Collider* c : World::FindObjectsOfType<Collider>())
            if (c->GetNode().Layer() == number)
                return &c->GetNode();
        return nullptr;
    }
    // Puts the tip on a piece of the field and lets the physics see it.
    void TouchWithTip(Node& piece) {
        glm::vec3 offset = Tip().GetTransform().Position() - RootPos();
        B().GetTransform().SetPosition(piece.GetTransform().Position() + glm::vec3(0, 0.6f, 0) - offset);
        Simulate(0.1f);
    }
    std::string Counter() { return Manager().FinalCount ? Manager().FinalCount->text->text : "(none)"; }
};

// The bonus caption and menu follow the ordinary menu, whether the fade-in or the skin window led there.
TEST_F(HandBonusTest, TheBonusMenuFollowsTheMenuAndPlayStartsTheBonusHand) {
    for (bool skinWindow : {false, true}) {
        SCOPED_TRACE(skinWindow ? "after the skin window" : "after the fade-in");
        OpenBonus(!skinWindow);
        ASSERT_EQ(LevelName(), "Bonus 2");
        if (skinWindow) {
            Simulate(1.0f);
            ASSERT_TRUE(Active(Ui().SkinPopup));
            EXPECT_FALSE(Active(Ui().BonusText));
            Ui().HideSkinPopup();
            Simulate(0.9f);
            EXPECT_FALSE(Active(Ui().BonusText));
            Simulate(0.2f);
        } else {
            Simulate(0.45f);
            EXPECT_FALSE(Active(Ui().BonusText));
            Simulate(0.1f);
        }
        EXPECT_TRUE(Active(Ui().BonusText));
        EXPECT_TRUE(Active(Ui().Informer));
        EXPECT_FALSE(Active(Ui().GameProgress)); // the caption stands in its place
        Simulate(0.5f);
        EXPECT_FALSE(B().isStart);
        Tap(*Ui().Informer);
        EXPECT_TRUE(B().isStart);
        EXPECT_FALSE(Active(Ui().BonusText));
        EXPECT_FALSE(Active(Ui().Progress));
        EXPECT_FALSE(Active(Ui().Informer));
    }
}

TEST_F(HandBonusTest, BeforeTheTapNothingMovesEvenWhileThePlayerDrags) {
    Frame();
    glm::vec3 root = RootPos();
    glm::vec3 tip = Tip().GetTransform().LocalPosition();
    std::vector<glm::vec3> arm = Arm();
    Press(0.5f, 0.3f);
    for (int i = 0; i < 30; ++i)
        Move(0.5f + 0.01f * float(i), 0.3f + 0.01f * float(i));
    EXPECT_TRUE(B().isMouseDown); // presses are still recorded
    EXPECT_EQ(RootPos(), root);
    EXPECT_EQ(Tip().GetTransform().LocalPosition(), tip);
    EXPECT_EQ(Arm(), arm);
    // The first layout put the arm's first point on the tip.
    EXPECT_EQ(arm[0], Tip().GetTransform().Position());
}

// From speed to maxSpeed at acceleration, then steady; the root moves by the speed along +z.
TEST_F(HandBonusTest, TheSpeedRisesToTheTopAndStaysThere) {
    ClearHazards();
    float speed = B().speed;
    float top = B().maxSpeed;
    ASSERT_GT(top, speed);
    float rise = (top - speed) / B().acceleration;
    EXPECT_EQ(B().curSpeed, speed);
    B().StartGame();
    float z = RootPos().z;
    Frame();
    EXPECT_NEAR(B().curSpeed, speed + B().acceleration * kDt, 1e-4f);
    EXPECT_NEAR(RootPos().z - z, B().curSpeed * kDt, 1e-4f);
    int frames = 1;
    while (B().curSpeed < top && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(float(frames) * kDt, rise, kDt);
    for (int i = 0; i < 20; ++i) {
        z = RootPos().z;
        Frame();
        EXPECT_EQ(B().curSpeed, top);
        EXPECT_NEAR(RootPos().z - z, top * kDt, 1e-4f);
    }
}

// A whole-width drag moves the tip 15 sideways, a whole-height one 25 forward, held inside the box.
TEST_F(HandBonusTest, TheDragSteersTheTipInsideItsBox) {
    struct Case {
        float dx, dy;
        float x, z;
    };
    for (Case c :
         {Case{0.2f, 0, 3, 0}, Case{-0.1f, 0.1f, -1.5f, 2.5f}, Case{0.5f, 0, 5, 0}, Case{-0.5f, 0, -5, 0},
          Case{0, 0.4f, 0, 5}, Case{0, -0.6f, 0, -12}, Case{0.45f, -0.45f, 5, -11.25f}}) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dx << ", " << c.dy);
        OpenBonus(true);
        StartStill();
        glm::vec3 start = Tip().GetTransform().LocalPosition();
        Press(0.5f, 0.5f);
        Move(0.5f + c.dx, 0.5f + c.dy);
        glm::vec3 tip = Tip().GetTransform().LocalPosition();
        EXPECT_NEAR(tip.x, start.x + c.x, 1e-3f);
        EXPECT_NEAR(tip.z, start.z + c.z, 1e-3f);
        EXPECT_EQ(tip.y, start.y);
    }
}

// On a phone from 9:16 to 9:21, every bonus template's camera shows the tip at either side of its box.
TEST_F(HandBonusTest, EveryBonusCameraShowsTheWholeSteeringWidthOnTallPhones) {
    for (int level : {3, 6, 9})
        for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{1080, 2340}, glm::ivec2{1080, 2520}})
            for (float side : {-0.5f, 0.5f}) {
                SCOPED_TRACE(testing::Message() << "after level " << level << ", " << screen.x << "x"
                                                << screen.y << ", drag " << side);
                OpenBonus(true, level);
                GetEngine().SetScreenSize(screen);
                StartStill();
                Press(0.5f, 0.5f);
                Move(0.5f + side, 0.5f);
                Simulate(1.0f);
                glm::vec3 tip = Tip().GetTransform().Position();
                ASSERT_NEAR(std::abs(tip.x - RootPos().x), HandBonus::kSideLimit, 1e-3f);
                glm::vec3 seen = Camera::Main()->WorldToViewportPoint(tip);
                EXPECT_GT(seen.x, 0.0f);
                EXPECT_LT(seen.x, 1.0f);
            }
}

TEST_F(HandBonusTest, ASecondPressMeasuresFromWhereTheTipIs) {
    StartStill();
    Press(0.5f, 0.5f);
    Move(0.7f, 0.6f); // 3 right, 2.5 forward
    Release();
    Simulate(0.2f);
    EXPECT_NEAR(Tip().GetTransform().LocalPosition().x, 3, 1e-3f); // no drag, no change
    Press(0.2f, 0.2f);
    Frame();
    EXPECT_NEAR(Tip().GetTransform().LocalPosition().x, 3, 1e-3f); // the press alone moves nothing
    Move(0.3f, 0.3f);
    glm::vec3 tip = Tip().GetTransform().LocalPosition();
    EXPECT_NEAR(tip.x, 4.5f, 1e-3f);
    EXPECT_NEAR(tip.z, 5, 1e-3f); // 2.5 + 2.5
    Move(0.4f, 0.2f);
    EXPECT_NEAR(Tip().GetTransform().LocalPosition().x, 5, 1e-3f);
    EXPECT_NEAR(Tip().GetTransform().LocalPosition().z, 2.5f, 1e-3f);
}

// Each point steps toward a spacing behind the one before it, the nearest fastest; at rest they line up.
TEST_F(HandBonusTest, TheArmTrailsTheTipLikeAChain) {
    StartStill();
    Press(0.5f, 0.5f);
    Move(0.8f, 0.5f); // the tip jumps 4.5 sideways
    std::vector<glm::vec3> arm = Arm();
    glm::vec3 tip = Tip().GetTransform().Position();
    EXPECT_EQ(arm[0], tip);
    // The arm lay straight along x = 0: each point went the same share of the way to the one before it.
    float n = float(arm.size());
    for (size_t i = 1; i < arm.size(); ++i)
        EXPECT_NEAR(arm[i].x, arm[i - 1].x * 2 * (n - float(i)) * kDt, 1e-4f) << "point " << i;
    Simulate(4.0f);
    arm = Arm();
    float spacing = B().splinePointDistance;
    for (size_t i = 1; i < arm.size(); ++i) {
        EXPECT_NEAR(arm[i].x, tip.x, 0.01f) << "point " << i;
        EXPECT_NEAR(arm[i].z, arm[i - 1].z - spacing, 0.01f) << "point " << i;
    }
}

TEST_F(HandBonusTest, StarsPayOneTheFinishTenAndEndsTheRun) {
    StartStill();
    EXPECT_EQ(Counter(), "0");
    int coins = PublicParams::coins;
    Node* star = OnLayer("Star");
    ASSERT_NE(star, nullptr);
    Handle<Node> starHandle(star);
    TouchWithTip(*star);
    EXPECT_FALSE(starHandle);
    EXPECT_EQ(PublicParams::coins, coins + 1);
    EXPECT_EQ(Manager().countStar, 1);
    EXPECT_EQ(Counter(), "1");
    EXPECT_TRUE(B().isStart);
    EXPECT_TRUE(events.empty());

    Node* gate = OnLayer("Finish");
    ASSERT_NE(gate, nullptr);
    TouchWithTip(*gate);
    EXPECT_FALSE(B().isStart);
    EXPECT_EQ(PublicParams::coins, coins + 11);
    EXPECT_EQ(Manager().countStar, 2); // the finish counts as one star
    EXPECT_EQ(Counter(), "2");
    EXPECT_EQ(events, (std::vector<Event>{{"bonus_finish", R"({"level_number":"1"})"}}));
    EXPECT_TRUE(Active(Ui().StarPopup));
    EXPECT_EQ(Ui().textStars->text, "2");
}

// A hazard ends the run without the bonus; later contacts, even with the finish, change nothing.
TEST_F(HandBonusTest, AHazardEndsTheRunWithoutABonus) {
    StartStill();
    int coins = PublicParams::coins;
    Node* hazard = OnLayer("Danger");
    ASSERT_NE(hazard, nullptr);
    TouchWithTip(*hazard);
    EXPECT_FALSE(B().isStart);
    EXPECT_EQ(PublicParams::coins, coins);
    EXPECT_EQ(events, (std::vector<Event>{{"bonus_finish", R"({"level_number":"1"})"}}));
    EXPECT_TRUE(Active(Ui().StarPopup));
    EXPECT_EQ(Ui().textStars->text, "0");
    glm::vec3 root = RootPos();
    Simulate(0.5f);
    EXPECT_EQ(RootPos(), root);
    TouchWithTip(*OnLayer("Finish"));
    EXPECT_EQ(PublicParams::coins, coins);
    EXPECT_EQ(events.size(), 1u);
}

// The field is laid out from startTilePos at tileSize, the finish on the last tile; the label is handed over.
TEST_F(HandBonusTest, TheFieldLaysItsTilesAlongZ) {
    struct Case {
        size_t tiles;
        std::vector<float> tileZ;
        float finishZ;
    };
    for (Case c : {Case{3, {10, 32, 54}, 54}, Case{0, {}, -12}}) {
        SCOPED_TRACE(testing::Message() << c.tiles << " tiles");
        OpenBonus(true);
        LevelBonus& field = *Manager().CurrentLevel()->GetComponent<LevelBonus>();
        ASSERT_GE(field.tiles.size(), 3u);
        field.tiles.resize(c.tiles);
        field.tileSize = 22;
        field.startTilePos = {0, 0, 10};
        Frame(); // the field is built before its first frame
        std::vector<float> tileZ;
        std::vector<float> finishZ;
        for (const auto& child : field.GetNode().Children()) {
            glm::vec3 p = child->GetTransform().Position();
            if (child->Name() == "Tile" || child->Name() == "FinishPiece") {
                (child->Name() == "Tile" ? tileZ : finishZ).push_back(p.z);
                EXPECT_EQ(glm::vec2(p.x, p.y), glm::vec2(0, 0));
                EXPECT_EQ(child->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
            }
        }
        EXPECT_EQ(tileZ, c.tileZ);
        EXPECT_EQ(finishZ, std::vector<float>{c.finishZ});
        ASSERT_TRUE(Manager().FinalCount); // the level's own label
        Node* owner = &Manager().FinalCount->GetNode();
        while (owner->Parent())
            owner = owner->Parent();
        EXPECT_EQ(owner, Manager().CurrentLevel());
    }
}

} // namespace
