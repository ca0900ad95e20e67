#pragma once

#include "main/FrmMainScheduler.h"
#include "main/GridFill.h"
#include "main/PowerOff.h"
#include "main/ZoneTables.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QTableWidget;
class QSocketNotifier;

namespace halvista {

class SerialControllerPort;
class MainMenus;

// The main window: finds the controller, loads today's rows into the grid, runs the
// scheduler's timers, keeps the status bar and powers the computer off after the day.
class FrmMain : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kPanels = 6;
    static constexpr int kTwipsPerPixel = 15;

    FrmMain();
    ~FrmMain() override;

    void Form_Load();
    // Lets go of the signals and stops the window's timers.
    void Form_Unload();
    // Reloads the zones, the title texts and today's rows after another table became current.
    void restegrid();
    void griddisp();
    void setfalg();
    // The exit sequence: all off, port closed, playlist driver off, player window unloaded, end.
    void CmEnd_Click();
    // Prints the grid's lines as today's programme sheet.
    void prnt1();

    void Timer1_Timer();
    void Timer2_Timer();
    void Td_Timer();
    void MSF1_DblClick();

    // Lights the line of today's row `row`; unlights the line lit before.
    void lightRow(int row);
    void unlightRow();

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

    RowModel& rows();
    const ZoneTables& zones() const { return m_zones; }
    FrmMainScheduler& scheduler() { return m_scheduler; }
    QTableWidget& MSF1() { return *m_grid; }
    QTimer& Td() { return m_td; }
    MainMenus& menus() { return *m_menus; }
    QTimer& Timer1() { return m_timer1; }
    QTimer& Timer2() { return m_timer2; }
    int GridLines() const { return m_content.GridLines; }
    int LitRow() const { return m_litRow; }
    // The port number the controller was found on, 0 when none.
    int linkPort() const { return m_linkPort; }

    // Routes SIGTERM and SIGHUP to the exit sequence for the life of the window.
    void catchExitSignals();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFace();
    void readTitleTexts(bool withCaption);
    void readSettings();
    void loadToday();
    void loadDay(const QDate& date);
    void layoutGrid(int widthPx, int heightPx, int leftPx, const std::array<double, 5>& tenths);
    void paintLine(int line, const QColor& colour);
    int nowSecs() const;

    FrmMainScheduler m_scheduler;
    ZoneTables m_zones;
    GridContent m_content;
    std::unique_ptr<SerialControllerPort> m_port;
    int m_linkPort = 0;
    int m_litRow = 0;

    QLabel* m_p1 = nullptr;
    QLineEdit* m_p2 = nullptr;
    QLabel* m_p3 = nullptr;
    QTableWidget* m_grid = nullptr;
    std::array<QLabel*, kPanels> m_panels{};
    MainMenus* m_menus = nullptr;
    QTimer m_td;
    QTimer m_timer1;
    QTimer m_timer2;
    std::unique_ptr<PowerOff> m_powerOff;
    QSocketNotifier* m_signals = nullptr;
    bool m_ending = false;
};

} // namespace halvista
