#include "platform/process.h"

#include <windows.h>

#include <string>

namespace tarnwick::platform {

namespace {

void writeHandle(DWORD which, std::string_view bytes) {
    HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

// Windows raises no signal on a write to a closed pipe: the write just fails.
void ignoreBrokenPipe() {}

void showUserMessage(std::string_view text) {
    std::string line(text);
    line.push_back('\n');
    writeHandle(STD_ERROR_HANDLE, line);
}

void writeStandardOutput(std::string_view bytes) {
    writeHandle(STD_OUTPUT_HANDLE, bytes);
}

}  // namespace tarnwick::platform
