// GoogleTest main for tests that need Qt: one QApplication and one console core live for the
// whole process, as in the program.
#include "services/ConsoleCore.h"
#include "services/ConsoleLocale.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Windows tested in this process see the console's locale, as the program makes it.
    const std::unique_ptr<QApplication> app = halvista::MakeConsoleApplication(argc, argv);
    halvista::ConsoleCore core;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
