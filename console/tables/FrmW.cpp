/*
 * Shows one schedule table as seven weekday grids in tabs, from which a day can be copied, pasted
 * over, printed or taken on to the row editor. Form_Load opens today's tab; afterwards a tab
 * change runs SSTab1_Click, which has m_logic read the day and griddisp_ck draw it. m_logic holds
 * a single day at a time, so a grid has to be drawn while its own day is the one held. During a
 * paste m_pasting holds off tab changes and further pastes, and Command5_Click catches up with the
 * chosen tab at the end.
 */
#include "tables/FrmW.h"

#include "formats/DayFile.h"
#include "printing/PrintProgrammeSheet.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/SharedState.h"
#include "services/ShownName.h"
#include "services/WindowRegistry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace halvista {

namespace {

// Room, in Chinese characters, for the table's name: an overlong one never widens the window.
constexpr int kTableRoom = 20;

constexpr int kFixedColumnWidth = 12;

// Hands the same pointer back, so a widget can be made, named and stored in one expression.
template <class W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// The copy memory outlives every week view.
FrmW::FrmW() : m_logic(Module1().EditTable, Kept<WeekdayCopy>())
{
    setObjectName(QStringLiteral("FrmW"));
    setWindowTitle(QStringLiteral("作息表查看"));
    Label1 = Named(new QLabel(QStringLiteral("作息表名称："), this), QStringLiteral("Label1"));
    Lzxb = Named(new QLabel(this), QStringLiteral("Lzxb"));
    SSTab1 = Named(new QTabWidget(this), QStringLiteral("SSTab1"));
    // Tab index, MSF1 index and day number are the same value throughout, with 0 for Sunday;
    // changing the tab order would break that.
    for (int d = 0; d < 7; ++d) {
        auto* grid =
            Named(new QTableWidget(GridContent::kLines, GridContent::kColumns), QStringLiteral("MSF1_%1").arg(d));
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(20);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->horizontalHeader()->setStretchLastSection(false);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        MSF1[d] = grid;
        SSTab1->addTab(grid, DayFile::sectionName(d));
    }
    Command1 = Named(new QPushButton(QStringLiteral("返回(&R)"), this), QStringLiteral("Command1"));
    Command2 = Named(new QPushButton(QStringLiteral("修改作息项"), this), QStringLiteral("Command2"));
    Command3 = Named(new QPushButton(QStringLiteral("打印节目单(&P)"), this), QStringLiteral("Command3"));
    Command4 = Named(new QPushButton(QStringLiteral("复制(&C)"), this), QStringLiteral("Command4"));
    Command5 = Named(new QPushButton(QStringLiteral("粘贴(&V)"), this), QStringLiteral("Command5"));
    // Hidden at design; the row editor opens by a double click on the tab strip.
    Command2->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Lzxb, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {Command4, Command5, Command3, Command2, Command1})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    resize(760, 540);

    connect(Command1, &QPushButton::clicked, this, &FrmW::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmW::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmW::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmW::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmW::Command5_Click);
    // Connected only after the tabs exist: adding the first tab already changes the current index
    // and would read a day file during construction.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(SSTab1->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this] { SSTab1_DblClick(); });
}

void FrmW::Form_Load()
{
    Lzxb->setText(ShownName(m_logic.table(), Lzxb->fontMetrics(), NameRoom(Lzxb->fontMetrics(), kTableRoom)));
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves Monday to
    // Saturday at 1 to 6.
    const int today = CurrentClock().now().date().dayOfWeek() % 7;
    // Unblocked, a move to another tab would load the day through SSTab1_Click and then again
    // below. On a Sunday tab 0 is already current and no signal would come, so showDay is called
    // outright.
    const QSignalBlocker quiet(SSTab1);
    SSTab1->setCurrentIndex(today);
    showDay(today);
}

// The read must come first, because griddisp_ck draws whatever m_logic holds at that moment.
void FrmW::showDay(int d)
{
    m_logic.showDay(d);
    griddisp_ck(d);
}

