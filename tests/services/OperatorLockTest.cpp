// The operator lock over six actions, and the unlock against the password file.
#include "services/OperatorLock.h"
#include "ScopedWriteFailure.h"
#include "services/PasswordCode.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace halvista {
namespace {

// Drives an operator lock over real Qt actions and a password file in a temporary folder, and
// compares the enabled states, the outcome of an unlock and the bytes left on disk. The fixture
// hands the actions to the lock, and the tests read them back through its helpers. Each test gets
// a new fixture, but the cases inside one test share the lock and the file path, so each case has
// to set both before it unlocks.
class OperatorLockTest : public ::testing::Test
{
protected:
    OperatorLockTest()
    {
        // Plain pointers for the lock; the fixture's members keep the ownership.
        std::array<QAction*, OperatorLock::kMenus> actions{};
        for (int i = 0; i < OperatorLock::kMenus; ++i) {
            m_actions[i] = std::make_unique<QAction>(QString::fromLatin1(OperatorLock::kMenuNames[i]));
            actions[i] = m_actions[i].get();
        }
        // One of them is a menu of the bar, reached through its menuAction.
        m_menu.setTitle(QStringLiteral("节目编辑(&F)"));
        // Slot 0 now points to the menu's own action, so the lock never sees m_actions[0].
        actions[0] = m_menu.menuAction();
        m_lock = OperatorLock(actions);
        m_path = m_dir.filePath("xpw.999");
    }

    std::vector<bool> states() const
    {
        // Slot 0 is read from the menu for that reason, and the loop starts at 1.
        std::vector<bool> on{m_menu.menuAction()->isEnabled()};
        for (int i = 1; i < OperatorLock::kMenus; ++i)
            on.push_back(m_actions[i]->isEnabled());
        return on;
    }
    // The round brackets pick the count-and-value constructor; braces would be read as a list of
    // two elements.
    static std::vector<bool> all(bool on) { return std::vector<bool>(OperatorLock::kMenus, on); }

    // The file is closed, and so flushed, when the helper returns. A failed ASSERT here leaves
    // only this helper, not the test that called it.
    void writeFile(const QByteArray& bytes)
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A missing file and an empty one both give empty bytes, so the case without a file is checked
    // with QFile::exists instead.
    QByteArray fileBytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order: the lock goes before the actions and the menu it was
    // given, and the folder goes last.
    QTemporaryDir m_dir;
    QString m_path;
    QMenu m_menu;
    std::array<std::unique_ptr<QAction>, OperatorLock::kMenus> m_actions;
    OperatorLock m_lock;
};

TEST_F(OperatorLockTest, LockAndUnlockMoveAllSixTogether)
{
    EXPECT_EQ(states(), all(true)) << "the console starts unlocked";
    EXPECT_FALSE(m_lock.isLocked());
    m_lock.lock();
    EXPECT_EQ(states(), all(false));
    EXPECT_FALSE(m_menu.isEnabled()) << "the popup follows its menu";
    EXPECT_TRUE(m_lock.isLocked());
    EXPECT_FALSE(m_lock.mayEdit());
    EXPECT_FALSE(m_lock.mayClose());
    m_lock.unlockMenus();
    EXPECT_EQ(states(), all(true));
    EXPECT_TRUE(m_lock.mayEdit());
    EXPECT_TRUE(m_lock.mayClose());

    m_actions[3]->setVisible(false);
    m_lock.lock();
    m_lock.unlockMenus();
    EXPECT_FALSE(m_actions[3]->isVisible()) << "unlocking does not show a hidden menu";
}

TEST_F(OperatorLockTest, UnlockByFileAndEntry)
{
    const QByteArray hashed = *PasswordCode::hashedLine(QStringLiteral("开门1")) + "\r\n";
    const QByteArray legacy = *PasswordCode::Encode(QStringLiteral("开门1")) + "\r\n";
    struct Case
    {
        const char* what;
        // nullopt means no file at all, while an empty QByteArray is a file of zero bytes.
        std::optional<QByteArray> file;
        QString entry;
        bool startLocked;
        OperatorLock::Unlock result;
        bool upgraded; // the file now holds the hashed form of entry
    };
    using U = OperatorLock::Unlock;
    // An empty password encodes to an empty legacy line, so "\r\n" unlocks with an empty entry. A
    // file of zero bytes has no line and refuses the same entry.
    const std::vector<Case> cases = {
        {"hashed, right", hashed, "开门1", true, U::Unlocked, false},
        {"hashed, wrong", hashed, "开门2", true, U::Refused, false},
        {"hashed, wrong while unlocked", hashed, "", false, U::Refused, false},
        {"hashed, right while unlocked", hashed, "开门1", false, U::Unlocked, false},
        {"legacy, right", legacy, "开门1", true, U::Unlocked, true},
        {"legacy, wrong", legacy, "开门", true, U::Refused, false},
        {"legacy empty line, empty entry", QByteArray("\r\n"), "", true, U::Unlocked, true},
        {"no file, empty entry", std::nullopt, "", true, U::Refused, false},
        {"empty file", QByteArray(), "", true, U::Refused, false},
        {"neither form", QByteArray("open sesame\r\n"), "open sesame", true, U::Refused, false},
    };
    for (const Case& c : cases) {
        QFile::remove(m_path);
        if (c.file)
            writeFile(*c.file);
        // The previous case may have left the lock in either state, so it is set explicitly.
        c.startLocked ? m_lock.lock() : m_lock.unlockMenus();

        EXPECT_EQ(m_lock.unlock(c.entry, m_path), c.result) << c.what;
        // A refusal leaves the menus as they were: a wrong entry while unlocked gives Refused, yet
        // all six stay enabled.
        const bool unlocked = c.result != U::Refused || !c.startLocked;
        EXPECT_EQ(states(), all(unlocked)) << c.what;

        if (!c.file) {
            EXPECT_FALSE(QFile::exists(m_path)) << c.what << ": the console can lock but not unlock";
        } else if (c.upgraded) {
            // A new salt makes the new bytes unpredictable, so the upgrade is judged by reading
            // the file back and trying the entry, then the entry with one character more.
            const PasswordCode now = PasswordCode::read(m_path);
            EXPECT_EQ(now.form(), PasswordCode::Form::Hashed) << c.what;
            EXPECT_TRUE(now.matches(c.entry)) << c.what;
            EXPECT_FALSE(now.matches(c.entry + "x")) << c.what;
        } else {
            EXPECT_EQ(fileBytes(), *c.file) << c.what << ": the file is left alone";
        }
    }
}

TEST_F(OperatorLockTest, LegacyLineStaysWhenItsReplacementCannotBeWritten)
{
    const QByteArray legacy = *PasswordCode::Encode(QStringLiteral("abc")) + "\r\n";
    for (const auto step : {FailAt::Create, FailAt::Write, FailAt::Rename}) {
        writeFile(legacy);
        m_lock.lock();
        {
            // Confined to this block, so that the object is gone before the next pass writes the
            // legacy line again.
            ScopedWriteFailure failure(step, QStringLiteral("xpw.999"));
            EXPECT_EQ(m_lock.unlock(QStringLiteral("abc"), m_path), OperatorLock::Unlock::UnlockedOldFormKept);
        }
        EXPECT_EQ(states(), all(true)) << "unlocked all the same";
        EXPECT_EQ(fileBytes(), legacy);
    }
}

} // namespace
} // namespace halvista
