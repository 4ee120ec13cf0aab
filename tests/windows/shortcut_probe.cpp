// SPDX-License-Identifier: MIT

// shortcut_probe LINK: reads a shell link through IShellLinkW, as the shell
// does, and prints its target, arguments, working folder and icon, one per
// line: "target PATH", "arguments TEXT", "folder PATH", "icon PATH INDEX".
// The folder is as the link holds it, before any expansion.

#include "win32/wide_text.h"

#include <cstdio>
#include <shlobj.h>
#include <string>
#include <windows.h>

namespace {

using gridora::win32::narrow;

template <typename Interface> struct Released {
    Interface* pointer = nullptr;
    Released() = default;
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    ~Released()
    {
        if (pointer != nullptr) {
            pointer->Release();
        }
    }
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: shortcut_probe LINK\n", stderr);
        return 2;
    }
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::fputs("shortcut_probe: no COM\n", stderr);
        return 1;
    }
    int status = 1;
    {
        Released<IShellLinkW> link;
        Released<IPersistFile> file;
        if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(&link.pointer))) ||
            FAILED(link.pointer->QueryInterface(IID_IPersistFile,
                                                reinterpret_cast<void**>(&file.pointer))) ||
            FAILED(file.pointer->Load(argv[1], STGM_READ))) {
            std::fputs("shortcut_probe: cannot load the link\n", stderr);
        } else {
            wchar_t text[MAX_PATH * 2] = {};
            int icon = 0;
            link.pointer->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
            std::printf("target %s\n", narrow(text).c_str());
            text[0] = L'\0';
            link.pointer->GetArguments(text, MAX_PATH * 2);
            std::printf("arguments %s\n", narrow(text).c_str());
            text[0] = L'\0';
            link.pointer->GetWorkingDirectory(text, MAX_PATH * 2);
            std::printf("folder %s\n", narrow(text).c_str());
            text[0] = L'\0';
            link.pointer->GetIconLocation(text, MAX_PATH * 2, &icon);
            std::printf("icon %s %d\n", narrow(text).c_str(), icon);
            status = 0;
        }
    }
    ::CoUninitialize();
    return status;
}
