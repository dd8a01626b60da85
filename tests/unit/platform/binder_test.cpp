#include <gtest/gtest.h>

#include <filesystem>

#include "platform/library_binder.h"
#include "platform/primitives.h"

namespace tarnwick {
namespace {

TEST(Binder, EveryManifestLibraryExportsItsFunction) {
    int count = 0;
    const char* const* names = prim::primitiveNames(&count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        auto result = platform::bindFunction(platform::primitiveLibraryPath(names[i]), names[i]);
        EXPECT_NE(result.function, nullptr) << result.error;
    }
}

TEST(Binder, MissingFileIsNamed) {
    auto result = platform::bindFunction("/nonexistent/libNOPE.so", "NOPE");
    EXPECT_EQ(result.function, nullptr);
    EXPECT_NE(result.error.find("/nonexistent/libNOPE.so"), std::string::npos);
}

TEST(Binder, MissingSymbolIsNamed) {
    auto path = platform::primitiveLibraryPath("MOVE_KEY_UPDATE");
    auto result = platform::bindFunction(path, "NOT_THERE");
    EXPECT_EQ(result.function, nullptr);
    EXPECT_NE(result.error.find("NOT_THERE"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick
