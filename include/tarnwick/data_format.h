#pragma once
// Names and byte layouts of the data and key files, shared by the programs
// that write them and the code that reads them. All values are little-endian.

namespace tarnwick::format {

inline constexpr const char* StartPositionFile = "databin/Starboard.bin";
inline constexpr const char* TranslationFile = "databin/Transkqv.bin";
inline constexpr const char* DoubleVectorFile = "databin/Double.vec";
inline constexpr const char* KeyFileA = "mirvelkey1.mvk";  // the A halves of both key pairs
inline constexpr const char* KeyFileB = "mirvelkey2.mvk";  // the B halves

// Start-position file: every Board cell, -33 first, one i16 each.
constexpr int BoardCells = 194;
constexpr int StartPositionBytes = 2 * BoardCells;

// Translation file: regions of (index i16, value i16) pairs.
struct Region {
    int offset;
    int length;
    constexpr int pairs() const { return length / 4; }
    constexpr int end() const { return offset + length; }
};
constexpr Region FileOfSquareRegion{0, 256};
constexpr Region RankOfSquareRegion{256, 256};
constexpr Region SquareListRegion{512, 256};
constexpr Region OrderStepsRegion{976, 32};     // OrderTable[1..8]
constexpr Region EvasionStepsRegion{1040, 32};  // EvasionTable[1..8]
constexpr Region PawnFileValueRegion{1120, 256};
constexpr Region PawnMaskCodeRegion{1376, 192};
constexpr Region PhaseWeightRegion{1568, 48};
// Three trailing regions fill tables that the engine has no use for; the
// file keeps them, zero-filled, so that its length and offsets stay as laid out.
constexpr Region UnusedRegions[] = {{1616, 28}, {1644, 192}, {1836, 1016}};
constexpr int TranslationBytes = 1836 + 1016;

// Double-vector file: two 120 x 120 tables of i16, [a][b] at a * 120 + b.
constexpr int LineTableCells = 120 * 120;
constexpr int LineTableBytes = 2 * LineTableCells;
constexpr int DoubleVectorBytes = 2 * LineTableBytes;

// Key files: one i32 per (square k = 1..64 in SquareList order, piece 0..12),
// k outer, piece inner.
constexpr int KeyPieces = 13;
constexpr int KeyValuesPerFile = 64 * KeyPieces;
constexpr int KeyFileBytes = 4 * KeyValuesPerFile;

// The largest i32 is lowered by this much in the search key tables, so that
// no search key entry holds it.
constexpr int LargestKeyValue = 2147483647;
constexpr int SearchKeyLowering = 10;

}  // namespace tarnwick::format

namespace tarnwick::format {

// Results of the key loader: which key file it could not use.
enum KeyLoadResult : short {
    KeysLoaded = 0,
    KeyFileAMissing = 1,
    KeyFileBMissing = 2,
    KeyFileAShort = 3,
    KeyFileBShort = 4,
};

}  // namespace tarnwick::format
