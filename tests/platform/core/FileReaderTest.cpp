/*
 * Reads different kinds and sizes of file through FileReader and checks whether text or an error
 * message comes back. Each test builds its own temporary folder. The first fills it with things
 * that are not regular files; the second tries sizes on both sides of a limit, given or default.
 */
#include "platform/core/FileReader.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// What stands where a file is expected decides: only a regular file is read, and
// nothing else is waited on or read without end.
TEST(FileReaderTest, ReadsRegularFilesAndRefusesEverythingElseAtOnce) {
    testing_support::TempContent dir;
    dir.Write("plain.txt", "1 down 10 10\n");
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(mkfifo((dir.Root() / "pipe.txt").c_str(), 0600), 0);
    // The link leads to a device that yields zeros without end, so the reader has to judge the
    // target and not the link.
    fs::create_symlink("/dev/zero", dir.Root() / "zero.txt");
    fs::create_directories(dir.Root() / "folder.txt");
    struct Case {
        const char* name;
        const char* error; // empty: read
    };
    const Case cases[] = {
        {"plain.txt", ""},
        {"missing.txt", "cannot open it (No such file or directory)"},
        {"pipe.txt", "not a regular file"},
        {"zero.txt", "not a regular file"},
        {"folder.txt", "a folder, not a file"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<std::string> text = FileReader::Read(dir.Root() / c.name, error);
        EXPECT_EQ(text.has_value(), *c.error == '\0') << c.name;
        // For the readable file c.error is empty, and an empty string is found in any text, so
        // this check then passes by itself.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        if (text) {
            EXPECT_EQ(*text, "1 down 10 10\n");
        }
    }
}

TEST(FileReaderTest, RefusesFilesLargerThanTheLimit) {
    testing_support::TempContent dir;
    dir.Write("five.txt", "12345");
    std::string error;
    // The limit itself is still allowed: five bytes pass with a limit of 5 and fail with 4.
    EXPECT_EQ(FileReader::Read(dir.Root() / "five.txt", error, 5), "12345");
    EXPECT_FALSE(FileReader::Read(dir.Root() / "five.txt", error, 4));
    EXPECT_EQ(error, "larger than 4 bytes, the limit for a file");
    // Sparse, so the test writes nothing of the size it claims.
    dir.Write("huge.txt", "");
    fs::resize_file(dir.Root() / "huge.txt", FileReader::kDefaultLimit + 1);
    EXPECT_FALSE(FileReader::Read(dir.Root() / "huge.txt", error));
    EXPECT_EQ(error, "larger than 16 MiB, the limit for a file");
    // One byte shorter than before, exactly at the default limit, so now the whole file must be
    // read.
    fs::resize_file(dir.Root() / "huge.txt", FileReader::kDefaultLimit);
    std::optional<std::string> atLimit = FileReader::Read(dir.Root() / "huge.txt", error);
    ASSERT_TRUE(atLimit) << error;
    EXPECT_EQ(atLimit->size(), FileReader::kDefaultLimit);
}

} // namespace
