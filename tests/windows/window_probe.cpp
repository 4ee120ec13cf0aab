// SPDX-License-Identifier: MIT

// Reads another program's windows through the Win32 API, for the window's
// end-to-end test: what the program made, not what its pixels look like.
//   window_probe find TITLE       exits 0 if a visible top-level window of some size
//                                 (the taskbar entry has none) is so titled;
//                                 a TITLE ending in * matches titles that begin so
//   window_probe describe TITLE   that window, its owner and every control inside it
//   window_probe focus TITLE      the control that has the keyboard focus in its thread
//   window_probe windows TITLE    the top-level windows of that window's process
//   window_probe tabs TITLE       its tab control's items
//   window_probe names TITLE      each edit's accessible name, as a screen reader reads it
//   window_probe clipboard -      the clipboard's Unicode text
//   window_probe resources EXE    a program file's icon images, version and manifest
// Texts are printed as UTF-8 with \r, \n, \t and \\ escaped, one item a line.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

namespace {

// The length is passed explicitly in both calls, so no terminator is counted or written and an
// embedded null would pass through as a byte.
std::string utf8(const std::wstring& text)
{
    // WideCharToMultiByte treats a source length of 0 as an error, so empty text has to be
    // answered before the calls.
    if (text.empty()) {
        return {};
    }
    // The first call, with no output buffer, only measures the UTF-8 size; the second fills a
    // string of exactly that size.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// Works byte by byte, which is sound for UTF-8: the bytes of a multi-byte character are all 0x80
// or above and cannot equal one of these four ASCII characters. Escaping the backslash itself
// keeps the output reversible, so a real line break prints as \n and a typed backslash followed by
// n prints as \\n.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

// A control's text is asked for: GetWindowText reads only the caption a
// window of another process keeps.
std::wstring textOf(HWND window)
{
    DWORD_PTR length = 0;
    // The timeout keeps a hung program from blocking the probe: the call gives up after 5000 ms,
    // or sooner if the system already counts the window as hung. The text is then "?", which
    // callers print or compare like any other title.
    if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length) == 0) {
        return L"?";
    }
    // WM_GETTEXT counts the terminator in the buffer size it is given, hence the extra character.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    // The reply counts the characters without the terminator, so this drops the spare one and any
    // surplus, as WM_GETTEXTLENGTH may report more than the real length. If the second message
    // fails, copied is still 0 and the text comes out empty.
    text.resize(copied);
    return text;
}

std::string classOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return utf8(name);
}

// The argument is read as UTF-8, whatever the system's code page.
std::wstring widen(const char* text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    // With a length of -1 the terminator is converted and counted too: "ab" gives a size of 3, cut
    // here to 2 so that comparisons with window titles hold.
    wide.resize(wide.size() - 1);
    return wide;
}

