/*
 * Clicks and types through the real dialog window to show that its widgets are wired to the logic.
 * Scripted answers stand in for the file dialog, and a fake player supplies the length. The
 * confirmed path must reach both the caller's string and defaltM.dat.
 */
#include "programmes/FrmDm.h"

#include "EditorFakes.h"
#include "ScriptedFileChooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvista {
namespace {

using test::EditorFolder;
using test::FakePlayerPort;
using test::ScriptedFileChooser;
using test::ScriptedPrompts;

TEST(FrmDmWindow, ChooseEditAndConfirm)
{
    EditorFolder folder;
    ScriptedPrompts prompts;
    FakePlayerPort player;
    ScriptedFileChooser files;
    // Must outlive the dialog, which writes the confirmed path back into it.
    QString defaultSong;
    player.lengths[QStringLiteral("/m/a.mp3")] = 183;
    FrmDm dialog(player, prompts, files, defaultSong);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择默认歌曲"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("曲长"));

    // A cancelled file dialog leaves the boxes as they were.
    files.files = {std::nullopt, QStringLiteral("/m/a.mp3")};
    // Takes the first scripted answer, the cancel, so nothing is measured; the next click gets the
    // path.
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_TRUE(player.calls.isEmpty());
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    // Both clicks asked for a file, the cancelled one included. The check is fatal because the
    // next line indexes the second request.
    ASSERT_EQ(files.requests.size(), 2);
    EXPECT_EQ(files.requests[1].owner, &dialog);
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("/m/a.mp3"));
    EXPECT_EQ(dialog.Text2->text(), QStringLiteral("183"));

    // The path box as edited is what counts.
    dialog.Text1->selectAll();
    // The keys replace the selected text; without the selection they would be added to the old
    // path.
    QTest::keyClicks(dialog.Text1, QStringLiteral("/m/b.mp3"));
    QTest::mouseClick(dialog.Command2, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(defaultSong, QStringLiteral("/m/b.mp3"));
    EXPECT_EQ(folder.take(QStringLiteral("defaltM.dat")), QByteArray("/m/b.mp3\r\n"));
    // Still the length of /m/a.mp3, since neither typing nor confirming measures the new path.
    EXPECT_EQ(dialog.Text2->text(), QStringLiteral("183"));
}

} // namespace
} // namespace halvista
