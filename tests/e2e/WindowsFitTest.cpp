// Names as long as a data file keeps them (256 KiB of GBK): every window that shows names opens no
// wider than with the demo's names, within the schools' 1280×800 screen, and its closing button is
// there for the hand.
#include "ConsoleRig.h"
#include "Hand.h"
#include "ModalScript.h"

#include "formats/GbkCodec.h"
#include "formats/ProfileFile.h"
#include "main/FrmMain.h"
#include "programmes/FrmSD.h"
#include "programmes/Frmcy.h"
#include "programmes/Frmlist.h"
#include "setup/FrmDY.h"
#include "setup/FrmFZ.h"
#include "setup/FrmFenji.h"
#include "tables/FrmGrid.h"

#include <QAbstractButton>
#include <QFile>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace halvista::e2e {
namespace {

using test::ModalScript;

constexpr QSize kScreen(1280, 800);
// Style rounding between two layouts of the same controls.
constexpr int kMarginPx = 16;

// Distinct Chinese characters filling a data file's whole line.
QByteArray NameAtTheBound()
{
    QString name;
    for (int i = 0; i < ProfileFile::kWholeBytes / 2; ++i)
        name.append(QChar(char16_t(0x4E00 + (i * 7919) % 0x51A5)));
    return GbkCodec::encode(name);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The demo's name files, each with a name at the bound first (or, for zones, last).
void LayLongNames(ConsoleRig& rig)
{
    const QByteArray name = NameAtTheBound();
    auto data = [&](const char* file) { return Read(rig.app() + QStringLiteral("/data/") + QLatin1String(file)); };
    auto firstLineOver = [&](const char* file) {
        QByteArray text = data(file);
        text.replace(0, text.indexOf("\r\n"), name);
        rig.air().writeBytes(QStringLiteral("data/") + QLatin1String(file), text);
    };
    firstLineOver("fenji.dat");
    firstLineOver("dianyuan.dat");
    firstLineOver("cbsb.dat");
    // A programme section copied under the long name, ahead of the others.
    auto sectionAhead = [&](const char* file) {
        const QByteArray text = data(file);
        const qsizetype body = text.indexOf("\r\n") + 2;
        const QByteArray first = text.mid(body, text.indexOf("\r\n[", body) + 2 - body);
        rig.air().writeBytes(QStringLiteral("data/") + QLatin1String(file), '[' + name + "]\r\n" + first + text);
    };
    sectionAhead("ListM.dat");
    sectionAhead("cyjm.dat");
    QByteArray zones = data("fzmc.dat");
    const qsizetype countEnd = zones.indexOf("\r\n");
    zones.replace(0, countEnd, QByteArray::number(zones.left(countEnd).toInt() + 1));
    rig.air().writeBytes(QStringLiteral("data/fzmc.dat"), zones + '"' + name + "\"\r\n");
    rig.air().writeBytes(QStringLiteral("data/fz.dat"), data("fz.dat") + name + "=,20,21,\r\n");
}

QAbstractButton* Button(QWidget& window, const QString& caption)
{
    for (auto* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().startsWith(caption))
            return button;
    return nullptr;
}

struct Seen
{
    int width = -1;        // the width the window opens at, unclamped by a screen
    int minimumWidth = -1; // the narrowest its layout lets it be
    bool closed = false;
};

// The window's widths; then, at its own size, its closing button within the screen and clicked by
// the hand.
Seen Look(QWidget& window, const QString& closeCaption, const std::function<bool()>& gone)
{
    Seen seen;
    window.grab();
    seen.width = window.sizeHint().width();
    seen.minimumWidth = window.minimumSizeHint().width();
    window.resize(window.sizeHint().boundedTo(kScreen).expandedTo(window.minimumSizeHint()));
    window.grab();
    QAbstractButton* close = Button(window, closeCaption);
    EXPECT_NE(close, nullptr) << qPrintable(closeCaption);
    if (!close)
        return seen;
    const QRect place(close->mapTo(&window, QPoint(0, 0)), close->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), kScreen).contains(place))
        << qPrintable(window.objectName()) << ' ' << place.x() << ',' << place.y();
    seen.closed = test::ClickWidget(close) && ConsoleRig::waitUntil(gone, 5000);
    return seen;
}

template <class W>
bool Hidden()
{
    return !IsLoaded<W>() || !Form<W>().isVisible();
}

