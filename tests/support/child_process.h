// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gridora::test {

struct ProcessResult {
    int exitCode = -1; // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs a program in dir with no standard input and collects what it prints.
[[nodiscard]] ProcessResult runProcess(const std::vector<std::string>& argv,
                                       const std::filesystem::path& dir);

// Runs body in a forked child (for limits that must not reach the test
// process) and returns the text the body returned.
[[nodiscard]] std::string runInChild(const std::function<std::string()>& body);

// Another process that holds a file open, flock()ed or not, until destroyed.
class FileHolder {
public:
    enum class Lock { None, Exclusive };

    FileHolder(const std::filesystem::path& file, Lock lock);
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;
    ~FileHolder();

private:
    int m_pid = -1;
    int m_release = -1;
};

} // namespace gridora::test
