// Which device stands for COMn.
#include "services/ComPortMap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace halvista;

TEST(ComPortMap, DefaultMap)
{
    const ComPortMap map = ComPortMap::defaultMap();
    const std::pair<int, const char*> cases[] = {
        {1, "/dev/ttyS0"},
        {4, "/dev/ttyS3"},
        {5, "/dev/ttyUSB0"},
        {12, "/dev/ttyUSB7"},
        {13, "/dev/ttyACM0"},
        {16, "/dev/ttyACM3"},
        {0, ""},
        {17, ""},
    };
    for (const auto& [port, path] : cases)
        EXPECT_EQ(map.path(port), QString::fromLatin1(path)) << port;
}

TEST(ComPortMap, FileListsTheOnlyPorts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Without the file, the default map holds.
    EXPECT_EQ(ComPortMap::load(dir.path()).path(1), QStringLiteral("/dev/ttyS0"));

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
    QFile file(dir.filePath(QStringLiteral("data/comports.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[other]\r\nCOM1=/dev/elsewhere\r\n"
               " [ Ports ] \r\n"
               " com2 = /dev/pts/9 \r\n"
               "COM3=relative/tty\r\n"
               "COM2=/dev/second\r\n"
               "COM16=/tmp/sim com16\r\n");
    file.close();

    const ComPortMap map = ComPortMap::load(dir.path());
    const std::pair<int, const char*> cases[] = {
        {1, ""},           // only in another section
        {2, "/dev/pts/9"}, // names without regard to case, blanks trimmed, first one wins
        {3, ""},           // a relative name is no port
        {4, ""},           // not listed
        {16, "/tmp/sim com16"},
    };
    for (const auto& [port, path] : cases)
        EXPECT_EQ(map.path(port), QString::fromLatin1(path)) << port;
}
