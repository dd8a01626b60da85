#pragma once
// Helpers shared by the test programs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"

namespace tarnwick::test {

// Path of a file that the build put beside the engine (data, key files).
std::string outputFile(const std::string& relative);

// Fills a board from the placement field of a FEN ("rnbqkbnr/pppppppp/8/...").
// Every cell that is not a playing square holds OffBoard.
void setBoard(BoardArray& board, std::string_view placement);

// The square of a name such as "e4".
Square sq(std::string_view name);

// Computes the geometry tables from first principles, independently of the
// data files: SquareList, FileOfSquare, RankOfSquare, Directions,
// LineDirection, SquareRelation, and entries 1..8 of OrderTable and
// EvasionTable (the direction steps).
void fillGeometry(BoardTables& tables);

// A fresh engine after the whole start-up sequence, with the files the build
// wrote. Throws when start-up fails.
std::unique_ptr<Engine> startedEngine();

// Bytes of a file, empty when it cannot be read.
std::vector<std::uint8_t> readFileBytes(const std::string& path);

// A new empty folder, removed with everything in it at the end of the scope.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder, with a trailing '/'.
    const std::string& path() const { return path_; }
    // Writes `bytes` to `relative` inside the folder, creating subfolders.
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;

  private:
    std::string path_;
};

// Makes `folder` the working directory until the end of the scope.
class ScopedWorkingDirectory {
  public:
    explicit ScopedWorkingDirectory(const std::string& folder);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

  private:
    std::string previous_;
};

}  // namespace tarnwick::test
