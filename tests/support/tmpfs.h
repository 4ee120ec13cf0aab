// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>

namespace gridora::test {

// A tmpfs of its own, where the test may mount one: as root, as in CI.
class Tmpfs {
public:
    Tmpfs(const std::filesystem::path& at, const char* options) : m_at(at)
    {
        std::filesystem::create_directory(at);
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0) {
            m_mounted = true;
        } else {
            m_whyNot =
                std::string("mounting a tmpfs needs root (CI runs as root); here mount says: ") +
                std::strerror(errno);
        }
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    ~Tmpfs()
    {
        if (m_mounted) {
            ::umount2(m_at.c_str(), MNT_DETACH);
        }
    }
    [[nodiscard]] bool mounted() const { return m_mounted; }
    // Why a test that needs the tmpfs is skipped.
    [[nodiscard]] const std::string& whyNotMounted() const { return m_whyNot; }
    void remountReadOnly()
    {
        ASSERT_EQ(::mount(nullptr, m_at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    }

private:
    std::filesystem::path m_at;
    bool m_mounted = false;
    std::string m_whyNot;
};

} // namespace gridora::test
