// The player window's face over fakes: loading, sliders, buttons and the open command.
#include "FrmPlayFakes.h"
#include "ProgramFolder.h"
#include "ScriptedFileChooser.h"

#include "services/PicScroll.h"
#include "services/player/FrmPlay.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace halvista::test {
namespace {

// The rig registers this path at 185000 ms, which the window shows as 3:05.
const QString kLong = QStringLiteral("/m/long.wav");

// Members are destroyed in reverse order, so the fakes and the shared values declared above frm
// outlive the window that uses them. The clock comes first because audio and link keep references
// to it. Form_Load runs in the constructor, so audio.calls already holds the loading calls when a
// test begins.
struct WindowRig
{
    TestClock clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0, 0)), 1000};
    FakePlayerAudio audio{clock};
    FakePlayerLink link{clock};
    FakePlayerDrivers drivers;
    SharedBacking shared;
    ProgramFolder dir;
    std::unique_ptr<FrmPlay> frm;

    explicit WindowRig(std::optional<QByteArray> cardFile = std::nullopt, int deviceLines = 7)
    {
        clock.install();
        audio.deviceList.clear();
        // The first line counts as the default output, so deviceLines = 2 means that output and
        // one card.
        for (int k = 0; k < deviceLines; ++k)
            audio.deviceList += "(" + QByteArray::number(k + 1) + ") card\r\n";
        audio.files = {{kLong, 185000}, {"/m/two.wav", 2000}};
        // The card file has to exist before Form_Load reads it. No value leaves the file out,
        // which is a different case from an empty file.
        if (cardFile)
            dir.writeFile("data/whichone.txt", *cardFile);
        frm = std::make_unique<FrmPlay>(audio, link, drivers, shared.View(), dir.path());
        frm->Form_Load();
    }
    ~WindowRig()
    {
        // The window goes before the clock is uninstalled. Left to the member destructors, it
        // would still exist after uninstall().
        frm.reset();
        clock.uninstall();
    }
    template <class T>
    T* child(const QString& name)
    {
        return frm->findChild<T*>(name);
    }
};

TEST(FrmPlay, LoadingSelectsTheStoredCardOrDeviceZero)
{
    // With seven device lines, 2 is a usable index and is kept. A number beyond the list, a
    // negative one, text and an empty file all fall back to device 0.
    const std::vector<std::pair<std::optional<QByteArray>, int>> cases{
        {std::nullopt, 0}, {"2\r\n", 2}, {"300\r\n", 0}, {"-1\r\n", 0}, {"abc\r\n", 0}, {"", 0},
    };
    for (const auto& [file, device] : cases) {
        SCOPED_TRACE(file ? file->toStdString() : "no file");
        WindowRig rig(file);
        // Selecting the device is the last call of loading, after Init and the filter folder, so
        // the last log entry shows the chosen card.
        EXPECT_EQ(rig.audio.calls.last(), QStringLiteral("SelectDevice(0,%1)").arg(device));
        EXPECT_EQ(rig.audio.calls.first(), "Init(16)");
        EXPECT_EQ(rig.audio.calls[1], "RegistryFilter(" + rig.dir.path() + "/ax)");
    }
}

TEST(FrmPlay, LoadedFaceSitsAtTheRightEdgeWithOnlyTheListedSources)
{
    WindowRig rig("1\r\n", 2); // the default output and one card
    FrmPlay& frm = *rig.frm;
    EXPECT_TRUE(frm.Frame2[0]->isEnabled());
    // Two device lines leave just source 0 enabled; the sources from 1 up have no card in the
    // list.
    for (int i = 1; i < FrmPlay::kSources; ++i)
        EXPECT_FALSE(frm.Frame2[i]->isEnabled()) << i;
    EXPECT_EQ(rig.child<QGroupBox>("Frame2_3"), frm.Frame2[3]);
    EXPECT_EQ(frm.Frame2[1]->title(), "音源1");

    // The volume slider shows 50 while player 0 keeps the library's volume.
    EXPECT_EQ(frm.so2->Value(), 50);
    EXPECT_FALSE(rig.audio.calls.join(' ').contains("SetVolume"));
    EXPECT_EQ(frm.Lalname->text(), "我的播放器");

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::right() is left + width - 1, so the window's outer edge is compared with right() + 1.
    EXPECT_EQ(frm.x() + frm.width(), screen.right() + 1);
    // The factor places the top at 72 % of the screen height and the cast drops the fraction: a
    // height of 1000 gives 720.
    EXPECT_EQ(frm.y(), static_cast<int>(screen.height() / 5.0 * 3.6));
    EXPECT_TRUE(frm.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(frm.windowFlags() & Qt::FramelessWindowHint);

    // Shaped by the magenta key: the rounded corners are cut away, the face stays.
    const QRegion shape = frm.mask();
    EXPECT_TRUE(shape.contains(QPoint(frm.width() / 2, frm.height() / 2)));
    EXPECT_FALSE(shape.contains(QPoint(2, 2)));
    EXPECT_FALSE(shape.contains(QPoint(frm.width() - 3, frm.height() - 3)));
}

TEST(FrmPlay, ValuesSetByCodeNeitherSeekNorChangeTheVolume)
{
    WindowRig rig;
    FrmPlay& frm = *rig.frm;
    // The item's last value, 80, becomes the volume of player 0, and playing starts at position 0.
    frm.logic().ToPlay(PlayItem::fromItem({kLong, "A", "1", "0", "80"}));
    // Ten ticks of 233 ms put the fake at 2330 ms, which the slider and label show as 2 whole
    // seconds. The tick is called directly, so the test doesn't wait for the real timer.
    for (int k = 0; k < 10; ++k) {
        rig.clock.advance(233);
        frm.logic().Timer1Tick();
    }
    EXPECT_EQ(frm.so1->Max(), 185);
    EXPECT_EQ(frm.so1->Value(), 2);
    EXPECT_EQ(frm.LabGo->text(), " 0:02");
    EXPECT_EQ(frm.LabZ->text(), " 3:05");
    EXPECT_EQ(frm.so2->Value(), 80);
    QStringList seeks, volumes;
    for (const QString& call : rig.audio.calls) {
        if (call.startsWith("SetPosition"))
            seeks << call;
        if (call.startsWith("SetVolume"))
            volumes << call;
    }
    // The one seek and the one volume call come from ToPlay. If moving so1 from the tick were
    // taken for an operator's move, more SetPosition entries would appear here.
    EXPECT_EQ(seeks, QStringList{"SetPosition(0,0)"});
    EXPECT_EQ(volumes, QStringList{"SetVolume(0,80)"});

    // The operator's press moves the thumb and reaches the library.
    QTest::mouseClick(frm.so1, Qt::LeftButton, {}, QPoint(frm.so1->width() * 3 / 4, frm.so1->height() / 2));
    ASSERT_GT(frm.so1->Value(), 100);
    // The slider counts seconds and the library milliseconds, so a value of 139 has to arrive as
    // 139000.
    EXPECT_EQ(rig.audio.calls.last(), QStringLiteral("SetPosition(0,%1)").arg(frm.so1->Value() * 1000));
    QTest::mouseClick(frm.so2, Qt::LeftButton, {}, QPoint(2, frm.so2->height() / 2));
    EXPECT_LT(frm.so2->Value(), 80);
    EXPECT_EQ(rig.audio.calls.last(), QStringLiteral("SetVolume(0,%1)").arg(frm.so2->Value()));
}

TEST(FrmPlay, ButtonsDriveTheFollowerOfPlayerZeroOnly)
{
    WindowRig rig;
    FrmPlay& frm = *rig.frm;
    frm.logic().ToPlay(PlayItem::fromItem({kLong, "A", "1", "0", "80"}));
    EXPECT_TRUE(frm.Timer1->isActive());

    frm.Label1->show();
    QTest::mouseClick(frm.Label1, Qt::LeftButton);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(frm.Timer1->isActive()) << "hiding stops nothing";

    QTest::mouseClick(frm.ImageStop[2], Qt::LeftButton);
    EXPECT_TRUE(frm.Timer1->isActive()) << "a further source leaves Timer1 alone";
    EXPECT_EQ(rig.audio.calls.last(), "Stop(2)");

    QTest::mouseClick(frm.ImageStop[0], Qt::LeftButton);
    EXPECT_FALSE(frm.Timer1->isActive());
    // Playing source 4 must not restart the follower that stopping source 0 switched off; playing
    // source 0 does.
    QTest::mouseClick(frm.ImagePlay[4], Qt::LeftButton);
    EXPECT_FALSE(frm.Timer1->isActive());
    QTest::mouseClick(frm.ImagePlay[0], Qt::LeftButton);
    EXPECT_TRUE(frm.Timer1->isActive());

    // Another window switching Timer1 off is seen by the next start.
    frm.Timer1->stop();
    frm.logic().ToPlay(PlayItem::fromItem({kLong, "A", "1", "0", "80"}));
    EXPECT_TRUE(frm.Timer1->isActive());
}

TEST(FrmPlay, CancelledDialogOpensTheLastChosenFileOfAnySource)
{
    WindowRig rig;
    FrmPlay& frm = *rig.frm;
    ScriptedFileChooser files;
    // The answers are used in order: source 2 gets a file, then the dialog of source 0 is
    // cancelled.
    files.files = {QStringLiteral("/m/two.wav"), std::nullopt}; // then a cancel
    QTest::mouseClick(frm.ImageBrowse[2], Qt::LeftButton);
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].owner, &frm);
    EXPECT_EQ(files.requests[0].filter,
              "MP3（*.mp3） (*.mp3);;WAV（*.wav） (*.wav);;WMA（*.wma） (*.wma);;APE（*.ape） (*.ape)");
    EXPECT_EQ(frm.TxtFileName[2]->text(), "two.wav");
    EXPECT_EQ(frm.TxtZTime[2]->text(), " 0:02");

    QTest::mouseClick(frm.ImageBrowse[0], Qt::LeftButton);
    ASSERT_EQ(files.requests.size(), 2);
    // The last chosen path is shared between the sources: the dialog of source 0 starts at the
    // file picked for source 2, and cancelling opens that file in player 0.
    EXPECT_EQ(files.requests[1].start, "/m/two.wav");
    EXPECT_TRUE(rig.audio.calls.contains("SetFileName(0,/m/two.wav)"));
    EXPECT_EQ(frm.Lalname->text(), "two.wav");
    EXPECT_EQ(frm.LabZ->text(), " 0:02");
    // The 2000 ms length arrives as 2 in the variable behind the pointer from View(); it starts at
    // 0.
    EXPECT_EQ(rig.shared.playLimit, 2);
}

TEST(FrmPlay, FurtherVolumeSliderReachesItsPlayerWhenMoved)
{
    WindowRig rig;
    FrmPlay& frm = *rig.frm;
    // This slider has its own scale: position -1000 is sent as volume 80, while the slider itself
    // keeps -1000.
    frm.Slider1[3]->setSliderPosition(-1000);
    EXPECT_EQ(rig.audio.calls.last(), "SetVolume(3,80)");
    EXPECT_EQ(frm.Slider1[3]->value(), -1000);
}

TEST(FrmPlay, NameWrittenByAnEditorStaysThroughTheNextTick)
{
    WindowRig rig;
    FrmPlay& frm = *rig.frm;
    frm.logic().ToPlay(PlayItem::fromItem({kLong, "M", "1", "0", "80"}));
    // The name is written after ToPlay, while the follower is running, so the tick below has the
    // chance to overwrite it and must not.
    frm.logic().SetLalname("试听: 早操");
    rig.clock.advance(233);
    frm.logic().Timer1Tick();
    EXPECT_EQ(frm.Lalname->text(), "试听: 早操");
}

} // namespace
} // namespace halvista::test
