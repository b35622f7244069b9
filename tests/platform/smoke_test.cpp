#include <gtest/gtest.h>

TEST(Build, TestProgramRuns) { SUCCEED(); }
