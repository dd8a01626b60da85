# Writes the build record that the engine's executable carries: the size and
# SHA-256 of every primitive library and of every data, key and book file, as
# the build made them. Run as a build step once they all exist.
#
#   OUTPUT      the C++ file to write
#   LIBRARIES   NAME=path pairs, one per primitive library
#   FOLDER      the folder of the data files
#   DATA_FILES  their paths relative to FOLDER
cmake_minimum_required(VERSION 3.25)

function(entry name path result)
  file(SIZE "${path}" size)
  file(SHA256 "${path}" digest)
  set(${result} "    {\"${name}\", ${size}, \"${digest}\"},\n" PARENT_SCOPE)
endfunction()

set(libraries "")
foreach(pair IN LISTS LIBRARIES)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  entry("${name}" "${path}" line)
  string(APPEND libraries "${line}")
endforeach()
set(data "")
foreach(relative IN LISTS DATA_FILES)
  entry("${relative}" "${FOLDER}/${relative}" line)
  string(APPEND data "${line}")
endforeach()

set(text "// Written by the build (cmake/record_build.cmake); do not edit.
#include \"integrity/build_record.h\"

namespace tarnwick {

namespace {

constexpr BuiltFile Libraries[] = {
${libraries}};

constexpr BuiltFile DataFiles[] = {
${data}};

constexpr BuildRecord Record{Libraries, DataFiles};

}  // namespace

const BuildRecord& engineBuildRecord() {
    return Record;
}

}  // namespace tarnwick
")
# Left alone when nothing changed, so that the engine is not linked again.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${text}" @ONLY)