template <class W>
Seen Modal(ConsoleRig& rig, const char* menu, const QString& closeCaption)
{
    Seen seen;
    ModalScript script;
    script.then<W>([&](W& window) { seen = Look(window, closeCaption, [&] { return !window.isVisible(); }); });
    EXPECT_TRUE(rig.menu(QLatin1String(menu))) << menu;
    EXPECT_TRUE(ConsoleRig::waitUntil([&] { return script.finished(); }, 10000)) << menu;
    return seen;
}

template <class W>
Seen Modeless(ConsoleRig& rig, const std::function<void()>& open, const QString& closeCaption)
{
    open();
    W* window = rig.waitWindow<W>(10000);
    EXPECT_NE(window, nullptr);
    return window ? Look(*window, closeCaption, &Hidden<W>) : Seen{};
}

struct Case
{
    const char* what;
    std::function<Seen(ConsoleRig&)> open;
};

void DoubleClickFirstRow()
{
    auto* grid = Control<QTableWidget>(&Form<FrmMain>(), QStringLiteral("MSF1"));
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(grid->rowCount(), 1);
    const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"分点标题", [](ConsoleRig& r) { return Modal<FrmFenji>(r, "miFenji", QStringLiteral("取消返回")); }},
        {"外部设备", [](ConsoleRig& r) { return Modal<FrmDY>(r, "miDY", QStringLiteral("取消返回")); }},
        {"分区设置", [](ConsoleRig& r) { return Modal<FrmFZ>(r, "miFZSZ", QStringLiteral("返回")); }},
        {"常用节目",
         [](ConsoleRig& r) {
             return Modeless<Frmcy>(
                 r, [&] { r.menu(QStringLiteral("miCYJM")); }, QStringLiteral("返回"));
         }},
        {"一般节目",
         [](ConsoleRig& r) {
             return Modeless<Frmlist>(
                 r, [&] { r.menu(QStringLiteral("miYBJM")); }, QStringLiteral("返回"));
         }},
        {"手动控制",
         [](ConsoleRig& r) {
             return Modeless<FrmSD>(
                 r, [&] { r.menu(QStringLiteral("miSDKZ")); }, QStringLiteral("退出"));
         }},
        {"作息表编辑", [](ConsoleRig& r) { return Modeless<FrmGrid>(r, DoubleClickFirstRow, QStringLiteral("返回")); }},
    };
    return cases;
}

TEST(WindowsFit, NamesAtTheBoundLeaveEveryWindowAtItsNormalWidthWithItsClosingButtonAtHand)
{
    ConsoleRig rig;
    rig.air().setBase(600);
    rig.air().layDay(OnAirRig::weekdayOf(rig.air().base().date()),
                     {rig.air().rowText({.start = 3600, .track = rig.app() + "/audio/none.wav", .terminals = {1}})});
    // The title names are read at the start: the main window's status panels show them.
    const QByteArray name = NameAtTheBound();
    rig.air().writeBytes(QStringLiteral("data/name.dat"), '"' + name + "\",\"" + name + "\",\"" + name + "\"\r\n");
    ASSERT_TRUE(rig.start()) << qPrintable(rig.problem());
    FrmMain& main = Form<FrmMain>();
    // The main window opens at 1024 pixels wide; its status panels never make it wider.
    EXPECT_LE(main.minimumSizeHint().width(), 1024);
    EXPECT_LE(main.sizeHint().width(), 1024);
    EXPECT_LE(main.width(), 1024);

    // The windows read their names as they open: first the demo's names, then the long ones.
    std::map<std::string, Seen> normal;
    for (const Case& c : Cases()) {
        normal[c.what] = c.open(rig);
        EXPECT_TRUE(normal[c.what].closed) << c.what;
    }
    LayLongNames(rig);
    for (const Case& c : Cases()) {
        const Seen seen = c.open(rig);
        const Seen& before = normal[c.what];
        RecordProperty(c.what, QStringLiteral("%1 -> %2").arg(before.width).arg(seen.width).toStdString());
        ASSERT_GT(before.width, 0) << c.what;
        EXPECT_LE(seen.width, before.width + kMarginPx) << c.what;
        EXPECT_LE(seen.minimumWidth, before.minimumWidth + kMarginPx) << c.what;
        EXPECT_LE(seen.width, kScreen.width()) << c.what;
        EXPECT_TRUE(seen.closed) << c.what;
    }
}

} // namespace
} // namespace halvista::e2e
