/*
 * Carries the main window from start to exit. The constructor builds the widgets and starts three
 * timers; Form_Load then looks for the controller and, if one is found, gives its port to the
 * shared FrameSender, loads today's rows, fills the grid and switches the scheduler on. The rows
 * belong to the scheduler; griddisp turns them into m_content, whose line numbers the flags, the
 * light and the printout go by. The scheduler calls back through hooks to light a row, write a
 * panel or load another day. Menu, close box and exit signals meet in CmEnd_Click.
 */
#include "main/FrmMain.h"

#include "main/DayLoading.h"
#include "main/MainMenus.h"
#include "main/StatusTexts.h"
#include "printing/PrintProgrammeSheet.h"
#include "services/PowerControl.h"

#include "formats/AppPaths.h"
#include "formats/SystemSettings.h"
#include "formats/TitleNames.h"
#include "services/Clock.h"
#include "services/ComPortMap.h"
#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/FrameSender.h"
#include "services/SerialControllerPort.h"
#include "services/SharedState.h"
#include "services/ShownName.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

#include "scheduler/ControllerSearch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTableWidget>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace halvista {

namespace {

// Room, in Chinese characters, on the status panels that show a name (the current table's after its
// caption, the signature): about their share of the window at its normal size, so an overlong name
// never widens it. The other panels show the console's own short texts.
constexpr int kTablePanelRoom = 20;
constexpr int kSignaturePanelRoom = 16;

// Colours as the window has always drawn them.
const QColor kWindowBackground(Qt::white);
const QColor kLitBackground(0xE0, 0xE0, 0xE0);
const QColor kFixedBackground(0xC0, 0xC0, 0xFF);
const QColor kBelowRows(0xC0, 0xFF, 0xFF);
const QColor kGridLines(0xC0, 0xC0, 0xC0);
const QColor kMenuBar(0xC0, 0xFF, 0xC0);

// 720 twips are 48 pixels, the height of the title row, so the grid starts right below it.
constexpr int kHeaderTopTwips = 720;

// The handler writes to end 1 and the window's notifier reads end 0; -1 means not made yet. The
// pair stays open when a window goes, and the next window uses it again.
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, where Qt calls and memory allocation are not allowed. It therefore only
// writes one byte, and the event loop does the real work later.
void OnExitSignal(int)
{
    const char byte = 1;
    // The result can be ignored: if the socket is full, the bytes already waiting will wake the
    // notifier anyway.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

QIcon FlagIcon()
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1.5));
    painter.drawLine(QPointF(3, 1), QPointF(3, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    painter.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(12.5, 4.5), QPointF(3.5, 7.5)}));
    return QIcon(pixmap);
}

// The end of the program as the wiring hands it over: the player window unloaded, then the
// process ended. Without the wiring (a test that sets neither) nothing happens.
void UnloadPlayer()
{
    if (Ports().windows.unloadPlayer)
        Ports().windows.unloadPlayer();
}

void EndProgram(int status)
{
    if (Ports().endProgram)
        Ports().endProgram(status);
}

} // namespace

// The hooks are handed over before the grid and the panels exist, so none of them may be called
// until buildFace has run. The day hook refills the grid as well, because new rows make the old
// line numbers stale.
FrmMain::FrmMain()
    : m_scheduler(this, FrmMainScheduler::Hooks{[this](int row) { lightRow(row); },
                                                [this](int p, const QString& t) { setPanelText(p, t); },
                                                [this](const QDate& d) {
                                                    loadDay(d);
                                                    griddisp();
                                                }})
{
    setObjectName(QStringLiteral("FrmMain"));
    buildFace();

    // On from the window's creation, as they always were.
    m_td.setObjectName(QStringLiteral("Td"));
    m_td.setInterval(1000);
    connect(&m_td, &QTimer::timeout, this, &FrmMain::Td_Timer);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &FrmMain::Timer1_Timer);
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer2.setInterval(700);
    connect(&m_timer2, &QTimer::timeout, this, &FrmMain::Timer2_Timer);
    m_td.start();
    m_timer1.start();
    m_timer2.start();
}

FrmMain::~FrmMain()
{
    Form_Unload();
}

