#pragma once
// What the build made: the size and SHA-256 of every primitive library and of
// every data, key and book file. The engine's executable carries the record
// of its own build and installs it before start-up; programs that carry none
// (the tools, the tests that build engines of their own) skip the comparisons.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

struct BuiltFile {
    const char* name;  // primitive name, or data file path relative to its folder
    std::int64_t size;
    const char* sha256;
};

struct BuildRecord {
    std::span<const BuiltFile> libraries;
    std::span<const BuiltFile> dataFiles;
};

// The record of this build, written by the build into the engine's
// executable alone (it is made after the libraries and files it describes,
// some of which programs linked with the engine's code help to make).
const BuildRecord& engineBuildRecord();

// The record in force; null when the program carries none.
const BuildRecord* buildRecord();
void setBuildRecord(const BuildRecord* record);

// The recorded entry called `name` in `files`, or null.
const BuiltFile* findBuiltFile(std::span<const BuiltFile> files, const std::string& name);

// Whether `bytes` are the file the build made: "" when they are (or when
// nothing is recorded for it), else what differs, without the file's name.
std::string builtFileDifference(const BuiltFile* built, const std::vector<std::uint8_t>& bytes);

}  // namespace tarnwick
