// SPDX-License-Identifier: MIT

#pragma once

#include "support/child_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gridora::test {

// gridora-matrix run in a scratch folder of its own (GRIDORA_MATRIX_BINARY
// names the program): directly, or in a bash command line where $m names it.
class MatrixRun : public testing::Test {
protected:
    ProcessResult run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), GRIDORA_MATRIX_BINARY);
        return runProcess(arguments, m_dir.path());
    }

    // A shell command line in the scratch folder, for pipes and redirections.
    ProcessResult shell(const std::string& script)
    {
        return runProcess(
            {"/bin/bash", "-c", "set -o pipefail; m=" GRIDORA_MATRIX_BINARY "; " + script},
            m_dir.path());
    }

    ScratchDir m_dir;
};

} // namespace gridora::test
