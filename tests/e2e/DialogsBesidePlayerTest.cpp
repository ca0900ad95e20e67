// The console's modal dialogs beside the always-on-top player window, on a real X server whose
// windows a window manager stacks (run under tests/support/on-openbox, once per screen size).
// Each dialog that the main window's menus open is opened by a hand on the menus, and its
// buttons are clicked through the X server at screen coordinates, so the click reaches whatever
// lies on top there: first with the player window at its own place (where it lies over the zone
// setup's buttons), then with the player window moved over the very button clicked.
#include "ConsoleRig.h"
#include "Hand.h"
#include "ModalScript.h"
#include "ScreenHand.h"
#include "WaitFor.h"

#include "main/FrmMain.h"
#include "main/MainMenus.h"
#include "services/ConsolePorts.h"
#include "services/player/FrmPlay.h"
#include "tables/FrmGrid.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace halvista::e2e {
namespace {

using test::ModalScript;
using test::WaitFor;

PressWatch* Presses = nullptr;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FrmPlay& Player()
{
    return Form<FrmPlay>();
}

// A point of `rect` (global) on the player window's face, as near its middle as the face's shape
// allows; nothing when the player window does not cover any of it.
std::optional<QPoint> OnPlayer(const QRect& rect)
{
    FrmPlay& player = Player();
    const QRect common = rect.intersected(player.geometry());
    if (common.isEmpty())
        return std::nullopt;
    const QRegion face = player.mask().isEmpty() ? QRegion(player.rect()) : player.mask();
    std::optional<QPoint> best;
    for (int y = common.top(); y <= common.bottom(); ++y) {
        for (int x = common.left(); x <= common.right(); ++x) {
            const QPoint at(x, y);
            if (!face.contains(player.mapFromGlobal(at)))
                continue;
            if (!best || (at - common.center()).manhattanLength() < (*best - common.center()).manhattanLength())
                best = at;
        }
    }
    return best;
}

// Where the player window lies while a dialog is clicked.
enum class PlayerPlace {
    Own,        // its place at start-up; buttons it covers are clicked there
    OverButton, // moved so that it covers the button clicked
};

// What the run saw: the buttons that lay under the player window at its own place.
struct Seen
{
    QStringList underPlayer;
};

// A button of the dialog clicked through the X server. With the player window over the button,
// the point lies on both. Returns false (after a failure) when it could not be clicked.
bool ClickButton(QWidget& dialog, QAbstractButton* button, PlayerPlace place, Seen& seen)
{
    if (!button) {
        ADD_FAILURE() << dialog.objectName().toStdString() << ": no such button";
        return false;
    }
    const QString what = dialog.objectName() + u' ' + button->text();
    if (!WaitFor([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); }, 5000)) {
        ADD_FAILURE() << what.toStdString() << ": the dialog never showed";
        return false;
    }
    if (!WaitPlaced(dialog) || (Player().isVisible() && !WaitPlaced(Player()))) {
        const auto text = [](QRect r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        };
        ADD_FAILURE() << what.toStdString() << ": the windows never learnt where the X server has them: the dialog at "
                      << text(dialog.geometry()) << " against " << text(WindowOnScreen(dialog).value_or(QRect()))
                      << ", the player at " << text(Player().geometry()) << " against "
                      << text(WindowOnScreen(Player()).value_or(QRect()));
        return false;
    }
    // Inside the button's edges, where a hand aims.
    const QRect target = QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).adjusted(3, 3, -3, -3);
    if (place == PlayerPlace::OverButton) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize size = Player().size();
        // The button's middle on the player window's middle, the window kept on the screen.
        QPoint topLeft = target.center() - QPoint(size.width() / 2, size.height() / 2);
        topLeft.setX(std::clamp(topLeft.x(), screen.left(), screen.right() + 1 - size.width()));
        topLeft.setY(std::clamp(topLeft.y(), screen.top(), screen.bottom() + 1 - size.height()));
        if (!MoveFramelessWindow(Player(), topLeft)) {
            ADD_FAILURE() << what.toStdString() << ": the player window could not be moved over the button";
            return false;
        }
    }
    const std::optional<QPoint> covered = OnPlayer(target);
    if (place == PlayerPlace::OverButton && !covered) {
        ADD_FAILURE() << what.toStdString() << ": the player window does not cover the button";
        return false;
    }
    if (covered && place == PlayerPlace::Own)
        seen.underPlayer << what;
    const QPoint at = covered.value_or(target.center());
    Presses->clear();
    if (!ClickScreen(at)) {
        ADD_FAILURE() << "xdotool could not click at " << at.x() << ',' << at.y();
        return false;
    }
    return true;
}

