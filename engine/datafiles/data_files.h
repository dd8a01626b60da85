#pragma once
// The three data files: the start position, the translation tables and the
// line tables. Every reader checks what it reads, so that a damaged file gives
// a message naming it and never writes outside a table.

#include <cstdint>
#include <string>

#include "datafiles/data_file.h"
#include "engine.h"
#include "tarnwick/data_format.h"
#include "tarnwick/offset_array.h"

namespace tarnwick {

// Reads the (index, value) pairs that start at the 1-based byte positions
// first, first + 4, ... up to last, and stores table[index] := value. A region
// at offset o of n bytes is read with first = o + 1, last = o + n. Nothing is
// stored unless every pair lies inside the file and its index inside
// lowest..highest: the whole table, or the entries that the region fills.
template <long Lo, long Hi>
LoadStatus readPairs(const DataFile& file, long first, long last,
                     OffsetArray<std::int16_t, Lo, Hi>& table, long lowest = Lo,
                     long highest = Hi) {
    if (first >= last) return {};
    long end = first;
    for (long p = first;; p += 4) {
        if (!file.covers(p - 1, 4)) return file.tooShort(p + 3);
        int index = file.i16(p - 1);
        if (index < lowest || index > highest) {
            return file.fault("index " + std::to_string(index) + " at byte " +
                              std::to_string(p - 1) + " lies outside its entries (" +
                              std::to_string(lowest) + ".." + std::to_string(highest) + ")");
        }
        end = p;
        if (p + 4 >= last) break;
    }
    for (long p = first; p <= end; p += 4) table[file.i16(p - 1)] = file.i16(p + 1);
    return {};
}

template <long Lo, long Hi>
LoadStatus readRegion(const DataFile& file, format::Region region,
                      OffsetArray<std::int16_t, Lo, Hi>& table, long lowest = Lo,
                      long highest = Hi) {
    return readPairs(file, region.offset + 1, region.offset + region.length, table, lowest,
                     highest);
}

// Board from the start-position file; FileOfSquare, RankOfSquare and
// SquareList from the first regions of the translation file. Run at start-up
// and by every "position" command.
LoadStatus loadStartPosition(Engine& engine, const DataFolders& folders = DataFolders::standard());

// The line and relation tables from the double-vector file, which must be
// there, and the remaining translation tables, when the translation file
// exists (a missing translation file leaves its tables as they are).
LoadStatus loadTables(Engine& engine, const DataFolders& folders = DataFolders::standard());

}  // namespace tarnwick
