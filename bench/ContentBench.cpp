// What reading content on first use costs where the game does it: a level's template when its level is
// made (NEXT, a restart), and a skin's mesh and picture when the skin is first worn or shown in the shop.
// Each iteration reads into a fresh library, so what the file shares with others (props, models) is read
// too: the first level of a run, the worst case.
#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/NodeTemplate.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Sprite.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

using namespace platform;

namespace {

std::string Numbered(const char* pattern, int64_t n) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, int(n));
    return path;
}

template <class A> void ReadFresh(benchmark::State& state, const std::string& path) {
    Log::SetConsole(false);
    TypeRegistry::Instance().Link();
    for (auto _ : state) {
        ContentLibrary content(SR_CONTENT_DIR);
        LoadErrors errors;
        auto asset = content.Load<A>(path, errors);
        if (!asset || !errors.empty())
            state.SkipWithError(("cannot read " + path).c_str());
        benchmark::DoNotOptimize(asset);
    }
}

void BM_ReadLevelTemplate(benchmark::State& state) {
    ReadFresh<NodeTemplate>(state, Numbered("templates/levels/level_%02d", state.range(0)));
}

void BM_ReadSkinMesh(benchmark::State& state) {
    ReadFresh<Mesh>(state, Numbered("meshes/skins/skin_%02d", state.range(0)));
}

void BM_ReadSkinPicture(benchmark::State& state) {
    ReadFresh<Sprite>(state, Numbered("ui/skins/skin_%02d.png", state.range(0)));
}

} // namespace

BENCHMARK(BM_ReadLevelTemplate)->Arg(1)->Arg(2)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSkinMesh)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSkinPicture)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond);