// Clicks a button that closes its dialog and waits for it to close; a click that reached
// another window fails, naming that window, and the dialog is closed so the run goes on.
void ClickToClose(QDialog& dialog, QAbstractButton* button, PlayerPlace place, Seen& seen)
{
    QPointer<QDialog> guard(&dialog);
    if (!ClickButton(dialog, button, place, seen)) {
        dialog.close();
        return;
    }
    if (!WaitFor([&] { return !guard || !guard->isVisible(); }, 5000)) {
        ADD_FAILURE() << dialog.objectName().toStdString() << ": the click on " << button->text().toStdString()
                      << " did not reach it; the press went to " << Presses->window().toStdString();
        dialog.close();
    }
}

template <class W>
W* Find(QWidget& window, const char* name)
{
    return window.findChild<W*>(QString::fromLatin1(name));
}

// One modal window of a menu entry's path and the hand's work in it.
struct ModalStep
{
    QString window; // its objectName; empty for a message box
    std::function<void(QDialog&, PlayerPlace, Seen&)> act;
};

// A step's window as the hand finds it on top; a window of another name fails the step.
template <class W>
void AddStep(ModalScript& script, const char* entry, const ModalStep& step, PlayerPlace place, Seen& seen)
{
    script.then<W>([entry, step, place, &seen](W& dialog) {
        if (!step.window.isEmpty() && dialog.objectName() != step.window) {
            ADD_FAILURE() << entry << ": " << dialog.objectName().toStdString() << " came instead of "
                          << step.window.toStdString();
            dialog.close();
            return;
        }
        step.act(dialog, place, seen);
    });
}

// The dialog closed by its button without a change.
ModalStep CloseBy(const char* window, const char* button)
{
    return {QString::fromLatin1(window), [button](QDialog& dialog, PlayerPlace place, Seen& seen) {
                ClickToClose(dialog, Find<QAbstractButton>(dialog, button), place, seen);
            }};
}

// A menu entry and the modal windows it brings up, in order.
struct MenuPath
{
    const char* entry;
    std::vector<ModalStep> steps;
};