// Carries the wanted title into findTitled and the result back, through the LPARAM of EnumWindows.
struct Search {
    std::wstring title;
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration, so the first window that passes all three tests wins;
// found stays null if none does.
BOOL CALLBACK findTitled(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<Search*>(lParam);
    RECT rect{};
    GetWindowRect(window, &rect);
    const bool hasSize = rect.right > rect.left && rect.bottom > rect.top;
    const std::wstring text = textOf(window);
    // A trailing * is cut off and the rest taken as a prefix: "Save*" matches "Save as", and "*"
    // alone matches every title. A * anywhere else is an ordinary character.
    const bool matches = search.title.ends_with(L'*')
                             ? text.starts_with(search.title.substr(0, search.title.size() - 1))
                             : text == search.title;
    if (IsWindowVisible(window) != FALSE && hasSize && matches) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND findWindow(const char* title)
{
    Search search{widen(title)};
    EnumWindows(findTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A window's place: on the screen for a top-level window, in its parent's
// client area for a control.
void printRect(const char* what, HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    HWND parent = GetAncestor(window, GA_PARENT);
    // GetAncestor gives the desktop as the parent of a top-level window, so the parent alone does
    // not tell a control apart; the WS_CHILD style does.
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0 && parent != nullptr) {
        // The RECT is passed as two points, its top left and bottom right corners, hence the count
        // of 2.
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    }
    std::printf("%s %ld %ld %ld %ld\n", what, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
}

// Prints one "key value" line per fact, in a fixed order. Rectangles are printed as left, top,
// width and height.
void describeWindow(HWND window)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    std::printf("class %s\n", classOf(window).c_str());
    std::printf("title %s\n", escaped(utf8(textOf(window))).c_str());
    std::printf("style 0x%08lx\nexstyle 0x%08lx\n", style, exStyle);
    printRect("window", window);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height; the
    // position on the screen has to come from ClientToScreen.
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    // The frame the styles give, without the menu bar: what lies between
    // the window's edge and the menu bar's.
    RECT frame{0, 0, 0, 0};
    // Growing an empty rectangle leaves only the frame's thickness, with left and top negative.
    // For a frame of -8,-31,8,8 and a window of 500 by 400 at 100,100, the area is 484 by 361 at
    // 108,131. Passing FALSE for the menu leaves a menu bar inside that area, so the area and the
    // client rectangle differ by the bar's height.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    RECT outer{};
    GetWindowRect(window, &outer);
    std::printf("area %ld %ld %ld %ld\n", outer.left - frame.left, outer.top - frame.top,
                (outer.right - outer.left) - (frame.right - frame.left),
                (outer.bottom - outer.top) - (frame.bottom - frame.top));
    HWND owner = GetWindow(window, GW_OWNER);
    // The temporary string behind c_str() lives until the end of the whole printf statement, so
    // the pointer is still valid when it is printed.
    std::printf("owner %s\n", owner != nullptr ? escaped(utf8(textOf(owner))).c_str() : "-");
    std::printf("enabled %d\n", IsWindowEnabled(window) != FALSE ? 1 : 0);
    // This is the icon registered with the window class; one set on the window by WM_SETICON does
    // not show here.
    HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
    std::printf("classicon %d\n", icon != nullptr ? 1 : 0);
}

// EnumChildWindows also visits the children of children, so the place is given relative to the
// control's direct parent, which need not be the window being described. The text comes last on
// the line because it may hold spaces.
BOOL CALLBACK printControl(HWND control, LPARAM /*unused*/)
{
    char what[300];
    std::snprintf(what, sizeof what, "control %s %d %d", classOf(control).c_str(),
                  GetDlgCtrlID(control), IsWindowVisible(control) != FALSE ? 1 : 0);
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    std::printf("%s %ld %ld %ld %ld 0x%08lx %s\n", what, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, style,
                escaped(utf8(textOf(control))).c_str());
    return TRUE;
}

// GetFocus sees only the calling thread's own windows, so the focus is read through the state of
// the thread that made the window.
void printFocus(HWND window)
{
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the structure's size is filled in first.
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (GetGUIThreadInfo(thread, &info) == FALSE || info.hwndFocus == nullptr) {
        std::printf("focus -\n");
        return;
    }
    std::printf("focus %s %s\n", classOf(info.hwndFocus).c_str(),
                escaped(utf8(textOf(info.hwndFocus))).c_str());
    std::printf("active %s\n", escaped(utf8(textOf(info.hwndActive))).c_str());
}

// Hands the wanted process id to printTopLevel through the LPARAM of EnumWindows.
struct ProcessWindows {
    DWORD process = 0;
};

// Lists hidden windows as well, and returns TRUE for other processes' windows too, since FALSE
// would end the enumeration early. Visibility, ownership and the two extended styles are what
// decide whether a window gets a taskbar button.
BOOL CALLBACK printTopLevel(HWND window, LPARAM lParam)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != reinterpret_cast<ProcessWindows*>(lParam)->process) {
        return TRUE;
    }
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    HWND owner = GetWindow(window, GW_OWNER);
    std::printf("toplevel visible=%d owned=%d tool=%d appwindow=%d class=%s title=%s\n",
                IsWindowVisible(window) != FALSE ? 1 : 0, owner != nullptr ? 1 : 0,
                (exStyle & WS_EX_TOOLWINDOW) != 0 ? 1 : 0, (exStyle & WS_EX_APPWINDOW) != 0 ? 1 : 0,
                classOf(window).c_str(), escaped(utf8(textOf(window))).c_str());
    return TRUE;
}

// The tab control's item texts, read through memory lent in its process:
// the control writes them only there.
void printTabs(HWND window)
{
    // Only direct children of the window are searched, so a tab control nested deeper would print
    // "tabs -".
    HWND tabs = FindWindowExW(window, nullptr, L"SysTabControl32", nullptr);
    DWORD process = 0;
    GetWindowThreadProcessId(tabs, &process);
    // Lending the memory and taking it back needs PROCESS_VM_OPERATION; the item is copied in with
    // the write right and its text copied out with the read right.
    HANDLE handle =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (tabs == nullptr || handle == nullptr) {
        std::printf("tabs -\n");
        return;
    }
    constexpr int kTextMax = 256;
    // One block holds the TCITEMW followed by room for 256 characters. The structure has this
    // program's layout, so both processes must have the same pointer size.
    auto* remote = static_cast<char*>(VirtualAllocEx(
        handle, nullptr, sizeof(TCITEMW) + kTextMax * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    const auto count = SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0);
    std::printf("tabs %ld selected %ld\n", static_cast<long>(count),
                static_cast<long>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)));
    for (LRESULT index = 0; index < count; ++index) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // An address in the other process, just past the structure: it must not be dereferenced
        // here, only handed to the control.
        item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TCITEMW));
        item.cchTextMax = kTextMax;
        WriteProcessMemory(handle, remote, &item, sizeof item, nullptr);
        // Starts as all zeros, so if the control refuses the item the text ends up empty and the
        // line is still printed.
        std::wstring text(kTextMax, L'\0');
        if (SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(remote)) != FALSE) {
            ReadProcessMemory(handle, remote + sizeof(TCITEMW), text.data(),
                              kTextMax * sizeof(wchar_t), nullptr);
        }
        text.resize(text.find(L'\0'));
        std::printf("tab %ld %s\n", static_cast<long>(index), escaped(utf8(text)).c_str());
    }
    // MEM_RELEASE frees the whole block and demands a size of 0.
    VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    CloseHandle(handle);
}

