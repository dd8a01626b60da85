/*
 * Finds both key files in the standard data folders and returns loadKeyTables' result unchanged.
 */
#include "hashing/LOAD_HASH_CODES/LOAD_HASH_CODES.h"

#include "hashing/common/key_files.h"
#include "tarnwick/data_path.h"

namespace tarnwick::api {

int16_t LOAD_HASH_CODES(Tbl squareList, int32_t* searchKeyA, int32_t* searchKeyB, int32_t* bookKeyA,
                        int32_t* bookKeyB) {
    namespace format = tarnwick::format;
    auto folders = tarnwick::DataFolders::standard();
    // An empty path from locate counts as a missing file, and file A is checked before file B is
    // looked at.
    return tarnwick::keys::loadKeyTables(folders.locate(format::KeyFileA),
                                         folders.locate(format::KeyFileB), squareList, searchKeyA,
                                         searchKeyB, bookKeyA, bookKeyB);
}

}  // namespace tarnwick::api
