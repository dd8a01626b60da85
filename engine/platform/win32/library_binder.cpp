/*
 * Loads libraries and resolves exported functions on Windows. bindFunction loads the UTF-8 path
 * through its wide form and looks up the symbol. On failure it frees the library and returns a
 * message that includes the system's error text. On success it records the handle so that the
 * library stays loaded. libraryFileName adds the system's ".dll" suffix.
 */
#include "platform/library_binder.h"

#include <windows.h>

#include <array>
#include <memory>

#include "platform/win32/wide_text.h"

namespace tarnwick::platform {

namespace {

// Handles stay loaded until the process ends: bound slots point into them.
struct LibraryHandle {
    HMODULE handle;
    explicit LibraryHandle(HMODULE h) : handle(h) {}
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;
    ~LibraryHandle() {
        if (handle != nullptr) FreeLibrary(handle);
    }
};

// The system's text for error `code`, without its trailing line break.
std::string systemMessage(DWORD code) {
    // The system text is truncated to 512 wide characters.
    std::array<wchar_t, 512> buffer{};
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       buffer.data(), static_cast<DWORD>(buffer.size()), nullptr);
    // FormatMessageW returns 0 when it has no text, so the message is then just "error" and the
    // code.
    std::string text = utf8FromWide(std::wstring_view(buffer.data(), length));
    // System messages end with a line break, and some with a space before it.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return "error " + std::to_string(code) + (text.empty() ? "" : " (" + text + ")");
}

}  // namespace

BindResult bindFunction(const std::string& path, const std::string& symbol) {
    static std::array<std::unique_ptr<LibraryHandle>, 64> opened{};
    static std::size_t openedCount = 0;

    HMODULE handle = LoadLibraryW(systemPath(path).c_str());
    if (handle == nullptr) {
        return {nullptr, "cannot load " + path + ": " + systemMessage(GetLastError())};
    }
    FARPROC function = GetProcAddress(handle, symbol.c_str());
    if (function == nullptr) {
        // The message is built before FreeLibrary, so GetLastError still gives the lookup's error.
        std::string error =
            "library " + path + " does not export " + symbol + ": " + systemMessage(GetLastError());
        FreeLibrary(handle);
        return {nullptr, error};
    }
    // Past 64 libraries, a handle is not recorded and is never freed, so it stays loaded just the
    // same.
    if (openedCount < opened.size()) {
        opened[openedCount++] = std::make_unique<LibraryHandle>(handle);
    }
    return {reinterpret_cast<void*>(function), {}};
}

std::string libraryFileName(const std::string& name) {
    return name + ".dll";
}

}  // namespace tarnwick::platform