// Can run twice, once by a direct call and again from the destructor: the notifier pointer is
// cleared, the sender no longer holds this port, and stopping a stopped timer does nothing.
void FrmMain::Form_Unload()
{
    // The default actions come back before the notifier goes; otherwise a later signal would write
    // a byte that nobody reads.
    if (m_signals) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        delete m_signals;
        m_signals = nullptr;
    }
    FrameSender& sender = FrameSender::instance();
    // The sender outlives the window and holds a bare pointer to the port, so it must let go
    // before m_port is destroyed. The comparison leaves a port set by someone else in place.
    if (m_port && sender.port() == m_port.get()) {
        sender.setPort(nullptr);
        sender.setLinkOn(false);
    }
    m_td.stop();
    m_timer1.stop();
    m_timer2.stop();
    m_scheduler.switchOff();
    m_scheduler.TimerPlay().stop();
    m_scheduler.Trec().stop();
    m_scheduler.Treopen().stop();
}

void FrmMain::buildFace()
{
    resize(1024, 700);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);

    auto* central = new QWidget(this);
    setCentralWidget(central);

    m_p3 = new QLabel(central);
    m_p3->setObjectName(QStringLiteral("P3"));
    m_p1 = new QLabel(central);
    m_p1->setObjectName(QStringLiteral("P1"));
    for (QLabel* picture : {m_p3, m_p1}) {
        picture->setFixedSize(48, 48);
        picture->setStyleSheet(QStringLiteral("background-color: #3a6ea5;"));
    }
    m_p2 = new QLineEdit(central);
    m_p2->setObjectName(QStringLiteral("P2"));
    m_p2->setReadOnly(true);
    m_p2->setAlignment(Qt::AlignCenter);
    QFont title(QStringLiteral("宋体"));
    title.setPointSize(20);
    title.setBold(true);
    m_p2->setFont(title);
    m_p2->setStyleSheet(QStringLiteral("QLineEdit { background-color: #3a6ea5; color: white; border: none; }"));

    m_grid = new QTableWidget(GridContent::kLines, GridContent::kColumns, central);
    m_grid->setObjectName(QStringLiteral("MSF1"));
    m_grid->setFont(font);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; background-color: %2; }"
                                         "QHeaderView::section { background-color: %3; border: 1px solid %1; }")
                              .arg(kGridLines.name(), kBelowRows.name(), kFixedBackground.name()));
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    // The clicked row and column are dropped: a double-click on any cell does the same.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { MSF1_DblClick(); });

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("SB1"));
    bar->setSizeGripEnabled(false);
    // Shares of the bar's width, 14 in all, so the fifth panel gets the least.
    static constexpr int kStretch[kPanels] = {2, 3, 3, 2, 1, 3};
    for (int p = 0; p < kPanels; ++p) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("SB1_Panel%1").arg(p + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(60);
        bar->addWidget(panel, kStretch[p]);
        m_panels[p] = panel;
    }
    setStatusBar(bar);

    menuBar()->setStyleSheet(QStringLiteral("QMenuBar { background-color: %1; }").arg(kMenuBar.name()));
    MainMenus::Hooks menuHooks;
    // Items 1, 2 and 3 are items[0], [1] and [2] in readTitleTexts and go to the same places:
    // title line, panel 4 and window caption. Keep the two in step.
    menuHooks.showTitleName = [this](int item, const QString& text) {
        if (item == 1)
            m_p2->setText(ShownName(text));
        else if (item == 2)
            setPanelText(4, text);
        else if (item == 3)
            setWindowTitle(ShownName(text));
    };
    menuHooks.setStatusPanel1 = [this](const QString& text) { setPanelText(1, text); };
    menuHooks.setPowerOffTimer = [this](bool on) { on ? m_td.start() : m_td.stop(); };
    menuHooks.stopScheduler = [this] { m_scheduler.switchOff(); };
    menuHooks.exitSystem = [this] { CmEnd_Click(); };
    menuHooks.printSheet = [this] { prnt1(); };
    menuHooks.showPlayer = [] { Form<FrmPlay>().showRestored(true); };
    menuHooks.hidePlayer = [] { Form<FrmPlay>().hide(); };
    m_menus = new MainMenus(*menuBar(), Module1(), std::move(menuHooks));

    griddisp();
}

RowModel& FrmMain::rows()
{
    return m_scheduler.rows();
}

QString FrmMain::panelText(int panel) const
{
    return (panel >= 1 && panel <= kPanels) ? m_panels[panel - 1]->text() : QString();
}

