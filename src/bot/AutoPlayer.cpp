/*
 * Plays the game by itself: Frame appends one frame's pointer and key events to the caller's list
 * and takes each level through the phases Menu, Playing and After. A level with a live Hand is
 * steered by HomeRunPilot, one without by BonusSteer. Finish records and reports the result, and a
 * new current level node makes StartLevel reset the state. The finger's position and pending
 * releases are kept between frames, so a touch can span several of them.
 */
#include "bot/AutoPlayer.h"

#include "bot/BonusSteer.h"
#include "flow/GameManager.h"
#include "flow/PublicParams.h"
#include "hand/Hand.h"
#include "hand/HandBonus.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <filesystem>
#include <limits>

using namespace platform;

namespace {

// A popup's button is tapped once it has shown this long (it pops in with a tween).
constexpr double kSettle = 0.4;

std::string ButtonLabel(Node& node) {
    for (Text* text : node.GetComponentsInChildren<Text>())
        if (!text->text.empty())
            return text->text;
    return "";
}

// The template the level was cloned from, by the name its root carries: one read already, as it was made.
std::string TemplateName(const Node& level) {
    GameManager* manager = GameManager::instance.Get();
    if (!manager)
        return level.Name();
    for (const auto* list : {&manager->levels, &manager->bonusLevels})
        for (const auto& ref : *list)
            if (const auto& t = ref.Loaded(); t && t->Root().Name() == level.Name())
                return std::filesystem::path(t->AssetPath()).stem().string();
    // With no loaded template of that name, the node's own name stands in for the file's.
    return level.Name();
}

// A danger as drawn: where it is and half its width across the field, from its model and scale.
BonusSteer::Danger Seen(const Node& node) {
    // A node without a mesh keeps its position and the default half width.
    BonusSteer::Danger d{node.GetTransform().Position()};
    if (const auto* filter = node.GetComponent<MeshFilter>(); filter && filter->mesh) {
        MeshBounds b = filter->mesh->Bounds();
        glm::vec3 a = node.GetTransform().TransformPoint(b.min),
                  c = node.GetTransform().TransformPoint(b.max);
        // The opposite corners of the box are taken into world space, and a rotation may swap
        // their order, hence the abs. Corners at x = 1 and x = 3 give the centre 2 and a half
        // width of 1.
        d.at = (a + c) * 0.5f;
        d.halfWidth = std::abs(c.x - a.x) * 0.5f;
    }
    return d;
}

InputEvent Pointer(InputEvent::Kind kind, glm::vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    return e;
}

} // namespace

AutoPlayer::AutoPlayer(Options options) : options_(options) {}

AutoPlayer::~AutoPlayer() = default;

// Tries four heights in order of preference and takes the first that no interactable button
// contains, so that holding the finger does not press a control.
glm::vec2 AutoPlayer::HoldPoint() const {
    glm::vec2 screen = Engine::Current().ScreenSize();
    // The middle of the screen, or lower where a button covers it.
    for (float y : {0.55f, 0.45f, 0.65f, 0.35f}) {
        glm::vec2 p(screen.x * 0.5f, screen.y * y);
        bool covered = false;
        for (Button* b : World::FindObjectsOfType<Button>())
            if (RectTransform* r = b->GetNode().GetComponent<RectTransform>(); r && b->IsInteractable())
                covered = covered || r->ContainsScreenPoint(p);
        if (!covered)
            return p;
    }
    // All four heights are covered, so the preferred one is used regardless.
    return {screen.x * 0.5f, screen.y * 0.55f};
}

void AutoPlayer::Press(std::vector<InputEvent>& events, bool down) {
    // Only a change makes an event, so callers can ask for the same state on each frame.
    if (down == down_)
        return;
    // A new touch picks a fresh point; a release goes out where the finger was last dragged to.
    if (down)
        pointer_ = HoldPoint();
    events.push_back(Pointer(down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, pointer_));
    down_ = down;
}

// Labels are compared exactly, case included, which is why callers list both "CONTINUE" and
// "continue".
Button* AutoPlayer::Shown(const std::vector<std::string>& labels) {
    for (Button* b : World::FindObjectsOfType<Button>()) {
        RectTransform* rect = b->GetNode().GetComponent<RectTransform>();
        if (rect && b->IsInteractable() &&
            std::find(labels.begin(), labels.end(), ButtonLabel(b->GetNode())) != labels.end())
            return b;
    }
    return nullptr;
}

