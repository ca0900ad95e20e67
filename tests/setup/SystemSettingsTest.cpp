// The settings file and what storing the dialog's entries does to the shared values.
#include "formats/SystemSettings.h"
#include "ScopedWriteFailure.h"
#include "services/FrmNewBHost.h"
#include "services/OperatorLock.h"
#include "services/SharedState.h"
#include "setup/SystemSettingsEntry.h"

#include "FakeMainSide.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace halvista {
namespace {

using test::FakeMainSide;

// Works below the dialog: the entry is handed the shared state, the main side and the path
// directly, so neither a window nor the global port is needed.
class SystemSettingsTest : public ::testing::Test
{
protected:
    // Also called by hand inside the loops, so that each table row starts from the same shared
    // values.
    void SetUp() override
    {
        m_path = m_dir.filePath("xtsz.dat");
        SharedState& s = Module1();
        s.AutoOff = true;
        s.OffMinutes = 10;
        s.LeadSeconds = 30;
        // 25 differs from both 0 and the full count of 60, so a reset and an untouched count can
        // be told apart.
        s.OffCountdown = 25;
    }
    QByteArray fileBytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(SystemSettingsTest, StoresTypedTextAsItStands)
{
    struct Case
    {
        const char* what;
        QString minutes, lead;
        std::int16_t offMinutes, leadSeconds;
        QByteArray line;
    };
    // The text is read as a leading number and then rounded with halves going to the even
    // neighbour: " 2.5min" gives 2 and "3.5" gives 4. Text without a number gives 0. A result
    // outside -32768 to 32767 is dropped and the old value stays, so 40000 leaves 10 and -32769
    // leaves 30, and those old values are what the file receives.
    const std::vector<Case> cases = {
        {"as shown", "10", "30", 10, 30, "1,10,30\r\n"},
        {"letters give 0", "10", "abc", 10, 0, "1,10,0\r\n"},
        {"beyond the spin range", "45", "900", 45, 900, "1,45,900\r\n"},
        {"leading number, blanks and halves to even", " 2.5min", "3.5", 2, 4, "1,2,4\r\n"},
        {"negative and exponent", "-7", "1e2", -7, 100, "1,-7,100\r\n"},
        {"beyond 16 bits keeps the old value", "40000", "-32769", 10, 30, "1,10,30\r\n"},
        {"empty boxes", "", "", 0, 0, "1,0,0\r\n"},
    };
    for (const Case& c : cases) {
        // Without this the 16-bit case would keep -7 and 100 from the row before it instead of 10
        // and 30.
        SetUp();
        FakeMainSide main;
        const SystemSettingsEntry entry{true, c.minutes, c.lead};
        EXPECT_TRUE(entry.store(Module1(), main, m_path)) << c.what;
        EXPECT_EQ(Module1().OffMinutes, c.offMinutes) << c.what;
        EXPECT_EQ(Module1().LeadSeconds, c.leadSeconds) << c.what;
        EXPECT_EQ(fileBytes(), c.line) << c.what;
    }
}

TEST_F(SystemSettingsTest, PowerOffSwitchSetsTdPanelAndCountdown)
{
    struct Case
    {
        const char* what;
        bool on;
        std::int16_t countdownBefore;
        std::int16_t countdownAfter;
        bool panelReset;
    };
    // Switching off restores the count to 60 and resets the panel. Switching on leaves a positive
    // count running, 25 stays 25, and restarts at 60 only from zero or below. It does not touch
    // the panel.
    const std::vector<Case> cases = {
        {"off during a countdown", false, 25, 60, true},
        {"on, a running countdown goes on", true, 25, 25, false},
        {"on after the count ran out starts afresh", true, 0, 60, false},
        {"on after a count below zero", true, -3, 60, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // Starts from the opposite switch position, so the check on AutoOff cannot pass without
        // the store having set it.
        Module1().AutoOff = !c.on;
        Module1().OffCountdown = c.countdownBefore;
        FakeMainSide main;
        main.panel1 = QStringLiteral("*****还剩25秒钟关机!!!!!!");
        const QString panelBefore = main.panel1;
        const SystemSettingsEntry entry{c.on, "10", "30"};
        ASSERT_TRUE(entry.store(Module1(), main, m_path)) << c.what;
        EXPECT_EQ(Module1().AutoOff, c.on) << c.what;
        EXPECT_EQ(main.td, std::optional<bool>(c.on)) << c.what;
        EXPECT_EQ(Module1().OffCountdown, c.countdownAfter) << c.what;
        EXPECT_EQ(main.panel1, c.panelReset ? QStringLiteral("自动状态") : panelBefore) << c.what;
        EXPECT_EQ(fileBytes(), c.on ? QByteArray("1,10,30\r\n") : QByteArray("0,10,30\r\n")) << c.what;
    }
}

TEST_F(SystemSettingsTest, FailedWriteIsReportedAndTheValuesActAllTheSame)
{
    // An older file is put in place first, so the test can show that a failed write does not
    // destroy it.
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1,10,30\r\n");
    file.close();
    FakeMainSide main;
    WriteResult saved;
    {
        ScopedWriteFailure failure(FailAt::Write, QStringLiteral("xtsz.dat"));
        const SystemSettingsEntry entry{false, "12", "5"};
        saved = entry.store(Module1(), main, m_path);
    }
    // The result carries the message for the caller to show; the store itself needs no dialog.
    EXPECT_EQ(saved.kind, WriteResult::Kind::Failed);
    EXPECT_EQ(saved.message, "无法保存数据 ");
    // The shared values and td change whether or not the write succeeds, so the running program
    // and the file differ until a later store succeeds.
    EXPECT_FALSE(Module1().AutoOff);
    EXPECT_EQ(Module1().OffMinutes, 12);
    EXPECT_EQ(Module1().LeadSeconds, 5);
    EXPECT_EQ(main.td, std::optional<bool>(false));
    EXPECT_EQ(fileBytes(), "1,10,30\r\n") << "the old file stays whole";
}

TEST_F(SystemSettingsTest, ReadsWhatStartUpNeeds)
{
    struct Case
    {
        const char* what;
        std::optional<QByteArray> bytes;
        std::optional<SystemSettings> settings;
    };
    // The first field counts as off only when it is 0, so 7 reads as on. Missing fields become 0,
    // while a missing file gives no settings at all, which lets the caller tell the two apart.
    const std::vector<Case> cases = {
        {"the example", "1,10,30\r\n", SystemSettings{true, 10, 30}},
        {"any other value is on", "7,5,600\r\n", SystemSettings{true, 5, 600}},
        {"off", "0,30,1\r\n", SystemSettings{false, 30, 1}},
        {"a short line leaves the rest 0", "0,12\r\n", SystemSettings{false, 12, 0}},
        {"no file", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The path is shared by the cases, so the last one would otherwise find the file of the
        // case before it.
        QFile::remove(m_path);
        if (c.bytes) {
            // The file object ends with this block, which closes it and flushes the bytes before
            // read() opens the same path.
            QFile file(m_path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.bytes);
        }
        const auto read = SystemSettings::read(m_path);
        // Has to be an ASSERT: once both sides agree, testing read alone is enough to dereference
        // both.
        ASSERT_EQ(read.has_value(), c.settings.has_value()) << c.what;
        if (read) {
            EXPECT_EQ(read->AutoOff, c.settings->AutoOff) << c.what;
            EXPECT_EQ(read->OffMinutes, c.settings->OffMinutes) << c.what;
            EXPECT_EQ(read->LeadSeconds, c.settings->LeadSeconds) << c.what;
        }
    }
}

} // namespace
} // namespace halvista
