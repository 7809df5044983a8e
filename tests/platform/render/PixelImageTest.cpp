/*
 * Writes pictures to a temporary folder and reads them back, checking that pixels survive
 * unchanged and that unusable files or sizes are refused with a message. Failures come back as an
 * empty optional or false, with the reason in the error string.
 */
#include "platform/render/PixelImage.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

// A picture's header alone would make the decoder take any amount of memory: its size is checked first.
TEST(PixelImageTest, PicturesAreReadWithinTheSizeLimit) {
    testing_support::TempContent dir;
    std::string error;
    PixelImage wide(PixelImage::kMaxSide, 1);
    wide.Bytes()[0] = 200;
    ASSERT_TRUE(wide.WritePng((dir.Root() / "wide.png").string(), error)) << error;
    std::optional<PixelImage> read = PixelImage::Read(dir.Root() / "wide.png", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Width(), PixelImage::kMaxSide);
    EXPECT_EQ(read->At(0, 0).r, 200);

    // The side limit applies to reading: writing this picture succeeds, and only the read refuses
    // it.
    ASSERT_TRUE(PixelImage(1, PixelImage::kMaxSide + 1).WritePng((dir.Root() / "tall.png").string(), error));
    EXPECT_FALSE(PixelImage::Read(dir.Root() / "tall.png", error));
    EXPECT_EQ(error, "the picture is 1x4097 pixels; the limit is 4096 on each side");

    dir.Write("text.png", "not a picture");
    EXPECT_FALSE(PixelImage::Read(dir.Root() / "text.png", error));
    EXPECT_NE(error.find("cannot read the picture"), std::string::npos) << error;
    // Nothing ever writes to this pipe. An ordinary blocking open would wait for a writer, hanging
    // the test, so the file type has to be checked first.
    ASSERT_EQ(mkfifo((dir.Root() / "pipe.png").c_str(), 0600), 0);
    EXPECT_FALSE(PixelImage::Read(dir.Root() / "pipe.png", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// The writer's quick settings keep every pixel: what is read back is what was written, alpha included.
TEST(PixelImageTest, WrittenPicturesReadBackExactly) {
    testing_support::TempContent dir;
    std::string error;
    PixelImage image(37, 11);
    // Varies all four channels, so a lost alpha or swapped channel would show.
    for (size_t i = 0; i < image.Bytes().size(); ++i)
        image.Bytes()[i] = uint8_t((i * 7919u) ^ (i >> 3));
    ASSERT_TRUE(image.WritePng((dir.Root() / "noise.png").string(), error)) << error;
    std::optional<PixelImage> read = PixelImage::Read(dir.Root() / "noise.png", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->CountDifferent(image, 0), 0u);

    EXPECT_FALSE(image.WritePng((dir.Root() / "missing" / "noise.png").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(PixelImage(0, 0).WritePng((dir.Root() / "empty.png").string(), error));
    // Exact equality also shows that the earlier message was replaced, not appended to.
    EXPECT_EQ(error, "the picture is empty");
}

} // namespace