// weekn chooses only the grid to draw into. The lines come from m_logic.content(), so a weekn
// other than the shown day would put one day's lines under another day's tab.
void FrmW::griddisp_ck(int weekn)
{
    // Guards the MSF1 access below, for instance against the -1 a tab widget reports when it has
    // no current tab.
    if (weekn < 0 || weekn >= 7)
        return;
    QTableWidget* grid = MSF1[weekn];
    // clear() removes the header labels together with the items but keeps the row and column
    // counts, so the labels are set again on each draw.
    grid->clear();
    const auto& headers = GridContent::headers();
    grid->setHorizontalHeaderLabels({QString(), headers[0], headers[1], headers[2], headers[3]});
    sizeColumns(weekn);
    const GridContent& content = m_logic.content();
    // Lines beyond the grid's fixed number of rows are not drawn.
    const int last = std::min(content.GridLines, GridContent::kLines);
    // Content lines count from 1 and grid rows from 0, while the columns agree: cells[1][1] goes
    // to row 0, column 1. Column 0 is the narrow fixed column and gets no items.
    for (int line = 1; line <= last; ++line) {
        for (int c = 1; c < GridContent::kColumns; ++c)
            grid->setItem(line - 1, c, new QTableWidgetItem(ShownName(content.cells[line][c])));
    }
}

void FrmW::sizeColumns(int d)
{
    QTableWidget* grid = MSF1[d];
    grid->setColumnWidth(0, kFixedColumnWidth);
    // A tab not shown yet has a stale viewport; its own width is kept up to date.
    const int room = grid->width() - 2 * grid->frameWidth() - grid->verticalScrollBar()->sizeHint().width();
    // The scroll bar's width was taken off whether or not it is visible, so the columns keep clear
    // of it when it appears. With a room of 612, the 600 left after the fixed column become 120,
    // 120, 276 and 84.
    const std::array<int, 4> widths = WeekGrid::columnWidths(room - kFixedColumnWidth);
    for (int c = 0; c < 4; ++c)
        grid->setColumnWidth(c + 1, widths[c]);
}

// Only the current grid follows the resize; the others get their widths from griddisp_ck when
// their tab is chosen.
void FrmW::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns(SSTab1->currentIndex());
}

void FrmW::SSTab1_Click()
{
    // A paste in progress owns the shown day; the tab change reads its day afterwards.
    if (m_pasting)
        return;
    showDay(SSTab1->currentIndex());
}

void FrmW::SSTab1_DblClick()
{
    Command2_Click();
}

void FrmW::Command1_Click()
{
    Unload<FrmW>();
}

void FrmW::Command2_Click()
{
    // The row editor opens on EditTable, which may have moved to another table since this view
    // loaded, so the view's own table is put back first.
    Module1().EditTable = m_logic.table();
    if (Ports().windows.openRowEditor)
        Ports().windows.openRowEditor();
    // The view closes even when no row editor is wired.
    Unload<FrmW>();
}

void FrmW::Command3_Click()
{
    // The sheet is built from the day's content in memory, without reading the file again.
    PrintProgrammeSheetOnConsolePrinter(m_logic.sheet(), ConsolePrompts(), this);
}

void FrmW::Command4_Click()
{
    m_logic.copy();
}

void FrmW::Command5_Click()
{
    // Events may still arrive while a prompt below waits for its answer; a second paste is turned
    // away until the first has ended.
    if (m_pasting)
        return;
    const std::optional<WeekdayCopy::Source> source = m_logic.pasteSource();
    if (!source)
        return;
    m_pasting = true;
    // Fixed before any prompt, so a tab chosen while the question is open cannot redirect the
    // write.
    const int target = m_logic.ShownDay();
    if (source->tableGone) {
        ConsolePrompts().notice(this, QStringLiteral("提示"), QStringLiteral("复制的作息表已不存在，不能粘贴!"),
                                QMessageBox::Warning);
    } else {
        bool go = true;
        // The question comes up only when something would be left out; declining it writes
        // nothing.
        if (source->leftOut > 0)
            go = ConsolePrompts().confirm(this, WeekdayCopy::leftOutQuestion(*source));
        if (go) {
            const WriteResult written = m_logic.paste(*source, target);
            // m_logic.paste has by now read the shown day back from its file, so only the drawing
            // is left to do.
            if (written)
                griddisp_ck(target);
            else
                ConsolePrompts().notice(this, QStringLiteral("提示"), written.message,
                                        written.kind == WriteResult::Kind::Refused ? QMessageBox::NoIcon
                                                                                   : QMessageBox::Warning);
        }
    }
    m_pasting = false;
    // A tab chosen meanwhile is shown now.
    if (SSTab1->currentIndex() != m_logic.ShownDay())
        showDay(SSTab1->currentIndex());
}

void FrmW::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload<FrmW>();
}

} // namespace halvista
