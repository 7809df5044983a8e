/*
 * Drives buttons with pointer events and direct Click calls, and watches the effect on a reflected
 * counter component. Each test starts from kScene, whose onClick binding adds 3 to the counter, so
 * a total of 9 means three clicks. The topmost raycast target under the pointer decides which
 * button, if any, takes a press. The last two tests also write templates into the content folder
 * and load them, to check how bindings find their targets and how bad ones are reported.
 */
#include "platform/ui/Button.h"

#include "UiFixture.h"
#include "platform/data/NodeTemplate.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// What buttons bound in data files call.
class ClickCounter : public Component {
public:
    // Receives the binding's "argument", which is 3 in kScene.
    void Add(int n) { total += n; }
    // Takes no argument and has its own count, so bindings to it leave total alone.
    void Ping() { ++pings; }
    int total = 0;
    int pings = 0;
};

} // namespace

// The strings are the names that a binding's "operation" field must use; "Explode" below fails
// because it is not among them.
SR_REFLECT(ClickCounter) {
    t.Operation("Add", &ClickCounter::Add).Operation("Ping", &ClickCounter::Ping);
}

namespace {

// A 400x200 button in the middle of a 270x480 screen (pixels (85, 215) to
// (185, 265)) with a label child, and a cover image over its right end.
const char* kScene = R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "button", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 200]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": "counter"}, "operation": "Add", "argument": 3}]}}],
     "children": [{"name": "label", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
        {"type": "Text", "fields": {"text": "GO"}}]}]},
    {"name": "cover", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [180, 0],
        "sizeDelta": [40, 200]}}, {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}]},
  {"id": "counter", "name": "counter", "components": [{"type": "ClickCounter"}]}])";

// Canvas units are four to a pixel. The cover is centred 180 / 4 = 45 pixels right of x = 135 and
// is 10 wide, so it spans 175 to 185; x = 183 is therefore on both cover and button. The label
// spans 122.5 to 147.5, which leaves x = 110 on the bare button.
const glm::vec2 kOnButton{110, 240}, kOnLabel{135, 240}, kOnCover{183, 240}, kOffButton{135, 300};

class ButtonTest : public testing_support::UiFixture {
public:
    // Needs a scene that holds the "counter" node, so call it after StartUi.
    int Total() { return Get<ClickCounter>("counter").total; }
    // Moves to the release point before letting go, as a real drag would, so a press can end
    // somewhere other than where it began.
    void Tap(glm::vec2 down, glm::vec2 up) {
        Pointer(InputEvent::Kind::PointerDown, down);
        Pointer(InputEvent::Kind::PointerMove, up);
        Pointer(InputEvent::Kind::PointerUp, up);
    }
};

// Pressed on release inside the button, the bound operation runs with its argument.
TEST_F(ButtonTest, ClicksWhenReleasedInside) {
    // A click needs both ends of the gesture on the button. A press on the label counts because
    // the label is a child of the button, while the cover is a sibling and swallows the press.
    struct Case {
        const char* name;
        glm::vec2 down, up;
        int clicks;
    } cases[] = {{"press and release inside", kOnButton, kOnButton, 1},
                 {"released outside", kOnButton, kOffButton, 0},
                 {"pressed outside, released inside", kOffButton, kOnButton, 0},
                 {"on the label child", kOnLabel, kOnButton, 1},
                 {"on the cover drawn above it", kOnCover, kOnCover, 0}};
    StartUi(kScene);
    for (const Case& c : cases) {
        // The counter keeps adding up across cases, so each one is judged by its difference.
        const int before = Total();
        Tap(c.down, c.up);
        EXPECT_EQ(Total() - before, 3 * c.clicks) << c.name;
    }
    // Down and up within one frame still clicks.
    InputEvent down{InputEvent::Kind::PointerDown, kOnButton, ""},
        up{InputEvent::Kind::PointerUp, kOnButton, ""};
    Frame(1.0f / 60.0f, {down, up});
    // Two of the cases above clicked, giving 6, and this press adds 3.
    EXPECT_EQ(Total(), 9);
}

// The topmost raycast target takes the press; a graphic that is no target lets it through.
TEST_F(ButtonTest, TopmostTargetTakesThePress) {
    StartUi(kScene);
    const glm::vec2 screen{270, 480};
    EXPECT_EQ(UiInput::Raycast(Tree(), kOnCover, screen), Find("Canvas/cover").GetComponent<Graphic>());
    // The search stops at the topmost target: the cover has no button, and the one beneath it is
    // not considered.
    EXPECT_EQ(UiInput::ButtonAt(Tree(), kOnCover, screen), nullptr);
    // The cover is still drawn over the button; it only stops taking part in raycasts.
    Find("Canvas/cover").GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UiInput::ButtonAt(Tree(), kOnCover, screen), Find("Canvas/button").GetComponent<Button>());
    Tap(kOnCover, kOnCover);
    EXPECT_EQ(Total(), 3);
}

// A button that is not interactable, inactive or deactivated mid-press does not click.
TEST_F(ButtonTest, OnlyInteractableButtonsClick) {
    StartUi(kScene);
    auto& button = Get<Button>("Canvas/button");
    button.interactable = false;
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(Total(), 0);
    // Restored so that the inactive node is the only reason left for the next tap to do nothing.
    button.interactable = true;
    Find("Canvas/button").SetActive(false);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(Total(), 0);
    Find("Canvas/button").SetActive(true);
    Pointer(InputEvent::Kind::PointerDown, kOnButton);
    // The press was made while the button could still be used, so the state has to be checked
    // again on release.
    button.interactable = false;
    Pointer(InputEvent::Kind::PointerUp, kOnButton);
    EXPECT_EQ(Total(), 0);
}