// IAccessible's interface id: the one in MinGW's static liboleacc is broken.
constexpr IID kAccessibleId = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// Needs COM initialised on this thread, which main does around the enumeration. Controls of other
// classes are skipped without a line, and an edit that gives no name prints "-".
BOOL CALLBACK printAccessibleName(HWND control, LPARAM /*unused*/)
{
    if (classOf(control) != "Edit") {
        return TRUE;
    }
    IAccessible* accessible = nullptr;
    std::string name = "-";
    if (SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                             kAccessibleId,
                                             reinterpret_cast<void**>(&accessible)))) {
        VARIANT self{};
        // CHILDID_SELF asks for the name of the edit itself and not of an element inside it.
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        // The comparison is with S_OK because get_accName may answer S_FALSE for no name, which
        // SUCCEEDED would let through.
        if (accessible->get_accName(self, &text) == S_OK && text != nullptr) {
            name = escaped(utf8(std::wstring(text, SysStringLen(text))));
        }
        // The caller owns the returned string; SysFreeString accepts null, so no test is needed.
        SysFreeString(text);
        accessible->Release();
    }
    std::printf("name %d %s\n", GetDlgCtrlID(control), name.c_str());
    return TRUE;
}

// Returns the exit status: 1 if the clipboard cannot be opened or holds no Unicode text.
int printClipboard()
{
    if (OpenClipboard(nullptr) == FALSE) {
        return 1;
    }
    // The handle still belongs to the clipboard: it is locked and read before CloseClipboard, and
    // not freed here.
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* text = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (text != nullptr) {
        std::printf("clipboard %s\n", escaped(utf8(text)).c_str());
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text != nullptr ? 0 : 1;
}

// A program file's resources: its icon's images, its version strings and its
// manifest.
int printResources(const char* path)
{
    // Mapped as data only, so none of the program's code runs.
    HMODULE module = LoadLibraryExW(widen(path).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        return 1;
    }
    if (HRSRC group = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14))) { // RT_GROUP_ICON
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
        // The group starts with three little-endian 16-bit words, the third being the image count:
        // bytes 5 and 0 at offsets 4 and 5 mean five images. Entries of 14 bytes follow from
        // offset 6, so the third begins at 34.
        const int count = bytes[4] | (bytes[5] << 8);
        for (int index = 0; index < count; ++index) {
            // Each entry: width, height (0 for 256), colours, reserved, planes, bits...
            const BYTE* entry = bytes + 6 + std::ptrdiff_t{14} * index;
            const int bits = entry[6] | (entry[7] << 8);
            std::printf("icon %d %d %d\n", entry[0] == 0 ? 256 : entry[0],
                        entry[1] == 0 ? 256 : entry[1], bits);
        }
    }
    FreeLibrary(module);

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(widen(path).c_str(), &ignored);
    std::vector<BYTE> info(size);
    // A file without version information has size 0 and prints no version lines; that is not a
    // failure.
    if (size != 0 && GetFileVersionInfoW(widen(path).c_str(), 0, size, info.data()) != FALSE) {
        for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion",
                                    L"ProductName", L"ProductVersion", L"OriginalFilename"}) {
            // Only this one language and code page block is looked up; strings stored under
            // another print nothing.
            const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
            wchar_t* value = nullptr;
            UINT length = 0;
            if (VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value),
                               &length) != FALSE) {
                // The value points into info, which must outlive its use.
                std::printf("version %s %s\n", utf8(name).c_str(), utf8(value).c_str());
            }
        }
    }

    module = LoadLibraryExW(widen(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const auto* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
        // The resource has no terminator of its own, so its length comes from SizeofResource.
        std::printf("manifest %s\n",
                    escaped(std::string(text, SizeofResource(module, manifest))).c_str());
    }
    FreeLibrary(module);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // In text mode each \n would be written as CR LF; binary mode keeps the lines exactly as
    // printed.
    _setmode(_fileno(stdout), _O_BINARY);
    // Every command takes exactly one argument, so clipboard needs a placeholder such as "-".
    if (argc != 3) {
        std::fputs(
            "usage: window_probe find|describe|focus|windows|tabs|names TITLE | resources EXE"
            " | clipboard -\n",
            stderr);
        return 2;
    }
    const std::string command = argv[1];
    // These two commands need no window, so they are settled before the search, which would take
    // their argument for a title.
    if (command == "resources") {
        return printResources(argv[2]);
    }
    if (command == "clipboard") {
        return printClipboard();
    }
    HWND window = findWindow(argv[2]);
    if (window == nullptr) {
        return 1;
    }
    if (command == "find") {
        return 0;
    }
    if (command == "describe") {
        describeWindow(window);
        EnumChildWindows(window, printControl, 0);
    } else if (command == "focus") {
        printFocus(window);
    } else if (command == "tabs") {
        printTabs(window);
    } else if (command == "names") {
        // The accessibility objects are COM objects, so COM stays initialised until the last edit
        // has been visited.
        CoInitialize(nullptr);
        EnumChildWindows(window, printAccessibleName, 0);
        CoUninitialize();
    } else if (command == "windows") {
        ProcessWindows search;
        GetWindowThreadProcessId(window, &search.process);
        EnumWindows(printTopLevel, reinterpret_cast<LPARAM>(&search));
    } else {
        // An unknown command gets here only if its title matched a window; otherwise the status is
        // already 1.
        return 2;
    }
    std::fflush(stdout);
    return 0;
}
