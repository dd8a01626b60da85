/*
 * Checks the binder against the built primitive libraries. Every name in the manifest must bind
 * from the library path made for it, and each library must export that one function and nothing
 * else. exportedFunctions() lists the exports by reading the dynamic symbol table straight from
 * the ELF file. Failures must name the missing file or symbol in their error text.
 */
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/library_binder.h"
#include "platform/primitives.h"
#include "support/test_support.h"

namespace tarnwick {
namespace {

TEST(Binder, EveryManifestLibraryExportsItsFunction) {
    int count = 0;
    const char* const* names = prim::primitiveNames(&count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        auto result = platform::bindFunction(platform::primitiveLibraryPath(names[i]), names[i]);
        // The binder's error text is printed when a lookup fails.
        EXPECT_NE(result.function, nullptr) << result.error;
    }
}

// The functions a shared library defines for others: the global and weak
// symbols of its dynamic symbol table that it does not import.
std::set<std::string> exportedFunctions(const std::string& path) {
    const std::vector<std::uint8_t> file = test::readFileBytes(path);
    std::set<std::string> names;
    // A file too short for an ELF header yields an empty set, which then fails the exact
    // comparison in the test below.
    if (file.size() < sizeof(Elf64_Ehdr)) return names;
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof header);
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        // Section headers start at e_shoff and sit e_shentsize bytes apart; the sh_link of the
        // dynamic symbol section gives the index of its string table.
        std::memcpy(&section, file.data() + header.e_shoff + i * header.e_shentsize,
                    sizeof section);
        if (section.sh_type != SHT_DYNSYM) continue;
        Elf64_Shdr strings;
        std::memcpy(&strings, file.data() + header.e_shoff + section.sh_link * header.e_shentsize,
                    sizeof strings);
        for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= section.sh_size;
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, file.data() + section.sh_offset + at, sizeof symbol);
            const int binding = ELF64_ST_BIND(symbol.st_info);
            // Undefined symbols are imports, and symbols of other types are not functions, so both
            // are skipped.
            if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC) continue;
            if (binding != STB_GLOBAL && binding != STB_WEAK) continue;
            // st_name is an offset into the string table and is read as a zero-terminated name.
            names.insert(
                reinterpret_cast<const char*>(file.data() + strings.sh_offset + symbol.st_name));
        }
    }
    return names;
}

TEST(Binder, EachLibraryExportsExactlyItsOneFunction) {
    int count = 0;
    const char* const* names = prim::primitiveNames(&count);
    for (int i = 0; i < count; ++i) {
        const std::set<std::string> exported =
            exportedFunctions(platform::primitiveLibraryPath(names[i]));
        // Set equality fails on an extra export as well as on a missing one.
        EXPECT_EQ(exported, std::set<std::string>{names[i]}) << names[i];
    }
}

TEST(Binder, MissingFileIsNamed) {
    auto result = platform::bindFunction("/nonexistent/libNOPE.so", "NOPE");
    EXPECT_EQ(result.function, nullptr);
    // The error must carry the path, so it shows which library is absent.
    EXPECT_NE(result.error.find("/nonexistent/libNOPE.so"), std::string::npos);
}

TEST(Binder, MissingSymbolIsNamed) {
    // An existing library is used, so the failure comes from the symbol lookup and not from
    // loading.
    auto path = platform::primitiveLibraryPath("MOVE_KEY_UPDATE");
    auto result = platform::bindFunction(path, "NOT_THERE");
    EXPECT_EQ(result.function, nullptr);
    EXPECT_NE(result.error.find("NOT_THERE"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick
