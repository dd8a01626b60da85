#include "state/move_text.h"

namespace tarnwick {

std::string squareText(int square) {
    return {static_cast<char>('a' + colOf(square)), static_cast<char>('8' - rowOf(square))};
}

std::string coordinateText(const MoveRecord& move) {
    // A castling record holds the rook's move; the king's squares sit in
    // bytes 2 and 5.
    if (isCastlingKind(move.kind)) return squareText(move.placed) + squareText(move.captured);
    std::string text = squareText(move.from) + squareText(move.to);
    if (move.placed != move.moving) text += "nbrq"[kindOf(move.placed) - 2];
    return text;
}

std::string uciText(const MoveText& text) {
    std::string out;
    for (char c : text.text) {
        if (c == ' ' || c == '\0') break;
        if (c == '=') continue;
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

}  // namespace tarnwick
