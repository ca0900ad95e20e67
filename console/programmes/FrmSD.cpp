/*
 * Builds the manual control window and connects its controls to two helpers: m_switching, which
 * holds the choices and sends them to the controller, and the kept queue, which plays a stored
 * programme. Ticks and radio buttons just record a choice; Command2_Click and Command3_Click are
 * what send frames. Row numbers in the two lists double as terminal and zone indices, so the lists
 * must keep the order of the loaded names. The constructor creates the controls and Form_Load
 * fills them, so it has to run second. Handlers on itemChanged also react to ticks set by code,
 * which is why refilling and redrawing block signals.
 */
#include "programmes/FrmSD.h"

#include "programmes/FrmSDKept.h"
#include "services/ClickMarkDelegate.h"
#include "services/ConsolePorts.h"
#include "services/FrameSender.h"
#include "services/ShownName.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlayPort.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace halvista {

namespace {

// Room, in Chinese characters, for a name on a caption and the programme combo: what the window gives
// them at its normal size, so an overlong name never widens it.
constexpr int kCaptionRoom = 6;
constexpr int kProgrammeRoom = 16;

// The caption is also the state of the play button: Command5_Click compares it with kPlay to
// decide between starting and stopping.
const QString kPlay = QStringLiteral("播放");
const QString kStop = QStringLiteral("停止");

// Hands the widget back, so a control can be created, named and assigned in one expression.
template <class W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The style is fixed at the moment of the call, so this has to run again after the tick changes.
void Colour(QCheckBox* box)
{
    // Green while clear, red while set.
    box->setStyleSheet(box->isChecked() ? QStringLiteral("background-color: rgb(255, 68, 96);")
                                        : QStringLiteral("background-color: rgb(0, 192, 0);"));
}

} // namespace

// The queue belongs to the registry's kept state and not to this window, so it survives the
// window. The frame sender is the shared instance.
FrmSD::FrmSD() : m_kept(Kept<FrmSDKept>()), m_switching(FrameSender::instance())
{
    setObjectName(QStringLiteral("FrmSD"));
    setWindowTitle(QStringLiteral("手动操作"));
    build();
}

