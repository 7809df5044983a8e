/*
 * Shows the skin being earned and advances its saved fill on each activation. OnEnable leads to
 * ShowWindow, which picks the mesh, saves the new fill, and starts the bar, the counter and the
 * delayed pops of the buttons. SetUnlocked replaces that display with the finished one and stops
 * the bar and counter first. The counter is a chain of short routines that share current_count,
 * with counting_ holding the newest so that it can be stopped.
 */
#include "ui/SkinProgress.h"

#include "flow/GameManager.h"
#include "flow/PublicParams.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Time.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "util/Util.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

using namespace platform;

SR_REFLECT(SkinProgress) {
    t.Field("ctars_counter", &SkinProgress::ctars_counter)
        .Field("progress_counter", &SkinProgress::progress_counter)
        .Field("buttonOpenText", &SkinProgress::buttonOpenText)
        .Field("buttonContinueText", &SkinProgress::buttonContinueText)
        .Field("free_coins_baner", &SkinProgress::free_coins_baner)
        .Field("button_open_now", &SkinProgress::button_open_now)
        .Field("label_unlocked", &SkinProgress::label_unlocked)
        .Field("button_continue", &SkinProgress::button_continue)
        .Field("model_all", &SkinProgress::model_all)
        .Field("s1", &SkinProgress::s1)
        .Field("s2", &SkinProgress::s2)
        .Field("progress", &SkinProgress::progress)
        .Field("openProgress", &SkinProgress::openProgress)
        .Field("current_count", &SkinProgress::current_count)
        .Operation("SetUnlocked", &SkinProgress::SetUnlocked);
}

namespace {

void SetActive(const Handle<Node>& node, bool active) {
    if (Node* n = node.Get())
        n->SetActive(active);
}

std::string Percent(int count) {
    return std::to_string(count) + "%";
}

} // namespace

void SkinProgress::OnEnable() {
    GameManager* manager = GameManager::instance.Get();
    // Activation always opens the earning form; without a manager there are no coins to announce.
    ShowWindow(manager ? manager->FreeCoins : 0, false);
}

void SkinProgress::Update() {
    if (Node* model = model_all.Get()) {
        Transform& t = model->GetTransform();
        // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02
        // s turns the model by 1 degree.
        glm::quat turn = glm::angleAxis(glm::radians(Time::DeltaTime() * kSpinSpeed), glm::vec3(0, 1, 0));
        t.SetLocalRotation(t.LocalRotation() * turn);
    }
}

void SkinProgress::ShowWindow(int free_coins, bool unlocked) {
    int index = PublicParams::item;
    if (!unlocked) {
        GameManager* manager = GameManager::instance.Get();
        // Without a manager the index is -1, which ShowSkin rejects with a warning, leaving the
        // meshes as they are.
        index = manager ? manager->GetNextSkinIndex() : -1;
    }
    ShowSkin(index);
    if (unlocked) {
        SetUnlocked();
        return;
    }
    float old = PublicParams::skinProgress;
    // A saved 0.4 becomes 0.6; at 1 the clamp holds it there over further openings. The new fill
    // is saved before the animation starts, so leaving early loses nothing.
    float fill = std::clamp(old + kStep, 0.0f, 1.0f);
    PublicParams::skinProgress = fill;
    if (PublicParams* params = PublicParams::instance.Get())
        params->SaveGame();
    SetPtogress(old, fill);
    // Everything that pops in later has to be off first, or it would be seen at rest before its
    // pop.
    HideElements();
    // The limit sits just below 1 to allow for rounding in the repeated additions: 0.8 reads
    // "continue", 1.0 reads "skip".
    SetText(buttonContinueText, fill > 0.99f ? "skip" : "continue");
    AnimationObject(&GetNode(), 0.5f, 1);
    // The open button arrives half a second before the continue button.
    PopLater(0.5f, button_open_now, 1.5f, 1);
    PopLater(1.0f, button_continue, 1.5f, 1);
    // The banner is already hidden here; with coins it pops 0.4 s in and settles at 0.7 of full
    // scale.
    if (free_coins == 0) {
        SetActive(free_coins_baner, false);
        return;
    }
    Handle<SkinProgress> self(this);
    Util::DelayCall(this, 0.4f, [self, free_coins] {
        if (!self)
            return;
        SetText(self->ctars_counter, "+" + std::to_string(free_coins));
        self->AnimationObject(self->free_coins_baner.Get(), 1.5f, 0.7f);
    });
}