// The button's image darkens while it is held and fades when it is not interactable.
TEST_F(ButtonTest, TintShowsHeldAndDisabled) {
    StartUi(kScene);
    auto& image = Get<Image>("Canvas/button");
    auto& button = Get<Button>("Canvas/button");
    Pointer(InputEvent::Kind::PointerDown, kOnButton);
    EXPECT_EQ(image.tint, button.pressedColor);
    // 199 of 255 is a factor of about 0.78, which shows that the tint reaches the drawn pixels and
    // not just the field.
    EXPECT_TRUE(Near(Render(), glm::ivec2(kOnButton), {199, 199, 199, 255}, 3));
    // Letting go outside clears the held tint too, although it makes no click.
    Pointer(InputEvent::Kind::PointerUp, kOffButton);
    EXPECT_EQ(image.tint, glm::vec4(1));
    button.interactable = false;
    Frame();
    EXPECT_EQ(image.tint, button.disabledColor);
}

// Listeners from code run after the bindings; a binding whose target is gone is skipped.
TEST_F(ButtonTest, ListenersAndLostTargets) {
    StartUi(kScene);
    auto& button = Get<Button>("Canvas/button");
    std::vector<int> seen;
    auto& counter = Get<ClickCounter>("counter");
    // Reads the total at the moment it is called, so seeing 3 rather than 0 proves that the
    // binding ran first.
    button.AddListener([&] { seen.push_back(counter.total); });
    button.Click();
    EXPECT_EQ(seen, std::vector<int>{3});
    // Must come before the counter is destroyed, because the first listener holds a reference to
    // it.
    button.RemoveAllListeners();
    Handle<ClickCounter> target(&counter);
    World::Destroy(Find("counter"));
    Frame();
    // Confirms that the target is really gone; otherwise the click below would not exercise a lost
    // target.
    ASSERT_FALSE(target);
    button.AddListener([&] { seen.push_back(-1); });
    button.Click();
    EXPECT_EQ(seen, (std::vector<int>{3, -1}));
    button.RemoveAllListeners();
    button.Click();
    EXPECT_EQ(seen.size(), 2u);
}

// A cloned button calls the clone of its target, not the original.
TEST_F(ButtonTest, ClonesCallTheirOwnTarget) {
    content_.Write("templates/panel.json",
                   R"({"nodes": [{"id": "root", "components": [{"type": "ClickCounter"}],
        "children": [{"components": [{"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "root"}, "operation": "Ping"}]}}]}]}]})");
    StartUi(kScene);
    LoadErrors errors;
    auto panel = GetEngine().Content().Load<NodeTemplate>("templates/panel", errors);
    ASSERT_TRUE(panel) << (errors.empty() ? "" : errors.front().ToString());
    Node* a = World::Instantiate(*panel);
    Node* b = World::Instantiate(*panel);
    // Child 0 is the button node. Its binding names "root", which both instances have, so only the
    // counter of b may change.
    b->Child(0)->GetComponent<Button>()->Click();
    EXPECT_EQ(a->GetComponent<ClickCounter>()->pings, 0);
    EXPECT_EQ(b->GetComponent<ClickCounter>()->pings, 1);
}

// Bad bindings are load errors that say where and what.
TEST_F(ButtonTest, BadBindingsAreLoadErrors) {
    // The pointer is the JSON path of the fault, with 0 for the first binding, and the message is
    // a fragment of the text. The huge argument is 2^64 - 1, a valid JSON number that does not fit
    // the int that Add takes.
    struct Case {
        const char* binding;
        const char* pointer;
        const char* message;
    } cases[] = {
        {R"({"target": {"ref": "root"}, "operation": "Explode"})", "/onClick/0/target", "Explode"},
        {R"({"target": {"ref": "nobody"}, "operation": "Ping"})", "/onClick/0/target", "nobody"},
        {R"({"operation": "Ping"})", "/onClick/0/target", "needs a target"},
        {R"({"target": {"ref": "root"}, "operation": "Add", "argument": "three"})", "/onClick/0/argument",
         "number"},
        {R"({"target": {"ref": "root"}, "operation": "Add", "argument": 18446744073709551615})",
         "/onClick/0/argument", "number"},
        {R"({"target": {"ref": "root"}, "operation": ""})", "/onClick/0/operation", "operation"},
        {R"({"target": {"ref": "root"}, "operation": "Ping", "colour": 1})", "/onClick/0/colour", "unknown"},
        {R"(["root", "Ping"])", "/onClick/0", "expected a binding"},
    };
    StartUi(kScene);
    for (const Case& c : cases) {
        content_.Write("templates/bad.json", std::string(R"({"nodes": [{"id": "root", "components": [
            {"type": "ClickCounter"}, {"type": "Button", "fields": {"onClick": [)") +
                                                 c.binding + "]}}]}]}");
        // Each case rewrites the same template path, so the cache is emptied to make the load read
        // the new text.
        GetEngine().Content().ClearCache();
        LoadErrors errors;
        EXPECT_FALSE(GetEngine().Content().Load<NodeTemplate>("templates/bad", errors)) << c.binding;
        // Stops the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(errors.empty()) << c.binding;
        const std::string text = errors.front().ToString();
        EXPECT_NE(text.find(c.pointer), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

} // namespace