// Meant to be called on each frame until it returns true, which it does only on the frame of the
// press. The release is left in tapUp_ for the next call of Frame.
bool AutoPlayer::TapButton(const std::vector<std::string>& labels, std::vector<InputEvent>& events) {
    if (Button* b = Shown(labels)) {
        RectTransform* rect = b->GetNode().GetComponent<RectTransform>();
        // Another button restarts the wait: one first seen at 10 s is pressed on the first frame
        // from about 10.4 s on.
        if (seen_.Get() != b) {
            seen_ = b;
            seenSince_ = Time::GameTime();
        }
        if (Time::GameTime() - seenSince_ < kSettle)
            return false;
        glm::vec2 at = (rect->ScreenMin() + rect->ScreenMax()) * 0.5f;
        events.push_back(Pointer(InputEvent::Kind::PointerDown, at));
        tapUp_ = at;
        // Forgotten after the press, so tapping the same button again needs the full wait once
        // more.
        seen_ = {};
        return true;
    }
    return false;
}

void AutoPlayer::StartLevel(Node& level) {
    level_ = level.GetHandle();
    phase_ = Phase::Menu;
    pilot_.reset();
    current_ = {};
    current_.level = PublicParams::level;
    current_.templateName = TemplateName(level);
    // Kept for Finish, which needs to know the kind of level when it works out the number.
    bonus_ = !Hand::instance;
    playStart_ = Time::GameTime();
    // These starting counts serve a level that times out in the menu; pressing PLAY takes them
    // again.
    coinsAtStart_ = PublicParams::coins;
    if (GameManager* manager = GameManager::instance.Get())
        starsAtStart_ = manager->countStar;
    finishZ_.reset();
    // The lowest float lets the first tip position count as the furthest, even at a negative z.
    reachedZ_ = std::numeric_limits<float>::lowest();
}

void AutoPlayer::Finish(bool won, std::vector<InputEvent>& events) {
    // Lifts a finger still held, so that the drag does not run on into the popups.
    Press(events, false);
    current_.won = won;
    current_.seconds = Time::GameTime() - playStart_;
    if (pilot_)
        current_.hits = pilot_->Hits();
    if (GameManager* manager = GameManager::instance.Get())
        current_.stars = manager->countStar - starsAtStart_;
    current_.coins = PublicParams::coins - coinsAtStart_;
    results_.push_back(current_);
    if (onResult)
        onResult(current_);
    phase_ = Phase::After;
    // A bonus level carries the number of the level after it, which is still to come.
    int number = bonus_ ? current_.level - 1 : current_.level;
    // With lastLevel 5, a bonus level carrying 6 counts as 5 and sets the flag. A lastLevel of 0
    // means no limit.
    pastLast_ = options_.lastLevel > 0 && number >= options_.lastLevel;
    if (!won) {
        // Moved on with the developer key, as a tester would.
        InputEvent key;
        key.kind = InputEvent::Kind::Key;
        key.key = "right";
        events.push_back(key);
    }
}

void AutoPlayer::Frame(std::vector<InputEvent>& events) {
    GameManager* manager = GameManager::instance.Get();
    // Done at most once, and only while no level exists. It stands before the style check, so
    // Style::None also gets its first level.
    if (!levelSet_ && manager && !manager->CurrentLevel()) {
        if (options_.firstLevel > 0)
            PublicParams::level = std::min(options_.firstLevel, PublicParams::kMaxLevel);
        levelSet_ = true;
    }
    if (options_.style == Style::None || finished_ || !manager)
        return;
    // The release goes out alone on the frame after the press, so the game never gets both in one
    // frame's events.
    if (tapUp_) {
        events.push_back(Pointer(InputEvent::Kind::PointerUp, *tapUp_));
        tapUp_.reset();
        return;
    }
    Node* level = manager->CurrentLevel();
    if (!level)
        return;
    // A node other than the remembered one means the game has moved on, whatever phase the last
    // level was in.
    if (level != level_.Get()) {
        // Past the last level asked for, only the bonus level that follows it is still played.
        if (pastLast_ && Hand::instance) {
            finished_ = true;
            return;
        }
        StartLevel(*level);
    }
    switch (phase_) {
    case Phase::Menu:
        // The skin window may open before the menu; a player leaves it (by "skip" once the bar is full).
        if (Time::GameTime() - playStart_ > options_.timeLimit) {
            Finish(false, events);
        } else if (Shown({"PLAY"})) {
            if (TapButton({"PLAY"}, events)) {
                phase_ = Phase::Playing;
                // The clock and the starting counts are taken anew here, so the result covers play
                // without the time spent in the menu.
                playStart_ = Time::GameTime();
                coinsAtStart_ = PublicParams::coins;
                starsAtStart_ = manager->countStar;
            }
        } else {
            TapButton({"continue", "skip"}, events);
        }
        break;
    case Phase::Playing:
        if (Time::GameTime() - playStart_ > options_.timeLimit)
            Finish(false, events);
        else if (Hand::instance)
            Play(events);
        else
            PlayBonus(events);
        break;
    case Phase::After:
        // The phase stays as it is after a tap; only a new level node, seen above, leads back to
        // Menu.
        TapButton({"NEXT", "CONTINUE", "continue", "skip"}, events);
        break;
    }
}