class DialogsBesidePlayer : public testing::Test
{
protected:
    void SetUp() override
    {
        Presses = &m_presses;
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under tests/support/on-openbox";
        const QString expected = qEnvironmentVariable("HALVISTA_SCREEN");
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        ASSERT_EQ(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), expected);
        // No row comes up while the dialogs are used: the table in force has empty days.
        m_rig.air().writeData(QStringLiteral("data/defb.dat"), QStringLiteral("测试作息表.dat\n"));
        ASSERT_TRUE(m_rig.start()) << qPrintable(m_rig.problem());
        ASSERT_TRUE(WaitFor([] { return Player().windowHandle() && Player().windowHandle()->isExposed(); }, 10000));
        m_ownPlace = Player().pos();
    }

    void TearDown() override { Presses = nullptr; }

    QString folderFile(const QString& relative) const { return m_rig.app() + u'/' + relative; }

    // Takes the entry by hand and plays the steps in the windows it opens; the player window
    // shown throughout.
    void walk(const MenuPath& path, PlayerPlace place)
    {
        FrmMain& main = Form<FrmMain>();
        if (!Player().isVisible()) {
            ASSERT_TRUE(test::ChooseMenuEntry(main.menuBar(), main.menus().action(QStringLiteral("miplayshow"))));
        }
        ASSERT_TRUE(WaitFor([] { return Player().windowHandle()->isExposed(); }, 5000));
        {
            ModalScript script;
            // A message box is waited for as such: until it comes, its dialog is still on top.
            for (const ModalStep& step : path.steps) {
                if (step.window.isEmpty())
                    AddStep<QMessageBox>(script, path.entry, step, place, m_seen);
                else
                    AddStep<QDialog>(script, path.entry, step, place, m_seen);
            }
            ASSERT_TRUE(test::ChooseMenuEntry(main.menuBar(), main.menus().action(QString::fromLatin1(path.entry))))
                << path.entry;
        }
        if (place == PlayerPlace::OverButton) {
            ASSERT_TRUE(MoveFramelessWindow(Player(), m_ownPlace));
        }
    }

    // The first unticked terminal from the 40th on (the demo's zones hold lower ones).
    static int FreeTerminal(const QListWidget& terminals)
    {
        for (int row = 39; row < terminals.count(); ++row) {
            if (terminals.item(row)->checkState() == Qt::Unchecked)
                return row;
        }
        return -1;
    }
    // The ticked terminals as a zone's line lists them: ",0,1,5,".
    static QByteArray Members(const QListWidget& terminals)
    {
        QByteArray members = ",";
        for (int row = 0; row < terminals.count(); ++row) {
            if (terminals.item(row)->checkState() == Qt::Checked)
                members += QByteArray::number(row) + ',';
        }
        return members;
    }

    // The zone setup: a terminal ticked into the current zone, saved by 保存 (answered by its
    // notice), left by 返回; on the way the player window is clicked where the dialog leaves it
    // free, and the dialog must stay above it.
    MenuPath zoneSetup()
    {
        return {"miFZSZ",
                {{QStringLiteral("FrmFZ"),
                  [this](QDialog& dialog, PlayerPlace place, Seen& seen) {
                      auto* terminals = Find<QListWidget>(dialog, "List1");
                      ASSERT_NE(terminals, nullptr);
                      ASSERT_TRUE(WaitFor([&] { return dialog.windowHandle()->isExposed(); }, 5000));
                      if (place == PlayerPlace::Own) {
                          // A click on the player window raises it in many window managers.
                          const QRect face = Player().geometry();
                          const QPoint free(face.right() - 20, face.bottom() - 20);
                          if (!dialog.frameGeometry().contains(free)) {
                              ASSERT_TRUE(ClickScreen(free));
                          }
                      }
                      m_zonesBefore = ReadFile(folderFile(QStringLiteral("data/fz.dat")));
                      // A terminal of no zone yet: ticking it asks nothing.
                      const int free = FreeTerminal(*terminals);
                      ASSERT_GE(free, 0);
                      ASSERT_TRUE(test::ClickCheckSquare(terminals, terminals->model()->index(free, 0)));
                      m_zoneMembers = Members(*terminals);
                      // The notice that follows is the next step; this one ends with the click.
                      ClickButton(dialog, Find<QAbstractButton>(dialog, "Command4"), place, seen);
                  }},
                 {QString(),
                  [](QDialog& dialog, PlayerPlace place, Seen& seen) {
                      auto* box = qobject_cast<QMessageBox*>(&dialog);
                      EXPECT_EQ(box->text(), QStringLiteral("数据已保存"));
                      ClickToClose(dialog, box->button(QMessageBox::Ok), place, seen);
                  }},
                 {QStringLiteral("FrmFZ"), [this](QDialog& dialog, PlayerPlace place, Seen& seen) {
                      // The current zone's line holds what is ticked.
                      const QByteArray zones = ReadFile(folderFile(QStringLiteral("data/fz.dat")));
                      EXPECT_NE(zones, m_zonesBefore) << "the zone was not saved";
                      EXPECT_TRUE(zones.contains("=" + m_zoneMembers + "\r\n")) << zones.toStdString();
                      ClickToClose(dialog, Find<QAbstractButton>(dialog, "Command3"), place, seen);
                  }}}};
    }

    // A new table: its name typed and taken by 保存, no table to copy (返回 in the chooser); the
    // row editor it opens is closed afterwards.
    MenuPath newTable()
    {
        return {"miNEWB",
                {{QStringLiteral("FrmInPT"),
                  [this](QDialog& dialog, PlayerPlace place, Seen& seen) {
                      m_tableName = QStringLiteral("表%1").arg(++m_tables);
                      ASSERT_TRUE(test::TypeInto(Find<QLineEdit>(dialog, "Text1"), m_tableName));
                      ClickToClose(dialog, Find<QAbstractButton>(dialog, "Command1"), place, seen);
                  }},
                 CloseBy("FrmAllFile", "Command2")}};
    }

    std::vector<MenuPath> paths()
    {
        return {
            {"msysset", {CloseBy("FrmNewB", "Command2")}},
            {"seleOne", {CloseBy("FrmSele", "Command2")}},
            {"miBiaoTi", {CloseBy("FrmInPT", "Command2")}},
            {"miGS", {CloseBy("FrmInPT", "Command2")}},
            {"miCTBT", {CloseBy("FrmInPT", "Command2")}},
            {"miFenji", {CloseBy("FrmFenji", "Command3")}},
            zoneSetup(),
            {"miDY", {CloseBy("FrmDY", "Command3")}},
            newTable(),
        };
    }

    void afterPath(const MenuPath& path)
    {
        if (QString::fromLatin1(path.entry) != QStringLiteral("miNEWB"))
            return;
        EXPECT_TRUE(QFile::exists(folderFile(QStringLiteral("table/%1.dat").arg(m_tableName))));
        if (FrmGrid* editor = m_rig.waitWindow<FrmGrid>())
            editor->close();
    }

    static constexpr qint64 kStuckMs = 20000;

    ConsoleRig m_rig;
    PressWatch m_presses;
    // A modal window no step answers (a question the hand did not expect) fails and is closed.
    StuckModalGuard m_stuck{kStuckMs};
    QPoint m_ownPlace;
    Seen m_seen;
    QByteArray m_zonesBefore;
    QByteArray m_zoneMembers;
    QString m_tableName;
    int m_tables = 0;
};