// Panels are numbered from 1 and stored from 0; a number outside 1 to 6 is ignored. Panels 2 and 4
// also get a width limit, measured in the label's own font.
void FrmMain::setPanelText(int panel, const QString& text)
{
    if (panel < 1 || panel > kPanels)
        return;
    QLabel* label = m_panels[panel - 1];
    const int room = panel == 2 ? kTablePanelRoom : panel == 4 ? kSignaturePanelRoom : 0;
    label->setText(room > 0 ? ShownName(text, label->fontMetrics(), NameRoom(label->fontMetrics(), room))
                            : ShownName(text));
}

// Whole seconds since midnight, 0 to 86399, with the milliseconds cut off: 09:05:03 gives 9 * 3600
// + 5 * 60 + 3 = 32703.
int FrmMain::nowSecs() const
{
    return CurrentClock().now().time().msecsSinceStartOfDay() / 1000;
}

void FrmMain::readTitleTexts(bool withCaption)
{
    const TitleNames names = TitleNames::read(TitleNames::path());
    if (withCaption)
        setWindowTitle(ShownName(names.items[2]));
    m_p2->setText(ShownName(names.items[0]));
    setPanelText(4, names.items[1]);
}

// When the read yields no settings, a default SystemSettings stands in, so the three shared values
// are set either way.
void FrmMain::readSettings()
{
    SharedState& s = Module1();
    const SystemSettings settings = SystemSettings::read(SystemSettings::path()).value_or(SystemSettings{});
    s.AutoOff = settings.AutoOff;
    s.OffMinutes = settings.OffMinutes;
    s.LeadSeconds = settings.LeadSeconds;
}

void FrmMain::Form_Load()
{
    SharedState& s = Module1();
    catchExitSignals();

    // restegrid sets these same starting values again, so a change here belongs there too. -1 is
    // no row's index.
    s.OffCountdown = 60;
    s.SpanRow = -1;
    s.PlainRow = -1;
    s.PickDone = true;
    s.InsertOn = false;

    readTitleTexts(true);
    readSettings();
    m_zones.read();

    m_port = std::make_unique<SerialControllerPort>(ComPortMap::load(AppDir()));
    // Port number 0 stands for no controller found.
    m_linkPort = ControllerSearch(*m_port).run();
    s.LinkOn = m_linkPort != 0;
    if (!s.LinkOn) {
        // Nothing of the window runs on behind the message: above all no power-off count.
        m_td.stop();
        m_timer1.stop();
        m_timer2.stop();
        // The sender has not been given this port yet, so it can be destroyed without leaving a
        // pointer behind.
        m_port.reset();
        UnloadPlayer();
        ConsolePrompts().notice(nullptr, QStringLiteral("联机"), QStringLiteral("找不到下位机.....!"),
                                QMessageBox::Warning);
        EndProgram(0);
        // Needed because EndProgram can come back, as it does when no hook is set, and the steps
        // below use the port just released.
        return;
    }

    // The status poll has taken the sender's hooks: every frame arms it, a failed one shows.
    FrameSender& sender = FrameSender::instance();
    sender.setPort(m_port.get());
    sender.setLinkOn(true);
    sender.sendAllOff();

    // The order counts: griddisp reads the rows, setfalg needs the lines and items griddisp made,
    // and the scheduler comes on last, when the day is complete.
    loadToday();
    griddisp();
    setfalg();
    m_scheduler.switchOn();
    setPanelText(1, QStringLiteral("自动状态"));
}

void FrmMain::loadToday()
{
    loadDay(CurrentClock().now().date());
}

// Replaces the rows and the shared table name and row count, but not the grid; callers run
// griddisp afterwards, or the grid's lines would still describe the old rows.
void FrmMain::loadDay(const QDate& date)
{
    const QString table = DayLoading(rows(), m_zones).load(date);
    Module1().CurTable = table;
    Module1().DayRows = std::int16_t(rows().DayRows);
    setPanelText(2, QStringLiteral("当前作息表：") + table);
}

