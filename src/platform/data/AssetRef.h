#pragma once
#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/LoadError.h"

#include <memory>
#include <string>

namespace platform {

// An asset named by a data file and read when it is first asked for, so that
// content a player may never reach (a shop picture, a later level) costs
// nothing at start-up. A file that is missing or named unsafely is reported
// when the naming file is read, like any other field; a file that is there
// but cannot be read is logged at first use, with the place that names it.
// The validator reads every reference at once (ContentLibrary::SetReadAtOnce).
// Copies share one reading: clones of a template read the asset once.
template <class A> class AssetRef {
public:
    AssetRef() = default;
    // An asset at hand (built in code, or read already).
    AssetRef(std::shared_ptr<const A> asset) {
        if (asset)
            state_ = std::make_shared<State>(State{asset->AssetPath(), {}, {}, std::move(asset), true});
    }
    // The asset at `path` of `content`, read on first use; `where` is the place that names it.
    AssetRef(std::string path, ContentLibrary& content, LoadError where)
        : state_(std::make_shared<State>(
              State{std::move(path), content.Anchor(), std::move(where), nullptr, false})) {}

    // True when the reference names nothing.
    bool IsNull() const { return !state_; }
    // The content path named (empty for none).
    const std::string& Path() const { return state_ ? state_->path : None().path; }
    // The asset, read on the first call; nullptr when none is named or it cannot be read (logged once).
    const std::shared_ptr<const A>& Get() const {
        if (!state_)
            return None().asset;
        if (!state_->read)
            Read(*state_);
        return state_->asset;
    }
    // The asset when it has been read, without reading it.
    const std::shared_ptr<const A>& Loaded() const { return state_ ? state_->asset : None().asset; }

private:
    struct State {
        std::string path;
        std::weak_ptr<ContentLibrary* const> content;
        LoadError where;
        std::shared_ptr<const A> asset;
        bool read = false;
    };

    static const State& None() {
        static const State none;
        return none;
    }

    static void Read(State& s) {
        s.read = true;
        std::shared_ptr<ContentLibrary* const> content = s.content.lock();
        LoadError failure = s.where;
        LoadErrors causes;
        if (content)
            s.asset = (*content)->template Load<A>(s.path, causes);
        if (s.asset)
            return;
        failure.message = "cannot load " + A::AssetKind() + " \"" + s.path + "\"" +
                          (content ? "" : ": its content folder is closed");
        Log::Error(failure.ToString());
        for (const LoadError& e : causes)
            Log::Error(e.ToString());
    }

    std::shared_ptr<State> state_;
};

} // namespace platform
