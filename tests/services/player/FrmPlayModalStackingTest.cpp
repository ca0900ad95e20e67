// Modal windows beside the always-on-top player window: which come into the top layer, and that
// they leave it again. The stacking as a window manager does it is e2e_DialogsBesidePlayer's.
#include "services/player/FrmPlayModalStacking.h"

#include "WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace halvista {
namespace {

// On top as the window system is told (the native window's flags) and as the widget says.
bool OnTop(const QWidget& window)
{
    const bool widget = window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const bool native = window.windowHandle() && window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    EXPECT_EQ(widget, native) << window.objectName().toStdString();
    return widget;
}

class FrmPlayModalStackingTest : public ::testing::Test
{
protected:
    FrmPlayModalStackingTest()
    {
        // The player window as far as the stacking goes: a window that stays on top.
        m_player.setObjectName(QStringLiteral("player"));
        m_player.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_player.resize(380, 212);
        m_stacking = new FrmPlayModalStacking(m_player);
        m_player.show();
    }

    static std::unique_ptr<QDialog> Dialog(const char* name, bool modal)
    {
        auto dialog = std::make_unique<QDialog>();
        dialog->setObjectName(QString::fromLatin1(name));
        dialog->setModal(modal);
        dialog->resize(200, 100);
        return dialog;
    }

    QWidget m_player;
    FrmPlayModalStacking* m_stacking = nullptr;
};

TEST_F(FrmPlayModalStackingTest, ModalWindowsComeOnTopWhileShownAndLeaveItWhenHidden)
{
    // A modal dialog, a window shown modally as the console shows a window that is no dialog,
    // and a message box; a modeless dialog stays where it is.
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
        bool raised;
    };
    const std::vector<Case> cases = {
        {"modal dialog", [] { return Dialog("modal", true); }, true},
        {"window shown modally",
         [] {
             auto window = std::make_unique<QWidget>();
             window->setWindowModality(Qt::ApplicationModal);
             return window;
         },
         true},
        {"message box",
         [] {
             return std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("提示"), QStringLiteral("x"));
         },
         true},
        {"modeless dialog", [] { return Dialog("modeless", false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> window = c.make();
        window->show();
        EXPECT_EQ(OnTop(*window), c.raised);
        EXPECT_EQ(m_stacking->raised().size(), c.raised ? 1u : 0u);
        window->hide();
        EXPECT_FALSE(OnTop(*window));
        EXPECT_TRUE(m_stacking->raised().empty());
        // Shown again, it comes up again.
        window->show();
        EXPECT_EQ(OnTop(*window), c.raised);
        window->hide();
    }
    EXPECT_TRUE(OnTop(m_player));
}

TEST_F(FrmPlayModalStackingTest, APlayerWindowHiddenOrMinimisedLeavesModalWindowsAlone)
{
    m_player.hide();
    std::unique_ptr<QDialog> dialog = Dialog("modal", true);
    dialog->show();
    EXPECT_FALSE(OnTop(*dialog));
    dialog->hide();

    m_player.showMinimized();
    ASSERT_TRUE(test::WaitFor([&] { return m_player.isMinimized(); }, 2000));
    dialog->show();
    EXPECT_FALSE(OnTop(*dialog));
    dialog->hide();
}

TEST_F(FrmPlayModalStackingTest, ThePlayerWindowComingBackPutsTheOpenModalWindowsAboveIt)
{
    // Hidden, or minimised, while two modal windows open: neither comes on top then; when the
    // player window comes back both do, and a modeless one stays where it is.
    const std::vector<std::pair<const char*, std::function<void(QWidget&)>>> ways = {
        {"hidden and shown", [](QWidget& player) { player.hide(); }},
        {"minimised and restored", [](QWidget& player) { player.showMinimized(); }},
    };
    for (const auto& [what, away] : ways) {
        SCOPED_TRACE(what);
        away(m_player);
        ASSERT_TRUE(test::WaitFor([&] { return !m_player.isVisible() || m_player.isMinimized(); }, 2000));
        std::unique_ptr<QDialog> modeless = Dialog("modeless", false);
        modeless->show();
        std::unique_ptr<QDialog> first = Dialog("first", true);
        first->show();
        std::unique_ptr<QDialog> second = Dialog("second", true);
        second->show();
        EXPECT_FALSE(OnTop(*first));
        EXPECT_FALSE(OnTop(*second));

        m_player.showNormal();
        EXPECT_TRUE(test::WaitFor([&] { return OnTop(*first) && OnTop(*second); }, 2000));
        EXPECT_FALSE(OnTop(*modeless));
        const std::vector<QWidget*> raised = m_stacking->raised();
        EXPECT_EQ(raised, (std::vector<QWidget*>{first.get(), second.get()}));

        second->hide();
        first->hide();
        EXPECT_FALSE(OnTop(*first));
        EXPECT_TRUE(m_stacking->raised().empty());
    }
}

TEST_F(FrmPlayModalStackingTest, ADialogOpenedFromARaisedOneComesOnTopEvenWithThePlayerWindowGone)
{
    std::unique_ptr<QDialog> first = Dialog("first", true);
    first->show();
    ASSERT_TRUE(OnTop(*first));
    // The player window hidden from code meanwhile (an editor's preview ending): the next
    // dialog must still come above the first.
    m_player.hide();
    std::unique_ptr<QDialog> second = Dialog("second", true);
    second->show();
    EXPECT_TRUE(OnTop(*second));
    second->hide();
    first->hide();
    EXPECT_FALSE(OnTop(*first));
    EXPECT_FALSE(OnTop(*second));
}

TEST_F(FrmPlayModalStackingTest, AWindowOnTopOfItsOwnKeepsItAndAGoneOneIsForgotten)
{
    std::unique_ptr<QDialog> own = Dialog("own", true);
    own->setWindowFlag(Qt::WindowStaysOnTopHint);
    own->show();
    own->hide();
    EXPECT_TRUE(OnTop(*own));

    // A raised dialog destroyed while shown leaves nothing behind.
    std::unique_ptr<QDialog> gone = Dialog("gone", true);
    gone->show();
    ASSERT_TRUE(OnTop(*gone));
    gone.reset();
    EXPECT_TRUE(m_stacking->raised().empty());
}

TEST_F(FrmPlayModalStackingTest, UnloadingThePlayerWindowLowersTheDialogsItRaised)
{
    std::unique_ptr<QDialog> dialog = Dialog("modal", true);
    dialog->show();
    ASSERT_TRUE(OnTop(*dialog));
    delete m_stacking;
    EXPECT_FALSE(OnTop(*dialog));
    // No longer watching: a dialog shown now stays in its layer.
    dialog->hide();
    dialog->show();
    EXPECT_FALSE(OnTop(*dialog));
    dialog->hide();
}

} // namespace
} // namespace halvista
