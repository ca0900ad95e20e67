// The halvista program itself, started from a temporary program folder.
#include "ProgramFolder.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace halvista {
namespace {

TEST(HalvistaProgramTest, SplashFirstThenNamesTheWindowsNotBuiltYet)
{
    test::ProgramFolder folder;
    const QString program = folder.copyProgram(HALVISTA_PROGRAM);
    ASSERT_FALSE(program.isEmpty());
    ASSERT_TRUE(folder.installStandIn());

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory("/"); // nothing may depend on the current folder
    QElapsedTimer elapsed;
    elapsed.start();
    process.setReadChannel(QProcess::StandardError);
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted());
    // Nothing but the splash may happen in its three seconds: the first word about the
    // player window comes after them.
    QString errors;
    qint64 playerNamedAt = -1;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        process.waitForReadyRead(50);
        errors += QString::fromLocal8Bit(process.readAllStandardError());
        if (playerNamedAt < 0 && errors.contains("FrmPlay"))
            playerNamedAt = elapsed.elapsed();
        ASSERT_LT(elapsed.elapsed(), 15000) << "the program did not end";
    }
    EXPECT_GE(playerNamedAt, 3000);
    EXPECT_NE(process.exitCode(), 0) << "with no window to run the program does not pretend to run";
    const qsizetype player = errors.indexOf("FrmPlay is not built yet");
    const qsizetype mainWindow = errors.indexOf("FrmMain is not built yet");
    EXPECT_GE(player, 0) << errors.toStdString();
    EXPECT_GT(mainWindow, player) << errors.toStdString();
    EXPECT_FALSE(folder.exists("ambrel-standin.log")) << "no library call is made in place of the player window";
}

} // namespace
} // namespace halvista
