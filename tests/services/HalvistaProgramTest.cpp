// The halvista program itself, started from a temporary program folder.
#include "ProgramFolder.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace halvista {
namespace {

TEST(HalvistaProgramTest, SplashFirstThenThePlayerThenTheMainWindowsSearch)
{
    test::ProgramFolder folder;
    const QString program = folder.copyProgram(HALVISTA_PROGRAM);
    ASSERT_FALSE(program.isEmpty());
    ASSERT_TRUE(folder.installStandIn());
    // No serial port exists here, so the search ends with its message at once.
    folder.writeFile("data/comports.ini", "[ports]\r\n");

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory("/"); // nothing may depend on the current folder
    QElapsedTimer elapsed;
    elapsed.start();
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted());
    // Nothing but the splash may happen in its three seconds: the player window's loading
    // initialises the library after them.
    qint64 initAt = -1;
    while (initAt < 0 && elapsed.elapsed() < 10000) {
        process.waitForFinished(50);
        if (!folder.calls("AE_Init").isEmpty())
            initAt = elapsed.elapsed();
    }
    ASSERT_GE(initAt, 3000) << "the library was not initialised after the splash";
    // Without a controller the player window is unloaded (freeing the library) before the
    // message, which then waits for the operator; a SIGTERM still ends the program cleanly.
    while (folder.calls("AE_Free").isEmpty() && elapsed.elapsed() < 15000)
        process.waitForFinished(50);
    EXPECT_FALSE(folder.calls("AE_Free").isEmpty());
    EXPECT_EQ(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(process.readAllStandardError().contains("not built yet"));
}

} // namespace
} // namespace halvista
