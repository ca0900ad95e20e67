/*
 * Checks that a save replaces a file as a whole or leaves it as it was, on real files in a
 * temporary folder. Failures are brought about by handing write() a FailingFileWrites, which
 * breaks a chosen step. After a save the tests look at the folder's list of entries as well as the
 * bytes, because a leftover temporary file would not show in the contents.
 */
#include "formats/AtomicFileWriter.h"

#include "FailingFileWrites.h"
#include "TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace halvista {
namespace {

using test::TempFolder;

TEST(AtomicFileWriter, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    TempFolder dir;
    // The old text is 30 bytes and the new one 5, so writing over the old bytes without cutting
    // the file would leave a tail.
    dir.put(QStringLiteral("x.dat"), "old contents that are longer\r\n");
    QFile::setPermissions(dir.path(QStringLiteral("x.dat")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Read back instead of reusing the flags set above: Qt also reports the current user's own
    // rights, so the two sets need not be equal.
    const auto before = QFile::permissions(dir.path(QStringLiteral("x.dat")));

    const WriteResult result = AtomicFileWriter::write(dir.path(QStringLiteral("x.dat")), "new\r\n");
    EXPECT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(dir.take(QStringLiteral("x.dat")), QByteArray("new\r\n"));
    EXPECT_EQ(dir.entries(), QStringList{QStringLiteral("x.dat")});
    EXPECT_EQ(QFile::permissions(dir.path(QStringLiteral("x.dat"))), before);
}

TEST(AtomicFileWriter, AFailureAtAnyStepIsReportedAndLeavesTheOldFile)
{
    // Each step gets a fresh folder and a fresh injector, so no round starts from what another
    // left behind.
    for (const FailAt step : {FailAt::Create, FailAt::Write, FailAt::Rename}) {
        SCOPED_TRACE(int(step));
        TempFolder dir;
        dir.put(QStringLiteral("x.dat"), "old\r\n");
        FailingFileWrites failing(step);

        const WriteResult result =
            AtomicFileWriter::write(dir.path(QStringLiteral("x.dat")), "new contents\r\n", failing);
        EXPECT_EQ(result.kind, WriteResult::Kind::Failed);
        // The message is the same whichever step failed; what differs may only go into the detail,
        // which must not be empty.
        EXPECT_EQ(result.message, QStringLiteral("无法保存数据 "));
        EXPECT_FALSE(result.detail.isEmpty());
        EXPECT_EQ(dir.take(QStringLiteral("x.dat")), QByteArray("old\r\n"));
        EXPECT_EQ(dir.entries(), QStringList{QStringLiteral("x.dat")}); // no temporary file left
    }
}

TEST(AtomicFileWriter, InjectedFailureHitsOnlyTheNamedFileAfterTheSkippedWrites)
{
    TempFolder dir;
    // The 1 lets one write of b.dat through. The write of a.dat must not use it up, or "first"
    // would already fail; "second" is the one that is hit.
    FailingFileWrites failing(FailAt::Rename, QStringLiteral("b.dat"), 1);
    EXPECT_TRUE(AtomicFileWriter::write(dir.path(QStringLiteral("a.dat")), "a", failing).ok());
    EXPECT_TRUE(AtomicFileWriter::write(dir.path(QStringLiteral("b.dat")), "first", failing).ok());
    EXPECT_FALSE(AtomicFileWriter::write(dir.path(QStringLiteral("b.dat")), "second", failing).ok());
    EXPECT_EQ(dir.take(QStringLiteral("b.dat")), QByteArray("first"));
}

TEST(AtomicFileWriter, AMissingFolderIsAFailureAndIsNotCreated)
{
    TempFolder dir;
    // The folder data does not exist under the temporary one, and the empty list below shows that
    // the writer did not make it.
    const WriteResult result = AtomicFileWriter::write(dir.path(QStringLiteral("data/x.dat")), "x");
    EXPECT_EQ(result.kind, WriteResult::Kind::Failed);
    EXPECT_TRUE(dir.entries().isEmpty());
}

} // namespace
} // namespace halvista
