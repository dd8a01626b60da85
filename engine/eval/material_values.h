#pragma once
// The material values of the static score, set once by start-up.

#include "eval/eval_tables.h"

namespace tarnwick {

// PieceValue and ExchangeValue by piece code.
void setMaterialValues(EvalTables& eval);

}  // namespace tarnwick
