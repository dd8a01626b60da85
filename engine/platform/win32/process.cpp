#include "platform/process.h"

#include <windows.h>

namespace tarnwick::platform {

// Windows raises no signal on a write to a closed pipe: the write just fails.
void ignoreBrokenPipe() {}

}  // namespace tarnwick::platform
