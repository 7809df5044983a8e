#include "platform/data/AssetRef.h"

#include "platform/data/FieldTraits.h"
#include "platform/render/Mesh.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <optional>

using namespace platform;

namespace {

const char* kBox = R"({"primitive": "box", "size": [1, 2, 3]})";

class AssetRefTest : public ::testing::Test {
public:
    AssetRefTest() {
        content_.Write("meshes/box.json", kBox);
        logId_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Error)
                logged_.push_back(e.text);
        });
    }
    ~AssetRefTest() override { Log::RemoveListener(logId_); }

    // Reads a value as the field "skins/0" of scenes/start.json.
    AssetRef<Mesh> Read(const nlohmann::json& value) {
        ReadContext context("scenes/start", &*library_, errors_);
        PointerScope field(context, "skins");
        PointerScope item(context, 0);
        AssetRef<Mesh> ref;
        FieldTraits<AssetRef<Mesh>>::Read(value, ref, context);
        return ref;
    }

    testing_support::TempContent content_;
    std::optional<ContentLibrary> library_{std::in_place, content_.Root()};
    LoadErrors errors_;
    std::vector<std::string> logged_;
    int logId_ = 0;
};

// A file that is there is read when first asked for, once for every copy, and is the library's own asset.
TEST_F(AssetRefTest, AFileIsReadOnFirstUseAndSharedByCopies) {
    AssetRef<Mesh> ref = Read("meshes/box");
    ASSERT_TRUE(errors_.empty());
    AssetRef<Mesh> copy = ref;
    EXPECT_FALSE(ref.Loaded()) << "reading the naming file reads no mesh";
    content_.Write("meshes/box.json",
                   R"({"primitive": "box", "size": [4, 4, 4]})"); // as the first use finds it
    const std::shared_ptr<const Mesh>& mesh = copy.Get();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(ref.Loaded(), mesh) << "copies share one reading";
    LoadErrors none;
    EXPECT_EQ(library_->Load<Mesh>("meshes/box", none), mesh);
    EXPECT_FLOAT_EQ(mesh->Bounds().max.x - mesh->Bounds().min.x, 4.0f);
    EXPECT_EQ(FieldTraits<AssetRef<Mesh>>::Write(ref), "meshes/box");
    EXPECT_TRUE(logged_.empty());
}

// A file that is there but broken is reported at first use with the place that names it, then its own
// error; once, however often it is asked for; the validator's library reads it with the naming file.
TEST_F(AssetRefTest, ABrokenFileIsReportedWhereItIsNamed) {
    content_.Write("meshes/box.json", R"({"primitive": "blob"})");
    AssetRef<Mesh> ref = Read("meshes/box");
    ASSERT_TRUE(errors_.empty());
    EXPECT_FALSE(ref.Get());
    EXPECT_FALSE(ref.Get());
    ASSERT_EQ(logged_.size(), 2u);
    EXPECT_EQ(logged_[0], "scenes/start.json:/skins/0: cannot load a mesh \"meshes/box\"");
    EXPECT_TRUE(logged_[1].starts_with("meshes/box.json:")) << logged_[1];

    library_->SetReadAtOnce(true);
    Read("meshes/box");
    ASSERT_GE(errors_.size(), 2u);
    EXPECT_EQ(errors_[0].ToString(), "scenes/start.json:/skins/0: cannot load a mesh \"meshes/box\"");
    EXPECT_EQ(errors_[1].file, "meshes/box.json");
}

// What cannot name a file to read later fails with the naming file, as an asset field does.
TEST_F(AssetRefTest, WhatNamesNoFileFailsAtOnce) {
    struct Case {
        const char* name;
        nlohmann::json value;
        std::string error; // the first error's message; empty for none
    };
    const Case cases[] = {
        {"missing file", "meshes/gone", "cannot load a mesh \"meshes/gone\""},
        {"leaves the folder", "../meshes/box", "cannot load a mesh \"../meshes/box\""},
        {"absolute", (content_.Root() / "meshes/box.json").string(), "cannot load a mesh"},
        {"not a path", 5, "expected the path of a mesh, or null"},
        {"null", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        AssetRef<Mesh> ref = Read(c.value);
        EXPECT_TRUE(ref.IsNull());
        if (c.error.empty()) {
            EXPECT_TRUE(errors_.empty());
            continue;
        }
        ASSERT_FALSE(errors_.empty());
        EXPECT_EQ(errors_[0].file, "scenes/start.json");
        EXPECT_EQ(errors_[0].pointer, "/skins/0");
        EXPECT_TRUE(errors_[0].message.starts_with(c.error)) << errors_[0].message;
    }
}

// A reference kept after its library is gone reads nothing and says why.
TEST_F(AssetRefTest, AReferencePastItsLibraryReadsNothing) {
    AssetRef<Mesh> ref = Read("meshes/box");
    library_.reset();
    EXPECT_FALSE(ref.Get());
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_EQ(logged_[0],
              "scenes/start.json:/skins/0: cannot load a mesh \"meshes/box\": its content folder is closed");
}

} // namespace
