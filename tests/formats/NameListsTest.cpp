#include "formats/NameLists.h"
#include "formats/AppPaths.h"
#include "formats/AtomicFileWriter.h"
#include "formats/GbkCodec.h"

#include "TempFolder.h"

#include <QDir>

using namespace halvista;
using halvista::test::TempFolder;

namespace {

class NameListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(m_folder.path("data")));
        SetAppDir(m_folder.path(""));
    }

    TempFolder m_folder;
};

} // namespace

TEST_F(NameListsTest, ReadsExactlyTheCountAndNeverRepeatsALine)
{
    m_folder.put("data/dianyuan.dat", GbkCodec::encode(u"功放\r\n\r\n电源 3\r\n"));
    QStringList expected{"功放", "", "电源 3"};
    while (expected.size() < 16)
        expected.append(QString());
    EXPECT_EQ(NameLists::readDeviceNames(), expected);

    QStringList longer;
    for (int i = 0; i < 20; ++i)
        longer.append(QString::number(i));
    m_folder.put("data/dianyuan.dat", (longer.join("\r\n") + "\r\n").toLatin1());
    EXPECT_EQ(NameLists::readDeviceNames(), longer.mid(0, 16));

    EXPECT_EQ(NameLists::readTerminalNames(), QStringList(256, QString())); // no file
}

TEST_F(NameListsTest, InsertDeviceNamesAreThreeWholeLines)
{
    // A comma or quotes stay inside the name; a short file leaves the rest empty.
    m_folder.put("data/cbsb.dat", GbkCodec::encode(u"收音机, FM\r\n\"录音机\"\r\n"));
    EXPECT_EQ(NameLists::readInsertDeviceNames(), (QStringList{"收音机, FM", "\"录音机\"", ""}));
}

TEST_F(NameListsTest, NamesKeepCommasQuotesAndBlanks)
{
    QStringList names(256, QString());
    names[0] = "一号, \"大\"厅 ";
    names[1] = " 二号";
    names[255] = "末";
    ASSERT_TRUE(NameLists::write(NameLists::terminalNamesPath(), names).ok());
    const QByteArray bytes = m_folder.take("data/fenji.dat");
    EXPECT_TRUE(bytes.startsWith(GbkCodec::encode(u"一号, \"大\"厅 \r\n 二号\r\n\r\n")));
    EXPECT_TRUE(bytes.endsWith(GbkCodec::encode(u"\r\n末\r\n")));
    EXPECT_EQ(bytes.count("\r\n"), 256);
    EXPECT_EQ(NameLists::readTerminalNames(), names);
}

TEST_F(NameListsTest, AFailedWriteKeepsTheOldFile)
{
    m_folder.put("data/dianyuan.dat", "old\r\n");
    ScopedWriteFailure failure(AtomicFileWriter::FailAt::Write, "dianyuan.dat");
    const WriteResult result = NameLists::write(NameLists::deviceNamesPath(), QStringList(16, "new"));
    EXPECT_EQ(result.kind, WriteResult::Kind::Failed);
    EXPECT_EQ(m_folder.take("data/dianyuan.dat"), "old\r\n");
}