// Creates, places and connects the controls. Names from the files are missing until Form_Load puts
// them in.
void FrmSD::build()
{
    auto* grid = new QGridLayout(this);

    Frame2 = Named(new QGroupBox(QStringLiteral("广播点选择")), QStringLiteral("Frame2"));
    auto* terminals = new QGridLayout(Frame2);
    List1 = Named(new QListWidget, QStringLiteral("List1"));
    ClickMarkDelegate::install(List1);
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setResizeMode(QListView::Adjust);
    Cc = Named(new QCheckBox(QStringLiteral("全选")), QStringLiteral("Cc"));
    L1 = Named(new QLabel, QStringLiteral("L1"));
    terminals->addWidget(List1, 0, 0, 1, 2);
    terminals->addWidget(Cc, 1, 0);
    terminals->addWidget(L1, 1, 1);
    grid->addWidget(Frame2, 0, 0, 3, 1);

    Frame5 = Named(new QGroupBox(QStringLiteral("播放区选择")), QStringLiteral("Frame5"));
    auto* zones = new QVBoxLayout(Frame5);
    List2 = Named(new QListWidget, QStringLiteral("List2"));
    ClickMarkDelegate::install(List2);
    zones->addWidget(List2);
    grid->addWidget(Frame5, 0, 1);

    Frame1 = Named(new QGroupBox(QStringLiteral("外部设备")), QStringLiteral("Frame1"));
    auto* devices = new QGridLayout(Frame1);
    for (int i = 0; i < FrmSDSwitching::kDevices; ++i) {
        ChDY[i] = Named(new QCheckBox, QStringLiteral("ChDY_%1").arg(i));
        Colour(ChDY[i]);
        // Only the first six devices can be switched by hand.
        ChDY[i]->setVisible(i < 6);
        // Two columns, filled row by row: device 5 goes to row 5 / 2 = 2, column 5 % 2 = 1.
        devices->addWidget(ChDY[i], i / 2, i % 2);
        connect(ChDY[i], &QCheckBox::clicked, this, [this, i] { ChDY_Click(i); });
    }
    grid->addWidget(Frame1, 1, 1);

    Check1 = Named(new QCheckBox(QStringLiteral("主电源"), this), QStringLiteral("Check1"));
    // Hidden but still read: Command2_Click takes main power from this tick, so the tick set here
    // is what switches it on.
    Check1->setChecked(true);
    Check1->setVisible(false);

    Frame3 = Named(new QGroupBox(QStringLiteral("插播设备")), QStringLiteral("Frame3"));
    auto* sources = new QVBoxLayout(Frame3);
    const QStringList captions{QStringLiteral("收 音 头"), QStringLiteral("卡    座"), QStringLiteral("  CD"),
                               QStringLiteral("主 音 源")};
    for (int i = 0; i < FrmSDSwitching::kSources; ++i) {
        Op1[i] = Named(new QRadioButton(captions[i]), QStringLiteral("Op1_%1").arg(i));
        sources->addWidget(Op1[i]);
        connect(Op1[i], &QRadioButton::clicked, this, [this, i] { Op1_Click(i); });
    }
    // setChecked emits no clicked signal, so Op1_Click does not run here; the button simply
    // matches the source that load() sets.
    Op1[FrmSDSwitching::kMainSource]->setChecked(true);
    grid->addWidget(Frame3, 5, 0);
    Frame3->setVisible(false);

    Frame6 = Named(new QGroupBox(QStringLiteral("插播")), QStringLiteral("Frame6"));
    auto* insert = new QVBoxLayout(Frame6);
    Check2 = Named(new QCheckBox(QStringLiteral("是否开启插播")), QStringLiteral("Check2"));
    insert->addWidget(Check2);
    grid->addWidget(Frame6, 2, 1);

    Frame4 = Named(new QGroupBox(QStringLiteral("播放控制")), QStringLiteral("Frame4"));
    auto* play = new QGridLayout(Frame4);
    O1[0] = Named(new QRadioButton(QStringLiteral("常用节目")), QStringLiteral("O1_0"));
    O1[1] = Named(new QRadioButton(QStringLiteral("一般节目")), QStringLiteral("O1_1"));
    Label1 = Named(new QLabel(QStringLiteral("节目段落")), QStringLiteral("Label1"));
    Combo1 = Named(new QComboBox, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Command5 = Named(new QPushButton(kPlay), QStringLiteral("Command5"));
    play->addWidget(O1[0], 0, 0);
    play->addWidget(O1[1], 0, 1);
    play->addWidget(Label1, 1, 0);
    play->addWidget(Combo1, 1, 1);
    play->addWidget(Command5, 2, 1);
    grid->addWidget(Frame4, 3, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    Command2 = Named(new QPushButton(QStringLiteral("开启(&O)")), QStringLiteral("Command2"));
    Command3 = Named(new QPushButton(QStringLiteral("关闭(&C)")), QStringLiteral("Command3"));
    Command4 = Named(new QPushButton(QStringLiteral("退出(&E)")), QStringLiteral("Command4"));
    Label2 = Named(new QLabel, QStringLiteral("Label2"));
    buttons->addWidget(Label2);
    for (QPushButton* button : {Command2, Command3, Command4})
        buttons->addWidget(button);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(Cc, &QCheckBox::clicked, this, [this] { Cc_Click(); });
    // itemChanged fires for ticks set by code as well as by the operator, so Form_Load and
    // showTerminals block the list's signals while they set them.
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { List1_Changed(item); });
    connect(List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { L1->setText(FrmSDSwitching::terminalLabel(List1->row(item))); });
    connect(List2, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { List2_Changed(item); });
    connect(O1[0], &QRadioButton::clicked, this, [this] { O1_Click(0); });
    connect(O1[1], &QRadioButton::clicked, this, [this] { O1_Click(1); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [] { Unload<FrmSD>(); });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) { m_switching.setInsertMode(on); });
}

