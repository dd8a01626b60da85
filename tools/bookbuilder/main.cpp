// Writes the opening book from a repertoire of opening lines:
//   make_book LINES_FILE OUTPUT_FOLDER
// The book goes to OUTPUT_FOLDER/Book/pelgrin.pgq. A line with a move that is
// not legal fails the run, naming the line, and nothing is written: a typo in
// the repertoire must not shrink the book unnoticed.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "book_builder.h"
#include "protocol/startup.h"
#include "tarnwick/book_format.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LINES_FILE OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string repertoire(std::istreambuf_iterator<char>(in), {});

    auto engine = tarnwick::makeEngine();
    tarnwick::StartUpResult started = tarnwick::startUp(*engine);
    if (!started.ok) {
        std::fprintf(stderr, "cannot start the engine: %s\n", started.message.c_str());
        return 1;
    }
    const tarnwick::bookbuilder::BuiltBook built =
        tarnwick::bookbuilder::buildBook(*engine, repertoire);
    for (const std::string& refusal : built.report.refusedLines) {
        std::fprintf(stderr, "%s: %s\n", argv[1], refusal.c_str());
    }
    if (!built.report.refusedLines.empty()) return 1;

    const fs::path path = fs::path(argv[2]) / tarnwick::book::BookFile;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(built.bytes.data()),
              static_cast<std::streamsize>(built.bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        return 1;
    }
    std::printf("book: %s\n", tarnwick::bookbuilder::describe(built.report).c_str());
    return 0;
}
