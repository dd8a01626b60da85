#include "book/PICK_OPENING_MOVE/PICK_OPENING_MOVE.h"

#include <cstring>
#include <limits>
#include <random>

#include "book/common/book_choice.h"

namespace {

// A uniform integer 1..n from the system's random source, by rejection:
// values from the incomplete top block would favour the small results.
int uniformFromOneTo(std::random_device& source, int n) {
    using Word = std::random_device::result_type;
    constexpr Word most = std::numeric_limits<Word>::max();
    const Word span = static_cast<Word>(n);
    const Word usable = most - (most % span + 1) % span;
    Word v = source();
    while (v > usable) v = source();
    return 1 + static_cast<int>(v % span);
}

}  // namespace
namespace tarnwick::api {

uint8_t PICK_OPENING_MOVE(BookText* text, CMv moves, Tbl squareList, S lastRootIndex) {
    namespace book = tarnwick::book;
    // The text is the engine's; a missing terminator must not send the reads beyond it.
    text->text[sizeof(text->text) - 1] = '\0';
    const book::BookItems items = book::splitItems(text->text);
    if (items.count == 0) return book::NoBookMove;
    std::random_device source;
    const int e = book::drawItem(items.count, [&](int n) { return uniformFromOneTo(source, n); });
    const book::ItemMove chosen = items.moves[static_cast<std::size_t>(e - 1)];
    const int index = book::findRootMove(
        std::string_view(text->text + chosen.start, static_cast<std::size_t>(chosen.length)), moves,
        squareList, *lastRootIndex);
    book::keepChosenSlice(*text, chosen);
    return index < 0 || index >= book::NoBookMove ? book::NoBookMove : static_cast<uint8_t>(index);
}

}  // namespace tarnwick::api
