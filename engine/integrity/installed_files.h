#pragma once
// The data, key and book files compared with the ones the build made. The
// loaders check what must hold for the engine to play correctly; what they
// cannot check is values a person may tune, so a file that passes them but
// differs from the build's is played on, with a note saying so.

#include <string>
#include <vector>

#include "tarnwick/data_path.h"

namespace tarnwick {

// One note per data or key file that differs from the build's: the data
// files as found in `dataFolders`, the key files in the standard folders.
// Nothing when the program carries no build record.
std::vector<std::string> dataFileNotes(const DataFolders& dataFolders);

// Why the book cannot be used ("" when it can): it is missing, or it is not
// the book the build made (a damaged book can offer a move its author never
// meant).
std::string bookFault();

}  // namespace tarnwick