void FrmSD::Form_Load()
{
    // Has to come first: the captions and lists below are filled from the names it reads, and it
    // puts the choices back to their starting state.
    m_switching.load();
    // Stops before the last button, so the main source keeps its caption from build(). value(i)
    // gives an empty name when the list is shorter than the row of buttons.
    for (int i = 0; i < FrmSDSwitching::kSources - 1; ++i)
        Op1[i]->setText(ShownName(m_switching.sourceNames().value(i), Op1[i]->fontMetrics(),
                                  NameRoom(Op1[i]->fontMetrics(), kCaptionRoom)));
    // Without the blockers, setting the flags and tick of an item would emit itemChanged and run
    // the handlers while the lists are still being filled.
    const QSignalBlocker terminals(List1);
    const QSignalBlocker zones(List2);
    auto checkable = [](QListWidget* list, const QStringList& names) {
        list->clear();
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(ShownName(name), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    };
    checkable(List1, m_switching.terminalNames());
    checkable(List2, m_switching.zoneNames());
    for (int i = 0; i < FrmSDSwitching::kDevices; ++i)
        ChDY[i]->setText(ShownName(m_switching.deviceNames().value(i), ChDY[i]->fontMetrics(),
                                   NameRoom(ChDY[i]->fontMetrics(), kCaptionRoom)));
}

void FrmSD::Form_Unload()
{
    // Nothing is switched and nothing stops: a programme of the queue plays on.
    // The scheduler runs again from the current second; nothing missed meanwhile is made up.
    if (MainWindowPort* mainWindow = Ports().mainWindow) {
        // The main window port may be null; the player window is shown below in either case.
        mainWindow->setTmain(true);
        mainWindow->setStatusPanel1(QStringLiteral("自动状态"));
    }
    // Op1_Click may have hidden the player window for another source, so it is brought back on
    // leaving.
    ConsolePlayer().showFrmPlay();
}

void FrmSD::closeEvent(QCloseEvent* event)
{
    event->accept();
    // IsLoaded has to be asked first, because Form<FrmSD>() would load a window when there is
    // none. The address check keeps a different instance from unloading the registered one.
    if (IsLoaded<FrmSD>() && &Form<FrmSD>() == this)
        Unload<FrmSD>();
}

// Redraws the terminal ticks from m_switching, which holds the real choice. The blocker keeps
// List1_Changed from writing the same values back, and the double bound covers a list shorter or
// longer than kTerminals.
void FrmSD::showTerminals()
{
    const QSignalBlocker blocker(List1);
    for (int j = 0; j < List1->count() && j < FrmSDSwitching::kTerminals; ++j)
        List1->item(j)->setCheckState(m_switching.terminal(j) ? Qt::Checked : Qt::Unchecked);
}

void FrmSD::Cc_Click()
{
    // The choices change first and the ticks are then redrawn from them. Zones and devices are
    // left as they are.
    m_switching.selectAllTerminals(Cc->isChecked());
    showTerminals();
}

void FrmSD::List1_Changed(QListWidgetItem* item)
{
    const int j = List1->row(item);
    // Rows beyond the controller's terminals can be ticked but are not stored.
    if (j >= 0 && j < FrmSDSwitching::kTerminals)
        m_switching.setTerminal(j, item->checkState() == Qt::Checked);
}

// A zone's tick carries over to its members, so List1 is redrawn: ticking a zone with members {0,
// 4} also ticks rows 0 and 4.
void FrmSD::List2_Changed(QListWidgetItem* item)
{
    m_switching.setZone(List2->row(item), item->checkState() == Qt::Checked);
    showTerminals();
}

// Records the choice and recolours the box; the device itself switches when Command2_Click sends
// the image.
void FrmSD::ChDY_Click(int index)
{
    m_switching.setDevice(index, ChDY[index]->isChecked());
    Colour(ChDY[index]);
}

// Programmes can be played from this window just with the main source; another source greys the
// play controls and hides the player window.
void FrmSD::Op1_Click(int index)
{
    m_switching.setSource(index);
    const bool mainSource = index == FrmSDSwitching::kMainSource;
    Frame4->setEnabled(mainSource);
    if (mainSource)
        ConsolePlayer().showFrmPlay();
    else
        ConsolePlayer().hideFrmPlay();
}

void FrmSD::O1_Click(int index)
{
    // Kept aside because clear() and the index change below both empty the edit field.
    const QString text = Combo1->currentText();
    Combo1->clear();
    // Each entry shows its name's head and holds the whole name.
    for (const QString& name :
         FrmSDQueue::programmeNames(index == 0 ? FrmSDQueue::Kind::Common : FrmSDQueue::Kind::General))
        Combo1->addItem(ShownName(name, Combo1->fontMetrics(), NameRoom(Combo1->fontMetrics(), kProgrammeRoom)), name);
    // No name is chosen; the text stays as it was.
    Combo1->setCurrentIndex(-1);
    // Comes after setCurrentIndex(-1), which would otherwise wipe the restored text.
    Combo1->setEditText(text);
}

void FrmSD::Command2_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Has to precede switchOn(), which packs main power into the image it sends.
    m_switching.setMainPower(Check1->isChecked());
    m_switching.switchOn();
    QApplication::restoreOverrideCursor();
    Label2->setText(QStringLiteral("***已开启***"));
    ConsolePlayer().showFrmPlay();
}

void FrmSD::Command3_Click()
{
    // The ticks and choices stay, so a later Command2_Click sends the same selection again.
    m_switching.switchOff();
    Label2->setText(QStringLiteral("***已关闭***"));
}

void FrmSD::Command5_Click()
{
    if (Command5->text() == kPlay) {
        Command5->setText(kStop);
        // Stays None when neither radio button is set, and start() then queues nothing.
        FrmSDQueue::Kind kind = FrmSDQueue::Kind::None;
        if (O1[0]->isChecked())
            kind = FrmSDQueue::Kind::Common;
        else if (O1[1]->isChecked())
            kind = FrmSDQueue::Kind::General;
        // A chosen entry plays its whole name; a typed text is the name.
        const int chosen = Combo1->currentIndex();
        // The index can still point at the old entry after the operator edits the text, so the
        // text is compared as well. On a match the item data supplies the whole name, even where
        // the list shows just its head.
        const bool entry = chosen >= 0 && Combo1->currentText() == Combo1->itemText(chosen);
        m_kept.queue.start(kind, entry ? Combo1->itemData(chosen).toString() : Combo1->currentText());
        return;
    }
    Command5->setText(kPlay);
    m_kept.queue.stop();
}

} // namespace halvista