TEST_F(DialogsBesidePlayer, EveryModalDialogOfTheMenusTakesItsClicksWhereThePlayerWindowLies)
{
    const QRect own = Player().geometry();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The player window's own place: the right edge, its top at 72 % of the screen's height.
    EXPECT_EQ(own.right(), screen.right());
    EXPECT_EQ(own.top(), int(screen.height() / 5.0 * 3.6));

    for (const PlayerPlace place : {PlayerPlace::Own, PlayerPlace::OverButton}) {
        for (const MenuPath& path : paths()) {
            SCOPED_TRACE(std::string(path.entry) + (place == PlayerPlace::Own ? " (own place)" : " (over the button)"));
            walk(path, place);
            afterPath(path);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
    // Where the player window lies at start-up, it covers the zone setup's 返回.
    EXPECT_TRUE(m_seen.underPlayer.contains(QStringLiteral("FrmFZ 返回")))
        << m_seen.underPlayer.join(u',').toStdString();
    std::printf("buttons under the player window at its own place: %s\n", qPrintable(m_seen.underPlayer.join(u',')));

    // The player window is still above the main window, at its place, and a hand drags it by its
    // title area where it lies over the main window: the press reaches the player window, the
    // window manager takes the drag over and the window follows the pointer.
    FrmMain& main = Form<FrmMain>();
    ASSERT_TRUE(Player().isVisible());
    EXPECT_TRUE(Player().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Player().pos(), m_ownPlace);
    const QRect title(Player().Picture3->mapToGlobal(QPoint(0, 0)), Player().Picture3->size());
    const QRect both = title.intersected(main.frameGeometry());
    ASSERT_FALSE(both.isEmpty());
    const QPoint from = both.center();
    const QPoint by(-200, -150);
    const auto pointerTo = [](QPoint to) {
        return Xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + ScreenPoint(to))
            .has_value();
    };
    ASSERT_TRUE(pointerTo(from));
    Presses->clear();
    ASSERT_TRUE(Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    EXPECT_TRUE(WaitFor([] { return Presses->window() == QStringLiteral("FrmPlay"); }, 5000))
        << "the press on the player window's title went to " << Presses->window().toStdString();
    // The window manager follows the pointer from the first motion after it took the drag over
    // (which the console asks for as it handles the press), reckoned from where the pointer was
    // then, and tells the window its place when the drag ends: the pointer goes its way, then to
    // and fro by a pixel until the X server has the window most of the way there.
    const auto cameAlong = [&](QPoint at) {
        const QPoint moved = at - m_ownPlace;
        return moved.x() <= by.x() / 2 && moved.y() <= by.y() / 2;
    };
    bool followed = false;
    for (int step = 1; step <= 100 && !followed; ++step) {
        ASSERT_TRUE(pointerTo(from + by * std::min(step, 10) / 10 + QPoint(step > 10 ? step % 2 : 0, 0)));
        QCoreApplication::processEvents();
        followed =
            step >= 10 && WaitFor([&] { return cameAlong(WindowOnScreen(Player()).value_or(QRect()).topLeft()); }, 100);
    }
    ASSERT_TRUE(Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(followed) << "the player window stayed at its place";
    EXPECT_TRUE(WaitFor([&] { return cameAlong(Player().pos()); }, 5000))
        << "the player window lies at " << Player().pos().x() << ',' << Player().pos().y();
}

// The player window's label clicked through the X server, and the window gone from the screen.
void TakeAwayBy(QLabel* label)
{
    ASSERT_TRUE(ClickScreen(QRect(label->mapToGlobal(QPoint(0, 0)), label->size()).center()));
    ASSERT_TRUE(WaitFor([] { return !Player().windowHandle()->isExposed(); }, 5000))
        << "the label " << label->toolTip().toStdString() << " left the player window on the screen";
}

bool PlayerBack()
{
    return Player().isVisible() && !Player().isMinimized() && Player().windowHandle()->isExposed();
}

TEST_F(DialogsBesidePlayer, ShowPlayerBringsThePlayerWindowBackAboveTheMainWindow)
{
    FrmMain& main = Form<FrmMain>();
    // Each label is clicked where the player window lies over the main window: after the first,
    // the click reaching it shows that the menu entry brought it back on top.
    // The main window fills the screen, so the player window lies over it.
    main.showMaximized();
    ASSERT_TRUE(WaitFor([&] { return main.frameGeometry().contains(Player().frameGeometry()); }, 5000));
    for (QLabel* label : {Player().Label2, Player().Label1, Player().Label2}) {
        SCOPED_TRACE(label->toolTip().toStdString());
        EXPECT_TRUE(main.frameGeometry().contains(label->mapToGlobal(label->rect().center())));
        TakeAwayBy(label);
        ASSERT_TRUE(test::ChooseMenuEntry(main.menuBar(), main.menus().action(QStringLiteral("miplayshow"))));
        EXPECT_TRUE(WaitFor(PlayerBack, 5000)) << "the player window did not come back";
        EXPECT_EQ(Player().pos(), m_ownPlace);
        EXPECT_TRUE(WaitFor([] { return Player().isActiveWindow(); }, 5000));
    }
}

TEST_F(DialogsBesidePlayer, AModalDialogStaysAboveThePlayerWindowTheWindowManagerRestores)
{
    FrmMain& main = Form<FrmMain>();
    // A task bar restores a window by asking the window manager to activate it, or maps it.
    const std::vector<std::pair<const char*, QString>> ways = {{"activated", QStringLiteral("windowactivate")},
                                                               {"mapped", QStringLiteral("windowmap")}};
    for (const auto& [how, command] : ways) {
        for (const PlayerPlace place : {PlayerPlace::Own, PlayerPlace::OverButton}) {
            SCOPED_TRACE(std::string(how) + (place == PlayerPlace::Own ? " (own place)" : " (over the button)"));
            // Minimised by its label before the zone setup opens.
            TakeAwayBy(Player().Label2);
            {
                ModalScript script;
                script.then<QDialog>([&, command = command, place = place](QDialog& dialog) {
                    EXPECT_EQ(dialog.objectName(), QStringLiteral("FrmFZ"));
                    ASSERT_TRUE(WaitFor([&] { return dialog.windowHandle()->isExposed(); }, 5000));
                    const bool restored = Xdotool({command, WindowId(Player())}).has_value();
                    EXPECT_TRUE(restored && WaitFor(PlayerBack, 5000)) << "the window manager did not restore it";
                    // The dialog the operator must answer has the focus.
                    EXPECT_TRUE(WaitFor([&] { return dialog.isActiveWindow(); }, 5000));
                    ClickToClose(dialog, Find<QAbstractButton>(dialog, "Command3"), place, m_seen);
                });
                ASSERT_TRUE(test::ChooseMenuEntry(main.menuBar(), main.menus().action(QStringLiteral("miFZSZ"))));
            }
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            if (place == PlayerPlace::OverButton) {
                ASSERT_TRUE(MoveFramelessWindow(Player(), m_ownPlace));
            }
        }
    }
}

} // namespace
} // namespace halvista::e2e
