#pragma once
// The engine keeps text, paths included, as UTF-8; the system's own calls
// take UTF-16. Every path goes through these two on its way in and out, and
// only the wide ("W") calls are used, so that no folder name is squeezed
// through the code page, which cannot spell most of them.

#include <windows.h>

#include <string>
#include <string_view>

namespace tarnwick::platform {

inline std::wstring wideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

inline std::string utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

// A path for the wide calls: UTF-16, with the backslashes that some of them
// (the loader among them) insist on; the engine builds its paths with either
// kind of slash.
inline std::wstring systemPath(std::string_view path) {
    std::wstring wide = wideFromUtf8(path);
    for (wchar_t& c : wide) {
        if (c == L'/') c = L'\\';
    }
    return wide;
}

}  // namespace tarnwick::platform