// The scheduler stays off while rows and grid are replaced and comes back on at the end. The
// window caption is not read again, only the title line and panel 4.
void FrmMain::restegrid()
{
    m_scheduler.switchOff();
    SharedState& s = Module1();
    s.OffCountdown = 60;
    s.SpanRow = -1;
    s.PlainRow = -1;
    s.PickDone = true;
    s.InsertOn = false;
    m_zones.read();
    readTitleTexts(false);
    loadToday();
    griddisp();
    // The reload's own layout; the next resize puts the window's back.
    const int width = this->width() - 400 / kTwipsPerPixel;
    const int height = this->height() - m_p2->height() - 4 * statusBar()->height();
    layoutGrid(width, height, 200 / kTwipsPerPixel, {0.2, 2, 2, 4.4, 1.4});
    m_scheduler.switchOn();
    setPanelText(1, QStringLiteral("自动状态"));
}

// Clearing the table also drops its headings, hence they are set anew each time. Flags and the
// light disappear with the old items.
void FrmMain::griddisp()
{
    m_grid->clear();
    m_grid->setHorizontalHeaderLabels({QString(), GridContent::headers()[0], GridContent::headers()[1],
                                       GridContent::headers()[2], GridContent::headers()[3]});
    m_content = GridFill::fill(rows());
    // Without a value from the fill, the one already in the rows stays.
    if (m_content.LastRowSecs)
        rows().LastRowSecs = *m_content.LastRowSecs;
    // Content lines count from 1 and table rows from 0, hence line - 1. Lines past GridLines get
    // no item here, so the table's own background colour shows there.
    for (int line = 1; line <= m_content.GridLines; ++line) {
        for (int c = 0; c < GridContent::kColumns; ++c) {
            auto* item = new QTableWidgetItem(ShownName(m_content.cells[line][c]));
            item->setBackground(c == 0 ? kFixedBackground : kWindowBackground);
            m_grid->setItem(line - 1, c, item);
        }
    }
}

void FrmMain::setfalg()
{
    // Built on first use because a pixmap needs the application object, which does not exist yet
    // when file-level constants are set up.
    static const QIcon flag = FlagIcon();
    for (int line : GridFill::flagLines(m_content, rows(), nowSecs(), Module1().LeadSeconds)) {
        if (QTableWidgetItem* item = m_grid->item(line - 1, 0))
            item->setIcon(flag);
    }
}

void FrmMain::paintLine(int line, const QColor& colour)
{
    if (line < 1 || line > GridContent::kLines)
        return;
    for (int c = 1; c < GridContent::kColumns; ++c) {
        QTableWidgetItem* item = m_grid->item(line - 1, c);
        if (!item) {
            item = new QTableWidgetItem();
            m_grid->setItem(line - 1, c, item);
        }
        item->setBackground(colour);
    }
}

// A row's index is not its line in the grid, so rowLines translates it. An index the current
// content does not have leaves the present light as it is.
void FrmMain::lightRow(int row)
{
    static const QIcon flag = FlagIcon();
    if (row < 0 || std::size_t(row) >= m_content.rowLines.size())
        return;
    const int line = m_content.rowLines[std::size_t(row)];
    // Must come before m_litRow changes, since unlightRow repaints the line stored there.
    unlightRow();
    m_litRow = line;
    QTableWidgetItem* fixed = m_grid->item(line - 1, 0);
    if (!fixed) {
        fixed = new QTableWidgetItem();
        m_grid->setItem(line - 1, 0, fixed);
    }
    // The flag stays when the light moves on, because unlightRow leaves column 0 alone.
    fixed->setIcon(flag);
    paintLine(line, kLitBackground);
}

void FrmMain::unlightRow()
{
    paintLine(m_litRow, kWindowBackground);
}

// Takes the texts from m_content, not from the table's items, which hold them as ShownName
// returned them. Column 0 is left out.
void FrmMain::prnt1()
{
    QList<ProgrammeSheetLine> lines;
    for (int line = 1; line <= m_content.GridLines; ++line) {
        const auto& cells = m_content.cells[line];
        lines.append({cells[1], cells[2], cells[3], cells[4]});
    }
    PrintProgrammeSheetOnConsolePrinter(ProgrammeSheet(lines), ConsolePrompts(), QApplication::activeWindow());
}

void FrmMain::Timer1_Timer()
{
    setPanelText(6, StatusTexts::dateLine(CurrentClock().now()));
}

void FrmMain::Timer2_Timer()
{
    const StatusTexts::Schedule line = StatusTexts::scheduleLine(rows(), nowSecs());
    setPanelText(3, line.text);
    if (line.unlight)
        unlightRow();
}