// Both models take the skin's mesh; an index without one (a bad save) or a mesh that cannot be read keeps
// the meshes shown.
void SkinProgress::ShowSkin(int index) {
    PublicParams* params = PublicParams::instance.Get();
    if (!params || index < 0 || index >= int(params->skinMeshes.size())) {
        Log::Warning("SkinProgress: no skin mesh at index " + std::to_string(index));
        return;
    }
    const std::shared_ptr<const Mesh>& mesh = params->skinMeshes[size_t(index)].Get();
    for (SkinnedMeshRenderer* model : {s1.Get(), s2.Get()})
        if (model && mesh)
            model->sharedMesh = mesh;
}

void SkinProgress::HideElements() {
    SetActive(free_coins_baner, false);
    SetActive(button_continue, false);
    SetActive(label_unlocked, false);
    SetActive(button_open_now, false);
}

void SkinProgress::SetPtogress(float start, float end) {
    Log::Info(std::to_string(end));
    if (Text* open = buttonOpenText.Get()) {
        bool full = end >= 1;
        open->text = full ? "GET" : "OPEN NOW";
        open->fontSize = full ? 60 : 40;
    }
    if (Node* bar = progress.Get()) {
        // The bar is put at the old fill first, so that the tween runs from there and not from
        // wherever an earlier visit left it.
        bar->GetTransform().SetLocalScale({1, start, 1});
        Tweens::Scale(*bar, {1, end, 1}, kBarSeconds).SetEase(Ease::OutCubic);
    }
    // Two chains running at once would both advance current_count, so the old one ends before the
    // count is reset.
    StopRoutine(counting_);
    current_count = int(start * 100);
    SetText(progress_counter, Percent(current_count));
    // Halves go to the even neighbour, as the default rounding mode does.
    int target = int(std::nearbyint(end * 100));
    counting_ = StartRoutine(loopDelay(target));
}

// Each run waits, shows one number and starts its successor. From 20 to 40 it shows 20 through 40,
// leaves current_count at 41, and one last run finds nothing to do. The successor may start before
// the increment because it reads the count only after its own wait.
Routine SkinProgress::loopDelay(int end) {
    co_await WaitSeconds{kCountStep};
    if (end >= current_count) {
        // Keeping the newest handle lets StopRoutine reach the wait that is pending now.
        counting_ = StartRoutine(loopDelay(end));
        SetText(progress_counter, Percent(current_count));
        current_count += 1;
    }
}

// The skin may come while the bar and the counter of the visit still run (an ad stops game time under them):
// they stop here, so that neither takes the full bar and "100%" back afterwards.
void SkinProgress::SetUnlocked() {
    HideElements();
    StopRoutine(counting_);
    SetText(progress_counter, "100%");
    if (Node* bar = progress.Get()) {
        // A live tween would overwrite the full scale set on the next line.
        Tweens::Kill(*bar);
        bar->GetTransform().SetLocalScale(glm::vec3(1));
    }
    PopLater(0.3f, label_unlocked, 1.5f, 1);
    PopLater(0.6f, button_continue, 1.5f, 1);
}

void SkinProgress::AnimationObject(Node* obj, float scaleStart, float scaleFin) {
    if (!obj)
        return;
    // A null object is skipped, so callers can pass whatever their handle yields.
    obj->SetActive(true);
    Tweens::Pop(*obj, glm::vec3(scaleStart), glm::vec3(scaleFin), 0.3f);
}

void SkinProgress::PopLater(float delay, const Handle<Node>& obj, float scaleStart, float scaleFin) {
    Handle<SkinProgress> self(this);
    // The handle is copied into the call and resolved only when the delay ends, so an object
    // destroyed in between is skipped.
    Util::DelayCall(this, delay, [self, obj, scaleStart, scaleFin] {
        if (self)
            self->AnimationObject(obj.Get(), scaleStart, scaleFin);
    });
}

void SkinProgress::SetText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get())
        t->text = text;
}
