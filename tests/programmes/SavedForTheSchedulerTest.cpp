// Programmes saved by the common-programme editor as the scheduler reads them at a row's start.
#include "QtPrinters.h"
#include "TempFolder.h"

#include "formats/AppPaths.h"
#include "formats/CommonProgramme.h"
#include "programmes/FrmcyProgrammes.h"
#include "scheduler/StoredProgrammes.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace halvista::test {
namespace {

using Track = FrmcyProgrammes::Track;

// Twenty-four programmes go through the file, eight for each of the three play orders. The index
// is worked into every path, volume and main length, so a value read from the wrong programme
// shows up as a mismatch.
TEST(SavedForTheScheduler, EveryProgrammePlaysInItsOrderWithItsVolumes)
{
    TempFolder dir;
    QDir().mkpath(dir.path(QStringLiteral("data")));
    // The path of data's parent is the temporary folder itself, so the editor and the scheduler
    // both work below it.
    SetAppDir(QFileInfo(dir.path(QStringLiteral("data"))).path());

    FrmcyProgrammes programmes(CommonProgramme::path());
    programmes.load();
    for (int i = 0; i < 24; ++i) {
        const QString name = QStringLiteral("第%1节上课铃声").arg(i + 1);
        ASSERT_FALSE(programmes.add(name, {}, {}));
        // Going by the expected lists below, 0 plays the main track alone, 1 the secondary track
        // first and 2 the main track first.
        programmes.setPlayOrder(i, PlayOrder(i % 3));
        ASSERT_TRUE(programmes.chooseTrack(i, Track::Main, QStringLiteral("/铃声/主%1.wav").arg(i), 30 + i).isEmpty());
        ASSERT_TRUE(programmes.chooseTrack(i, Track::Secondary, QStringLiteral("/铃声/辅%1.wav").arg(i), 9).isEmpty());
        ASSERT_TRUE(programmes.setVolume(i, Track::Main, QString::number(50 + i)).isEmpty());
        ASSERT_TRUE(programmes.setVolume(i, Track::Secondary, QString::number(20 + i)).isEmpty());
        programmes.setAutoPlay(i, Track::Secondary, false);
    }
    ASSERT_TRUE(programmes.save()->ok());

    // This object is given nothing by the editor, so what it returns has to come from what was
    // saved.
    StoredProgrammes scheduler;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const PlayItem main{QStringLiteral("/铃声/主%1.wav").arg(i), PlayMode::AtOnce, WholeTrack::Whole, 30 + i,
                            std::int16_t(50 + i)};
        const PlayItem secondary{QStringLiteral("/铃声/辅%1.wav").arg(i), PlayMode::LoadOnly, WholeTrack::Whole, 9,
                                 std::int16_t(20 + i)};
        // For i = 4, 4 % 3 is 1: the secondary track at volume 24 comes first, then the main track
        // of 34 seconds at volume 54. The secondary item is LoadOnly even in first place, because
        // its automatic play was switched off above.
        const QList<PlayItem> expected = i % 3 == 0   ? QList<PlayItem>{main}
                                         : i % 3 == 1 ? QList<PlayItem>{secondary, main}
                                                      : QList<PlayItem>{main, secondary};
        EXPECT_EQ(scheduler.commonProgramme(QStringLiteral("第%1节上课铃声").arg(i + 1)), expected);
    }

    FrmcyProgrammes reloaded(CommonProgramme::path());
    reloaded.load();
    EXPECT_EQ(reloaded.count(), 24) << "no name list cut";
}

} // namespace
} // namespace halvista::test
