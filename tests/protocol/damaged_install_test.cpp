// An installed tree damaged the way disks, downloads and partial copies damage
// one. Whatever would make the engine play wrongly (or crash in the loader)
// stops the start before "uciok", naming the file, on standard output and
// standard error; a book it cannot trust is only reported, and the engine
// plays without it. Each case damages a fresh copy of the built engine, laid
// out as an install (bin/, lib/tarnwick/, share/tarnwick/) and started from a
// working directory that holds nothing of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "protocol/engine_process.h"
#include "support/test_support.h"

namespace tarnwick::test {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

bool windowsEngine() {
    return engineUnderTest().ends_with(".exe");
}

std::string libraryFile(const std::string& name) {
    return windowsEngine() ? name + ".dll" : "lib" + name + ".so";
}

// The built engine as an install in `folder`; returns the engine's path.
std::string installedCopy(const TemporaryFolder& folder) {
    const fs::path engine = engineUnderTest();
    const fs::path built = engine.parent_path();
    fs::create_directories(folder.path() + "bin");
    fs::create_directories(folder.path() + "lib/tarnwick");
    for (const auto& entry : fs::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        const bool library =
            (name.starts_with("lib") && name.ends_with(".so")) || name.ends_with(".dll");
        if (library) fs::copy_file(entry.path(), folder.path() + "lib/tarnwick/" + name);
    }
    const std::string copy = folder.path() + "bin/" + engine.filename().string();
    fs::copy_file(engine, copy);
    for (const std::string file :
         {"databin/Starboard.bin", "databin/Transkqv.bin", "databin/Double.vec", "mirvelkey1.mvk",
          "mirvelkey2.mvk", "Book/pelgrin.pgq"}) {
        folder.write("share/tarnwick/" + file, readFileBytes((built / file).string()));
    }
    return copy;
}

using Damage = std::function<void(Bytes&)>;

Damage removed() {
    return {};
}
Damage cutInHalf() {
    return [](Bytes& b) { b.resize(b.size() / 2); };
}
Damage zeroFilled() {
    return [](Bytes& b) { std::fill(b.begin(), b.end(), std::uint8_t{0}); };
}
// Flips bit `bit` of byte `at`; a negative `at` counts from the middle.
Damage bitFlipped(long at, int bit) {
    return [at, bit](Bytes& b) {
        const std::size_t i = at < 0 ? b.size() / 2 : static_cast<std::size_t>(at);
        b.at(i) ^= static_cast<std::uint8_t>(1u << bit);
    };
}

struct DamagedFile {
    const char* what;                // for the transcript
    std::string file;                // relative to the install's top folder
    Damage damage;                   // empty: the file is removed
    bool refused;                    // else reported, and the engine plays on
    std::vector<std::string> named;  // what the message must name
};

// Line e1-e8 of the line table: the rook line up the board, code 2.
constexpr long LineE1E8Byte = 2 * (0x74 * 120 + 0x04);
// The value of direction step 1 in the translation file.
constexpr long FirstStepValueByte = 976 + 2;
// The doubled-pawn value of pawn mask 3 (a tunable value).
constexpr long PawnMask3ValueByte = 1120 + 4 * 3 + 2;

TEST(DamagedInstall, RefusedAtStartOrReportedAndPlayedWithout) {
    const std::string lib = "lib/tarnwick/";
    const std::string data = "share/tarnwick/";
    const std::string transit = libraryFile("KING_TRANSIT_SAFE_C8");
    const std::string order = libraryFile("ORDER_RANGE");
    const std::string keys = libraryFile("LOAD_HASH_CODES");
    const std::vector<DamagedFile> cases = {
        {"library removed", lib + transit, removed(), true, {"bin/" + transit, lib + transit}},
        {"library cut in half", lib + order, cutInHalf(), true, {lib + order}},
        {"library with one bit flipped", lib + keys, bitFlipped(-1, 2), true, {lib + keys}},
        {"Double.vec zero-filled", data + "databin/Double.vec", zeroFilled(), true, {"Double.vec"}},
        {"Double.vec with one bit flipped",
         data + "databin/Double.vec",
         bitFlipped(LineE1E8Byte, 0),
         true,
         {"Double.vec"}},
        {"Transkqv.bin with a direction step's bit flipped",
         data + "databin/Transkqv.bin",
         bitFlipped(FirstStepValueByte, 0),
         true,
         {"Transkqv.bin"}},
        {"mirvelkey1.mvk zero-filled",
         data + "mirvelkey1.mvk",
         zeroFilled(),
         true,
         {"mirvelkey1.mvk"}},
        {"mirvelkey2.mvk zero-filled",
         data + "mirvelkey2.mvk",
         zeroFilled(),
         true,
         {"mirvelkey2.mvk"}},
        {"Transkqv.bin with a pawn value's bit flipped",
         data + "databin/Transkqv.bin",
         bitFlipped(PawnMask3ValueByte, 0),
         false,
         {"Transkqv.bin"}},
        {"mirvelkey1.mvk with one bit flipped",
         data + "mirvelkey1.mvk",
         bitFlipped(100, 3),
         false,
         {"mirvelkey1.mvk"}},
        {"book removed", data + "Book/pelgrin.pgq", removed(), false, {"pelgrin.pgq"}},
        {"book cut in half", data + "Book/pelgrin.pgq", cutInHalf(), false, {"pelgrin.pgq"}},
        {"book with one bit flipped",
         data + "Book/pelgrin.pgq",
         bitFlipped(-1, 0),
         false,
         {"pelgrin.pgq"}},
    };
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        TemporaryFolder elsewhere;
        const std::string engine = installedCopy(folder);
        const std::string path = folder.path() + c.file;
        if (c.damage) {
            Bytes bytes = readFileBytes(path);
            c.damage(bytes);
            folder.write(c.file, bytes);
        } else {
            fs::remove(path);
        }

        EngineProcess process(engine, elsewhere.path());
        process.send("uci\nisready\nposition startpos\ngo depth 2\n");
        const std::string untilMove = process.readUntil("bestmove");
        // A refused start has ended the engine, and its input with it.
        if (untilMove.find("bestmove") != std::string::npos) process.send("quit\n");
        process.closeInput();
        const EngineProcess::Ending end = process.finish();
        const std::string& output = end.output;

        const std::size_t info = output.find("info string ");
        ASSERT_NE(info, std::string::npos) << output;
        // Windows names folders with either slash.
        std::string line = output.substr(info, output.find('\n', info) - info);
        std::string errors = end.errors;
        std::replace(line.begin(), line.end(), '\\', '/');
        std::replace(errors.begin(), errors.end(), '\\', '/');
        for (const std::string& name : c.named) {
            EXPECT_NE(line.find(name), std::string::npos) << name << " in " << line;
        }
        const std::size_t uciok = output.find("\nuciok\n");
        ASSERT_TRUE(end.exitStatus.has_value());
        if (c.refused) {
            EXPECT_EQ(uciok, std::string::npos) << output;
            EXPECT_EQ(output.find("bestmove"), std::string::npos) << output;
            EXPECT_NE(*end.exitStatus, 0);
            EXPECT_NE(errors.find(c.named.front()), std::string::npos) << errors;
        } else {
            ASSERT_NE(uciok, std::string::npos) << output;
            EXPECT_LT(info, uciok) << "reported during start-up";
            EXPECT_NE(untilMove.find("\nbestmove "), std::string::npos) << output;
            EXPECT_EQ(*end.exitStatus, 0);
        }
        // The line that goes into the transcript.
        std::cout << c.what << " -> " << line
                  << (c.refused ? " (before uciok; no uciok)" : " (before uciok; played on)")
                  << '\n';
    }
}

}  // namespace
}  // namespace tarnwick::test
