#include "hashing/MOVE_KEY_UPDATE/MOVE_KEY_UPDATE.h"

namespace tarnwick::api {

// The key change of every move but castling and en passant: the mover leaves
// its from-square (which becomes empty) and the placed piece replaces whatever
// stood on the to-square. Returns the new second half, which callers ignore.
int32_t MOVE_KEY_UPDATE(int16_t* movingOnFrom, int16_t* capturedOnTo, int16_t* emptyOnFrom,
                        int16_t* placedOnTo, B from, B to, B placed, B /*kind*/, B moving,
                        B captured, const int32_t* keyTableA, const int32_t* keyTableB,
                        int32_t* hashA, int32_t* hashB, Brd board) {
    *emptyOnFrom = static_cast<int16_t>(*from - 128);
    *capturedOnTo = static_cast<int16_t>(*captured * 128 + *to - 128);
    *movingOnFrom = static_cast<int16_t>(*moving * 128 + *from - 128);
    *placedOnTo = static_cast<int16_t>(*placed * 128 + *to - 128);

    board[*from] = 0;
    board[*to] = *placed;

    *hashA ^= keyTableA[*movingOnFrom] ^ keyTableA[*capturedOnTo] ^ keyTableA[*emptyOnFrom] ^
              keyTableA[*placedOnTo];
    *hashB ^= keyTableB[*movingOnFrom] ^ keyTableB[*capturedOnTo] ^ keyTableB[*emptyOnFrom] ^
              keyTableB[*placedOnTo];
    return *hashB;
}

}  // namespace tarnwick::api
