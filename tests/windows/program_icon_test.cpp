// SPDX-License-Identifier: MIT

// The window's and the error dialog's icons, large and small, in this
// process on an X server: the pixels of the program's own icon file at the
// system's sizes, as WM_GETICON gives them to the taskbar and Alt+Tab.

#include "win32/application.h"
#include "win32/error_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace gridora {
namespace {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // top row first

    friend bool operator==(const IconImage&, const IconImage&) = default;
};

IconImage imageOf(HICON icon)
{
    IconImage image;
    ICONINFO info{};
    if (icon == nullptr || GetIconInfo(icon, &info) == FALSE) {
        return image;
    }
    BITMAP bitmap{};
    if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0) {
        image.width = bitmap.bmWidth;
        image.height = bitmap.bmHeight;
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = image.width;
        format.bmiHeader.biHeight = -image.height;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        image.pixels.resize(static_cast<std::size_t>(image.width) *
                            static_cast<std::size_t>(image.height));
        HDC dc = GetDC(nullptr);
        if (GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(image.height), image.pixels.data(),
                      &format, DIB_RGB_COLORS) != image.height) {
            image.pixels.clear();
        }
        ReleaseDC(nullptr, dc);
    }
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return image;
}

// The icon file itself, read by the system at a size: no resource of ours
// on the way.
IconImage fromIconFile(int width, int height)
{
    auto* icon = static_cast<HICON>(
        LoadImageW(nullptr, GRIDORA_ICON_FILE, IMAGE_ICON, width, height, LR_LOADFROMFILE));
    IconImage image = imageOf(icon);
    if (icon != nullptr) {
        DestroyIcon(icon);
    }
    return image;
}

// The window's large and small icons are the icon file's, at the sizes the
// system gives a window's icons.
void expectProgramIcons(HWND window)
{
    const struct {
        WPARAM which;
        int width;
        int height;
    } kinds[] = {{ICON_BIG, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)},
                 {ICON_SMALL, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.which == ICON_BIG ? "large" : "small");
        const auto* icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind.which, 0));
        ASSERT_NE(icon, nullptr);
        const IconImage seen = imageOf(const_cast<HICON>(icon));
        EXPECT_EQ(seen.width, kind.width);
        EXPECT_EQ(seen.height, kind.height);
        const IconImage expected = fromIconFile(kind.width, kind.height);
        ASSERT_FALSE(expected.pixels.empty()) << "the icon file cannot be read";
        EXPECT_TRUE(seen == expected);
    }
}

TEST(ProgramIcons, OnTheMainWindowWhateverPageItShows)
{
    win32::Application application(GetModuleHandleW(nullptr));
    application.createMainWindow();
    HWND window = FindWindowW(L"GridoraMainWindow", nullptr);
    ASSERT_NE(window, nullptr);
    expectProgramIcons(window);
}

constexpr wchar_t kDialogTitle[] = L"program_icon_test";
HWND dialogFound = nullptr;
bool dialogChecked = false;

// Runs in the dialog's own message loop once the dialog is up.
void CALLBACK checkDialog(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/)
{
    HWND dialog = FindWindowW(L"#32770", kDialogTitle);
    if (dialog == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    dialogFound = dialog;
    expectProgramIcons(dialog);
    dialogChecked = true;
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST(ProgramIcons, OnTheErrorDialog)
{
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, checkDialog);
    ASSERT_NE(timer, 0U);
    const ErrorAnswer answer =
        win32::showErrorDialog(GetModuleHandleW(nullptr), nullptr, kDialogTitle, "Access denied.");
    EXPECT_EQ(answer, ErrorAnswer::Ignore);
    EXPECT_NE(dialogFound, nullptr);
    EXPECT_TRUE(dialogChecked);
}

} // namespace
} // namespace gridora
