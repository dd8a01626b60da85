// Writes the data and key files into the folder given as the only argument.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "generators.h"
#include "tarnwick/data_format.h"

namespace {

using tarnwick::tools::FileImage;

// One seed per key file, so that the A and B halves are independent.
constexpr std::uint64_t KeySeedA = 0x5EED0001A5A5A5A5ULL;
constexpr std::uint64_t KeySeedB = 0x5EED0002C3C3C3C3ULL;

// Closing before the check makes a failed flush of buffered data show in the stream state; on
// failure the path is printed and false returned.
bool save(const std::filesystem::path& path, const FileImage& image) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    namespace format = tarnwick::format;
    namespace tools = tarnwick::tools;
    std::filesystem::path folder(argv[1]);
    std::error_code error;
    // Only databin is created, so every file path must lie in a folder that exists by then.
    std::filesystem::create_directories(folder / "databin", error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", (folder / "databin").string().c_str(),
                     error.message().c_str());
        return 1;
    }
    // && stops at the first failed save, so the files after it are not written, while those before
    // it stay on disk.
    bool ok = save(folder / format::StartPositionFile, tools::startPositionImage()) &&
              save(folder / format::TranslationFile, tools::translationImage()) &&
              save(folder / format::DoubleVectorFile, tools::doubleVectorImage()) &&
              save(folder / format::KeyFileA, tools::keyFileImage(KeySeedA)) &&
              save(folder / format::KeyFileB, tools::keyFileImage(KeySeedB));
    // Exit code 1 is a write failure, as opposed to 2 for bad usage.
    return ok ? 0 : 1;
}
