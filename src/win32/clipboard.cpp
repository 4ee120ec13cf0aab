// SPDX-License-Identifier: MIT

#include "win32/clipboard.h"

#include <cstring>

namespace gridora::win32 {

// Gives lone carriage returns their line feed, and passes text to the clipboard in a global block
// that is freed here unless the clipboard takes it.
std::wstring withWindowsLineBreaks(std::wstring_view text)
{
    std::wstring lines;
    lines.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        lines += text[i];
        // A CR at the very end counts as alone; "a\r\nb" stays as it is, while "a\rb" becomes
        // "a\r\nb".
        if (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n')) {
            lines += L'\n';
        }
    }
    return lines;
}

bool copyToClipboard(HWND owner, std::wstring_view text)
{
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return false;
    }
    void* data = GlobalLock(memory);
    if (data == nullptr) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(data, text.data(), text.size() * sizeof(wchar_t));
    static_cast<wchar_t*>(data)[text.size()] = L'\0';
    GlobalUnlock(memory);
    // Opened only once the block is filled, so running out of memory leaves the old contents in
    // place.
    if (OpenClipboard(owner) == FALSE) {
        GlobalFree(memory);
        return false;
    }
    // Emptying also makes owner the clipboard's owner, so it must come before SetClipboardData.
    EmptyClipboard();
    // The clipboard owns the memory once it takes it.
    const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!taken) {
        GlobalFree(memory);
    }
    return taken;
}

} // namespace gridora::win32
