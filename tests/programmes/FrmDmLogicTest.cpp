/*
 * Drives the default-song dialog's logic with a fake player and scripted prompts, with no window.
 * A chosen path goes through Command1_Click, which fills the path box and has the player measure
 * the length; Text1_Change alters the path alone. Command2_Click then either refuses the path with
 * a notice, or writes it to defaltM.dat and into the caller's string, which the dialog holds by
 * reference.
 */
#include "programmes/FrmDmLogic.h"

#include "ScopedWriteFailure.h"
#include "formats/GbkCodec.h"

#include "EditorFakes.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

using test::EditorFolder;
using test::FakePlayerPort;
using test::ScriptedPrompts;

class FrmDmTest : public ::testing::Test
{
protected:
    QByteArray stored() const { return folder.take(QStringLiteral("defaltM.dat")); }

    // Declared first so that the program folder is in place before the dialog is built and
    // outlives it.
    EditorFolder folder;
    ScriptedPrompts prompts;
    FakePlayerPort player;
    QString defaultSong = QStringLiteral("/old.mp3");
    FrmDmLogic dialog{player, prompts, defaultSong};
};

TEST_F(FrmDmTest, AChosenFileIsMeasuredOnPlayer0)
{
    // A length of 0 must show as "0" and not as an empty box. It comes last, so /m/0.mp3 is the
    // path still standing when the cancel is tried.
    for (const std::int32_t secs : {183, 0}) {
        const QString path = QStringLiteral("/m/%1.mp3").arg(secs);
        player.lengths[path] = secs;
        player.calls.clear();
        dialog.Command1_Click(path);
        EXPECT_EQ(dialog.Text1(), path);
        EXPECT_EQ(dialog.Text2(), QString::number(secs));
        EXPECT_EQ(player.calls, QStringList{QStringLiteral("measure ") + path});
    }
    // A cancelled file dialog changes nothing.
    player.calls.clear();
    dialog.Command1_Click(std::nullopt);
    EXPECT_EQ(dialog.Text1(), QStringLiteral("/m/0.mp3"));
    EXPECT_TRUE(player.calls.isEmpty());
}

TEST_F(FrmDmTest, ConfirmingStoresThePathBoxAsItStands)
{
    player.lengths[QStringLiteral("/m/歌.mp3")] = 3;
    dialog.Command1_Click(QStringLiteral("/m/歌.mp3"));
    // Editing does not measure again, so the length box still shows the 3 of the first file.
    dialog.Text1_Change(QStringLiteral("/m/另一首.mp3"));
    EXPECT_TRUE(dialog.Command2_Click());
    EXPECT_EQ(stored(), GbkCodec::encode(QStringLiteral("/m/另一首.mp3\r\n")));
    EXPECT_EQ(defaultSong, QStringLiteral("/m/另一首.mp3"));
    EXPECT_EQ(dialog.Text2(), QStringLiteral("3"));
    EXPECT_TRUE(prompts.notices.isEmpty());

    // A new dialog starts with an empty path box even though a song is set. Confirming it clears
    // the song and stores a bare line end.
    FrmDmLogic empty{player, prompts, defaultSong};
    EXPECT_TRUE(empty.Command2_Click());
    EXPECT_EQ(stored(), QByteArray("\r\n"));
    EXPECT_EQ(defaultSong, QString());
}

TEST_F(FrmDmTest, PathsATrackCannotCarryAreRefused)
{
    // A bar, a comma, a leading caret, and a character that GBK cannot encode.
    for (const char* path : {"/m/a|b.mp3", "/m/a,b.mp3", "^a.mp3", "/m/\xf0\x9f\x98\x80.mp3"}) {
        prompts.notices.clear();
        dialog.Text1_Change(QString::fromUtf8(path));
        EXPECT_FALSE(dialog.Command2_Click()) << path;
        ASSERT_EQ(prompts.notices.size(), 1) << path;
        EXPECT_EQ(prompts.notices[0].icon, QMessageBox::NoIcon);
    }
    EXPECT_EQ(stored(), QByteArray("<missing>"));
    EXPECT_EQ(defaultSong, QStringLiteral("/old.mp3"));
}

TEST_F(FrmDmTest, AFailedWriteIsReportedAndTheSongStillTakesEffect)
{
    // The file has old contents first, so the test can tell that a failed write leaves them whole.
    folder.put(QStringLiteral("defaltM.dat"), QStringLiteral("/old.mp3\r\n"));
    dialog.Text1_Change(QStringLiteral("/new.mp3"));
    {
        const ScopedWriteFailure failure(FailAt::Write, QStringLiteral("defaltM.dat"));
        EXPECT_TRUE(dialog.Command2_Click());
    }
    EXPECT_EQ(prompts.lastNotice(), QStringLiteral("无法保存数据 "));
    EXPECT_EQ(stored(), QByteArray("/old.mp3\r\n"));
    EXPECT_EQ(defaultSong, QStringLiteral("/new.mp3"));
}

} // namespace
} // namespace halvista
