// Test main for the plain C++ tests of the model: the test program starts as
// the program does, where a write past a file-size limit fails rather than
// ending it (FailWritesPastTheFileSizeLimit).
#include <gtest/gtest.h>

#include "model/safe_file.h"

int main(int argc, char** argv) {
    tavix::FailWritesPastTheFileSizeLimit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
