// SPDX-License-Identifier: MIT

#include "support/scratch_dir.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace gridora::test {

namespace {

// A new folder of a random name, made by this call and nobody else
// (create_directory says false for one that was there).
std::filesystem::path makeUniqueFolder()
{
    std::random_device seed;
    std::mt19937_64 names(seed());
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = temp / ("gridora-test-" + std::to_string(names()));
        // A name already taken gives false and leads to another try; other errors, such as a temp
        // folder that cannot be written to, throw.
        if (std::filesystem::create_directory(candidate)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace);
            return candidate;
        }
    }
    throw std::runtime_error("no fresh temporary folder");
}

} // namespace

ScratchDir::ScratchDir() : m_previous(std::filesystem::current_path()), m_path(makeUniqueFolder())
{
    // The previous directory was saved in the initializer list, before this change, for the
    // destructor to return to.
    std::filesystem::current_path(m_path);
}

ScratchDir::~ScratchDir()
{
    // The error_code overloads report failures here instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    // Leave the folder before removing it, so the process is not left in a directory that no
    // longer exists.
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // The iterators copy raw bytes, so line ends and zero bytes are kept, and an empty file gives
    // an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, std::string_view content)
{
    // Any earlier content of the file is replaced, not appended to.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // A failed open also leaves the stream in a failed state, so this check covers both the open
    // and the write.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace gridora::test
