// What the engine and the file-reading libraries ask of the system about
// files: the ranges the book probe reads, the failures they must tell apart
// from an empty read, and names beyond ASCII.

#include "tarnwick/file_access.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace tarnwick::test {
namespace {

constexpr std::size_t Everything = std::numeric_limits<std::size_t>::max();

std::vector<std::uint8_t> countingBytes(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return bytes;
}

TEST(FileAccess, ReadsTheRangeAskedForAndNoMore) {
    TemporaryFolder folder;
    // Past one 64 KiB block, so that a read spanning blocks is seen.
    const auto bytes = countingBytes(70000);
    folder.write("data.bin", bytes);
    const std::string path = folder.path() + "data.bin";
    const auto slice = [&](std::size_t from, std::size_t count) {
        const std::size_t end = std::min(bytes.size(), from + count);
        return std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(std::min(from, end)),
                                         bytes.begin() + static_cast<long>(end));
    };
    const struct {
        std::uint64_t offset;
        std::size_t limit;
    } cases[] = {
        {0, Everything}, {0, 10}, {65530, 20}, {69990, 100}, {70000, 5}, {90000, 5}, {3, 0},
    };
    for (const auto& c : cases) {
        const auto read = tarnwick::readFileBytes(path, c.offset, c.limit);
        ASSERT_TRUE(read.has_value()) << c.offset;
        EXPECT_EQ(*read, slice(c.offset, c.limit)) << c.offset << " " << c.limit;
    }
}

TEST(FileAccess, TellsAMissingFileFromAnEmptyOne) {
    TemporaryFolder folder;
    folder.write("empty.bin", {});
    folder.write("sub/inner.bin", {1});
    EXPECT_FALSE(tarnwick::readFileBytes(folder.path() + "absent.bin", 0, Everything).has_value());
    const auto empty = tarnwick::readFileBytes(folder.path() + "empty.bin", 0, Everything);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    EXPECT_TRUE(tarnwick::isRegularFile(folder.path() + "empty.bin"));
    EXPECT_TRUE(tarnwick::isRegularFile(folder.path() + "sub/inner.bin"));
    EXPECT_FALSE(tarnwick::isRegularFile(folder.path() + "sub"));
    EXPECT_FALSE(tarnwick::isRegularFile(folder.path() + "absent.bin"));
    EXPECT_FALSE(tarnwick::isRegularFile(""));
}

TEST(FileAccess, NamesOutsideAsciiArePassedAsUtf8) {
    TemporaryFolder folder;
    const std::string name = "\xD0\x97\xD0\xBE\xD1\x91-Zo\xC3\xAB/book.bin";  // Зоё-Zoë
    folder.write(name, {4, 5, 6});
    EXPECT_TRUE(tarnwick::isRegularFile(folder.path() + name));
    EXPECT_EQ(tarnwick::readFileBytes(folder.path() + name, 1, Everything),
              (std::vector<std::uint8_t>{5, 6}));
}

TEST(FileAccess, ExecutableFolderHoldsThisProgram) {
    const std::string own = executableFolder();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.back(), '/');
    // The test programs land in the output folder beside the engine.
    EXPECT_TRUE(tarnwick::isRegularFile(own + "tarnwick")) << own;
}

}  // namespace
}  // namespace tarnwick::test