void AutoPlayer::Play(std::vector<InputEvent>& events) {
    Hand& hand = *Hand::instance.Get();
    // Made on the first frame of play and dropped by StartLevel, so each level gets a pilot built
    // from its own nodes.
    if (!pilot_)
        pilot_ = std::make_unique<HomeRunPilot>(*level_.Get(), hand,
                                                options_.style == Style::Hold ? HomeRunPilot::Style::Hold
                                                                              : HomeRunPilot::Style::Planned);
    if (hand.State() == HandState::win) {
        Finish(true, events);
        return;
    }
    HomeRunPilot::Touch touch = pilot_->Frame(hand);
    Press(events, touch.down);
    if (down_ && touch.drag != 0) {
        float width = float(Engine::Current().ScreenSize().x);
        // The drag adds to the finger's last position, and the clamp keeps it 10 pixels inside the
        // screen's edges.
        pointer_.x = std::clamp(pointer_.x + touch.drag, 10.0f, width - 10);
        events.push_back(Pointer(InputEvent::Kind::PointerMove, pointer_));
    }
}

// A bonus run: the finger stays down and drags the tip across the field, between the stars and clear of
// the dangers; the run ends with its star popup, won when the tip got as far as the finish.
void AutoPlayer::PlayBonus(std::vector<InputEvent>& events) {
    constexpr float kPixelsPerUnit = 8, kDragLimit = 24, kAtFinish = 1.5f;
    if (Shown({"CONTINUE"})) {
        // With the finish at z = 100, a furthest point of 98.5 or more wins. If no finish node was
        // ever seen, the run counts as lost.
        Finish(finishZ_ && reachedZ_ >= *finishZ_ - kAtFinish, events);
        return;
    }
    HandBonus* bonus = HandBonus::instance.Get();
    Node* tip = bonus ? bonus->hand.Get() : nullptr;
    Node* level = level_.Get();
    if (!tip || !level)
        return;
    std::vector<glm::vec3> stars;
    std::vector<BonusSteer::Danger> dangers;
    int starLayer = LayerTable::NameToLayer("Star"), dangerLayer = LayerTable::NameToLayer("Danger");
    int finishLayer = LayerTable::NameToLayer("Finish");
    // Collected anew on each frame, so the aim follows nodes that move or go. The finish is kept
    // in a member instead, because the popup check above reads it on a later frame.
    for (Node* node : level->Subtree(false)) {
        if (node->Layer() == starLayer)
            stars.push_back(node->GetTransform().Position());
        else if (node->Layer() == dangerLayer)
            dangers.push_back(Seen(*node));
        else if (node->Layer() == finishLayer)
            finishZ_ = node->GetTransform().Position().z;
    }
    glm::vec3 at = tip->GetTransform().Position();
    // The furthest point is kept, so a tip that falls back later does not lose what it reached.
    reachedZ_ = std::max(reachedZ_, at.z);
    Press(events, true);
    // This style holds the finger without steering; leaving only now still lets the progress above
    // decide the win.
    if (options_.style == Style::Hold)
        return;
    float aim = BonusSteer::Aim(at, stars, dangers);
    // An aim 2 units to the right drags 16 pixels; one 5 units away would need 40 and is cut to
    // 24, leaving the rest to later frames.
    float drag = std::clamp((aim - at.x) * kPixelsPerUnit, -kDragLimit, kDragLimit);
    float width = float(Engine::Current().ScreenSize().x);
    pointer_.x = std::clamp(pointer_.x + drag, 10.0f, width - 10);
    events.push_back(Pointer(InputEvent::Kind::PointerMove, pointer_));
}
