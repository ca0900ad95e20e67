// controller-sim itself: its scripts, its publishing of the line, and serving a given line.
#include "ControllerSimProcess.h"
#include "SimScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

using namespace controllersim;

TEST(SimScript, RulesPickTheAnswerOfEachMessage)
{
    std::string error;
    // Rules are separated by semicolons or line ends, and a line starting with # is passed over.
    // The plain frame rule covers the counts that no numbered rule takes, so frame 1 is wrapped
    // although the rule stands after the others.
    const auto script = SimScript::parse("frame@2-4=late:1500 ;probe@1=silent\n# a comment\n"
                                         "frame@5=ok,status=04;frame=wrapped,status=none;probe@3=hangup:20",
                                         &error);
    ASSERT_TRUE(script) << error;
    struct Case
    {
        MessageKind kind;
        int count;
        Action action;
        int ms;
        std::optional<int> status;
    };
    // Frames 2 and 4 check that both ends of the range 2-4 belong to it. A status of -1 stands for
    // status=none, while no value means that the rule sets no status. Probe 2 matches no rule and
    // gets the plain Ok.
    const Case cases[] = {
        {MessageKind::Frame, 1, Action::Wrapped, 0, -1},
        {MessageKind::Frame, 2, Action::Late, 1500, std::nullopt},
        {MessageKind::Frame, 4, Action::Late, 1500, std::nullopt},
        {MessageKind::Frame, 5, Action::Ok, 0, 0x04},
        {MessageKind::Probe, 1, Action::Silent, 0, std::nullopt},
        {MessageKind::Probe, 2, Action::Ok, 0, std::nullopt},
        {MessageKind::Probe, 3, Action::Hangup, 20, std::nullopt},
    };
    for (const Case& c : cases) {
        const Rule rule = script->ruleFor(c.kind, c.count);
        EXPECT_EQ(rule.action, c.action) << c.count;
        EXPECT_EQ(rule.ms, c.ms) << c.count;
        EXPECT_EQ(rule.status, c.status) << c.count;
    }

    for (const char* bad : {"frame", "frames=ok", "frame@x=ok", "frame=shout", "frame=late:soon", "frame=ok,status=1FF",
                            "frame=ok,loud"}) {
        // Cleared on each pass, so a message left by the previous bad script cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(SimScript::parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(ControllerSim, RefusesABadScript)
{
    QProcess sim;
    sim.start(ControllerSimProcess::executable(), {QStringLiteral("--script"), QStringLiteral("frame=shout")});
    // The wait is limited: a simulator that accepted the script and went on serving would fail
    // here and not hang the test.
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 2);
    EXPECT_TRUE(sim.readAllStandardError().contains("unknown action"));
}

// A port number past int used to wrap round into the range: 2^32 + 1 was COM1.
TEST(ControllerSim, RefusesAPortOutsideCom1To16)
{
    // 0 and 17 lie just outside the range. -4294967295 is 1 - 2^32, which also becomes 1 when cut
    // to 32 bits, and the last value is too large even for 64 bits.
    for (const char* com : {"0", "17", "4294967297", "-4294967295", "99999999999999999999"}) {
        QProcess sim;
        sim.start(ControllerSimProcess::executable(), {QStringLiteral("--com"), QString::fromLatin1(com)});
        ASSERT_TRUE(sim.waitForFinished(5000)) << com;
        EXPECT_EQ(sim.exitCode(), 2) << com;
        EXPECT_TRUE(sim.readAllStandardError().contains("--com takes 1 to 16")) << com;
    }
}

TEST(ControllerSim, PublishKeepsTheRestOfTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
    const QString ini = dir.filePath(QStringLiteral("data/comports.ini"));
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // COM2 also appears under [notes], so a search for the key that ignored sections would
        // change the wrong line.
        file.write("[ports]\r\nCOM1=/dev/ttyS0\r\n[notes]\r\nCOM2=kept\r\n");
    }
    QString lastPath;
    // Each pass ends its simulator before the next one starts.
    for (int round = 0; round < 2; ++round) { // a second run replaces its key
        ControllerSimProcess sim(dir.path(), 2);
        ASSERT_TRUE(sim.start());
        lastPath = sim.linePath();
    }
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The key goes at the end of [ports], ahead of the next section and with the file's CR LF
    // ends. Two runs leave a single COM2 there, holding the path of the second.
    EXPECT_EQ(file.readAll(),
              "[ports]\r\nCOM1=/dev/ttyS0\r\nCOM2=" + lastPath.toUtf8() + "\r\n[notes]\r\nCOM2=kept\r\n");
}

TEST(ControllerSim, LinkNamesTheLineAndGoesWithIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("com1"));
    {
        ControllerSimProcess sim(dir.path(), 1, {QStringLiteral("--link"), link});
        ASSERT_TRUE(sim.start());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.linePath());
        QFile ini(dir.filePath(QStringLiteral("data/comports.ini")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        // With a link given, the file names the link and not the line behind it.
        EXPECT_TRUE(ini.readAll().contains("COM1=" + link.toUtf8()));
    }
    // isSymLink() is also true for a link whose target is gone, so this shows that the link itself
    // was removed.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

// Given a line, the simulator sets it to 9600 8N1 raw itself and answers on it.
TEST(ControllerSim, ServesAGivenLine)
{
    // The test holds the master end and plays the console. The slave must be granted and unlocked
    // before the simulator can open it by name.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString slave = QString::fromLatin1(ptsname(master));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        ControllerSimProcess sim(dir.path(), 1, {QStringLiteral("--device"), slave});
        ASSERT_TRUE(sim.start());
        // Nothing is sent until the line is reported as set. A new pseudo-terminal is not raw: it
        // echoes its input and turns CR into LF, which would spoil both the probe and the reply.
        ASSERT_TRUE(sim.waitForLog([](const auto& log) { return !EntriesOf(log, "line").empty(); }));
        EXPECT_EQ(EntriesOf(sim.log(), "line").back().text, "9600 8N1 raw");

        ASSERT_EQ(write(master, "$123\r", 5), 5);
        QByteArray reply;
        // The reply may arrive in pieces, so bytes are gathered up to the CR. A hundred polls of
        // 20 ms give up after about two seconds of silence.
        for (int i = 0; i < 100 && !reply.endsWith('\r'); ++i) {
            pollfd pfd{master, POLLIN, 0};
            if (poll(&pfd, 1, 20) > 0) {
                char buffer[16];
                const ssize_t n = read(master, buffer, sizeof buffer);
                if (n > 0)
                    reply.append(buffer, n);
            }
        }
        // An exact match also shows that the probe was not echoed back ahead of the answer.
        EXPECT_EQ(reply, QByteArray("#\r"));
        EXPECT_EQ(EntriesOf(sim.log(), "probe").size(), 1u);
    }
    // Closed only after the simulator's block has ended, because closing the master hangs up the
    // slave.
    close(master);
}
