// GoogleTest main for tests of the console's logic without a QApplication: one console core
// lives for the whole process, as in the program.
#include "services/ConsoleCore.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    halvista::ConsoleCore core;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