void FrmMain::Td_Timer()
{
    SharedState& s = Module1();
    // Made on the first tick, not in the constructor; Ports().power is dereferenced here and must
    // be set by then.
    if (!m_powerOff)
        m_powerOff = std::make_unique<PowerOff>(*Ports().power);
    const PowerOff::Outcome out = m_powerOff->Td_Timer(
        rows(), nowSecs(), PowerOff::Inputs{s.AutoOff, s.OffMinutes, s.SpanRow, s.PlainRow, s.OffCountdown});
    if (out.stopTimer)
        m_td.stop();
    if (out.panelChanged)
        setPanelText(1, out.panelText);
}

// Whether the menu is enabled serves as the permission check, so locking the menu locks the
// double-click too.
void FrmMain::MSF1_DblClick()
{
    if (!m_menus->menu(QStringLiteral("mifile"))->isEnabled()) {
        ConsolePrompts().notice(nullptr, QStringLiteral("提示"), QStringLiteral("你还没有权限......"),
                                QMessageBox::Warning);
        return;
    }
    Module1().EditTable = Module1().CurTable;
    if (Ports().windows.openRowEditor)
        Ports().windows.openRowEditor();
    else
        std::fprintf(stderr, "halvista: the row editor is not part of this build\n");
}

// The all-off frame goes out while the port is still open, and the reopen timer stops before the
// port closes. m_ending is never reset, so a signal or a click during the exit does not start it a
// second time.
void FrmMain::CmEnd_Click()
{
    if (m_ending)
        return;
    m_ending = true;
    FrameSender& sender = FrameSender::instance();
    if (Module1().LinkOn)
        sender.sendAllOff();
    m_scheduler.armStatusPoll();
    // The port closed on purpose is not opened again.
    m_scheduler.Treopen().stop();
    if (m_port)
        m_port->close();
    m_scheduler.TimerPlay().stop();
    UnloadPlayer();
    EndProgram(0);
}

// Qt never closes the window itself: either the exit sequence ends the program or the window
// stays.
void FrmMain::closeEvent(QCloseEvent* event)
{
    // The operator lock holds the close box as it holds the exit menu.
    event->ignore();
    if (m_menus->action(QStringLiteral("miExit"))->isEnabled())
        CmEnd_Click();
}

// The five numbers are tenths of the width: at 1018 pixels, 0.2 gives 20 and 4.5 gives 458. The
// grid itself is kept at 50 pixels or more each way.
void FrmMain::layoutGrid(int widthPx, int heightPx, int leftPx, const std::array<double, 5>& tenths)
{
    m_grid->setGeometry(leftPx, kHeaderTopTwips / kTwipsPerPixel, std::max(widthPx, 50), std::max(heightPx, 50));
    for (int c = 0; c < GridContent::kColumns; ++c)
        m_grid->setColumnWidth(c, int(std::nearbyint(widthPx / 10.0 * tenths[c])));
}

void FrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_p3->move(0, 0);
    m_p1->move(w - m_p1->width(), 0);
    m_p2->setGeometry(m_p3->width(), 0, w - m_p1->width() - m_p3->width(), m_p3->height());
    // The twip divisions are whole numbers: 100 / 15 takes 6 pixels off the width and 10 / 15 puts
    // the left edge at 0.
    layoutGrid(w - 100 / kTwipsPerPixel, h - m_p2->height() - 4 * statusBar()->height(), 10 / kTwipsPerPixel,
               {0.2, 2, 2, 4.5, 1.4});
}

// Does nothing when already set up. If the socket pair cannot be made, the signals keep their
// present handling and the window runs on.
void FrmMain::catchExitSignals()
{
    if (m_signals)
        return;
    if (g_signalPipe[0] < 0
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0) {
        std::perror("halvista: socketpair");
        return;
    }
    m_signals = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(m_signals, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Reads until the non-blocking socket is empty; leftover bytes would make the notifier
        // fire again. Several signals thus lead to one exit.
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // A signal ends the program whatever the operator lock says.
        CmEnd_Click();
    });
    // Installed last, when the socket and its reader are ready. SA_RESTART lets restartable system
    // calls carry on after the signal instead of failing.
    struct sigaction action = {};
    action.sa_handler = OnExitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace halvista
