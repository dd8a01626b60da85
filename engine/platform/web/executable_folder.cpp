#include <string>

#include "tarnwick/file_access.h"

namespace tarnwick {

// The module's libraries and files travel in its data package, which the
// loader unpacks into this folder of the in-memory file system before the
// engine starts: it plays the part of the executable's folder.
std::string executableFolder() {
    return "/tarnwick/";
}

}  // namespace tarnwick
