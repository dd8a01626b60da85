/*
 * Checks installed data, key and book files against the build record. Each file is located in its
 * folders, read whole, and compared by size and digest, and any difference becomes a readable
 * note. When there is no record or no entry, no note is made. A data file the folders cannot find
 * is skipped, but a missing book is reported.
 */
#include "integrity/installed_files.h"

#include "integrity/build_record.h"
#include "platform/file_reader.h"
#include "tarnwick/book_format.h"
#include "tarnwick/data_format.h"

namespace tarnwick {

namespace {

// What differs between the file found at `path` and the build's `relative`:
// "" when nothing does or nothing is recorded.
std::string differenceFromBuild(const std::string& relative, const std::string& path) {
    const BuildRecord* record = buildRecord();
    if (record == nullptr) return {};
    const BuiltFile* built = findBuiltFile(record->dataFiles, relative);
    if (built == nullptr) return {};
    const auto bytes = platform::readWholeFile(path);
    // A recorded file that exists but cannot be read still counts as a difference.
    if (!bytes) return "cannot read " + path;
    const std::string difference = builtFileDifference(built, *bytes);
    if (difference.empty()) return {};
    return path + " differs from the file the build made: " + difference;
}

}  // namespace

std::vector<std::string> dataFileNotes(const DataFolders& dataFolders) {
    struct Place {
        const char* relative;
        DataFolders folders;
    };
    const DataFolders standard = DataFolders::standard();
    // Data files are searched in the caller's folders, while the two key files always come from
    // the standard folders.
    const Place places[] = {
        {format::StartPositionFile, dataFolders},
        {format::TranslationFile, dataFolders},
        {format::DoubleVectorFile, dataFolders},
        {format::KeyFileA, standard},
        {format::KeyFileB, standard},
    };
    std::vector<std::string> notes;
    for (const Place& place : places) {
        const std::string path = place.folders.locate(place.relative);
        if (path.empty()) continue;  // the loaders have said so
        std::string difference = differenceFromBuild(place.relative, path);
        if (!difference.empty()) notes.push_back(std::move(difference));
    }
    return notes;
}

std::string bookFault() {
    const DataFolders folders = DataFolders::standard();
    const std::string path = folders.locate(book::BookFile);
    // The note for a missing book lists every folder searched.
    if (path.empty()) {
        return std::string("cannot find ") + book::BookFile + " (looked in " + folders.describe() +
               "); playing without the book";
    }
    const std::string difference = differenceFromBuild(book::BookFile, path);
    if (difference.empty()) return {};
    return difference + "; playing without the book";
}

}  // namespace tarnwick
