#pragma once
// Declarations of every primitive's exported function, generated from the
// manifest. A library defines exactly one of them; the libraries are built
// with hidden visibility, so only that one symbol is exported.

#include <cstdint>

#include "tarnwick/board.h"
#include "tarnwick/hash_entry.h"

namespace tarnwick::api {
using Brd = std::int16_t*;
using CBrd = const std::int16_t*;
using Tbl = const std::int16_t*;
using Mv = MoveRecord*;
using CMv = const MoveRecord*;
using B = const std::uint8_t*;
using S = const std::int16_t*;
using L = const std::int32_t*;
using Tt = const HashEntry*;
}  // namespace tarnwick::api

#define TW_EXPORT __attribute__((visibility("default")))

extern "C" {
using namespace tarnwick::api;  // NOLINT: the manifest spells its types short
using tarnwick::MoveRecord;
using tarnwick::MoveText;
using std::int16_t;
using std::int32_t;
using std::uint8_t;
#define TW_PRIMITIVE(NAME, RESULT, PARAMS, ARGS) TW_EXPORT RESULT NAME PARAMS;
#include "tarnwick/primitives.def"
#undef TW_PRIMITIVE
}
