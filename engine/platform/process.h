#pragma once
// Process-wide settings.

namespace tarnwick::platform {

// A write to an interface that has closed its end must fail quietly instead
// of killing the engine; end of input then ends the process normally.
void ignoreBrokenPipe();

}  // namespace tarnwick::platform
