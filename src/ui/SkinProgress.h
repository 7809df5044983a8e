#pragma once
#include "platform/core/Handle.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace platform {
template <class T> struct Reflect;
class Node;
class SkinnedMeshRenderer;
class Text;
} // namespace platform

// The skin window between levels: a spinning preview of the skin being
// earned, whose bar fills by a fifth at every opening (saved), with a
// percentage counter, the banner of the coins that come with the skin, the
// open button ("OPEN NOW", or "GET" once the bar is full) and the continue
// button. After the skin was granted it shows its unlocked form instead.
class SkinProgress : public platform::Component {
public:
    // What each opening adds to the saved fill.
    static constexpr float kStep = 0.2f;
    // How long the bar takes to reach its new fill.
    static constexpr float kBarSeconds = 2.0f;
    // The wait of each step of the percentage counter.
    static constexpr float kCountStep = 0.015f;
    // Degrees a second the preview turns about its up axis.
    static constexpr float kSpinSpeed = 50.0f;

    platform::Handle<platform::Text> ctars_counter;
    platform::Handle<platform::Text> progress_counter;
    platform::Handle<platform::Text> buttonOpenText;
    platform::Handle<platform::Text> buttonContinueText;
    platform::Handle<platform::Node> free_coins_baner;
    platform::Handle<platform::Node> button_open_now;
    platform::Handle<platform::Node> label_unlocked;
    platform::Handle<platform::Node> button_continue;
    platform::Handle<platform::Node> model_all;
    // The preview's two models of the skin: the lit child and its shadow on the floor.
    platform::Handle<platform::SkinnedMeshRenderer> s1;
    platform::Handle<platform::SkinnedMeshRenderer> s2;
    // The bar's fill; its local scale is (1, fill, 1).
    platform::Handle<platform::Node> progress;
    int openProgress = 25;

    void OnEnable() override;
    // Spins the preview.
    void Update() override;

    // Opens for the skin being earned, or (unlocked) for the skin just obtained.
    void ShowWindow(int free_coins, bool unlocked);
    // Runs the bar and the counter from start to end (fractions) and captions the open button.
    void SetPtogress(float start, float end);
    // The unlocked form: full bar, "100%", the unlocked label and the continue button.
    void SetUnlocked();
    // Activates obj and pops its scale from scaleStart to scaleFin.
    void AnimationObject(platform::Node* obj, float scaleStart, float scaleFin);

    // The number the counter shows next.
    int CurrentCount() const { return current_count; }

private:
    template <class T> friend struct platform::Reflect;

    void ShowSkin(int index);
    void HideElements();
    void PopLater(float delay, const platform::Handle<platform::Node>& obj, float scaleStart, float scaleFin);
    platform::Routine loopDelay(int end);
    static void SetText(const platform::Handle<platform::Text>& label, const std::string& text);

    int current_count = 0;
    // The counter's current wait.
    platform::RoutineHandle counting_;
};
