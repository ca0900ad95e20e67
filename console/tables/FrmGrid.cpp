/*
 * Builds the schedule editor's window and keeps it in step with FrmGridLogic, which holds the
 * edited data and publishes what to show as a FrmGridFace. A user action travels from a widget's
 * signal through act to a handler of the logic, and syncFace then copies the whole face back into
 * the widgets. m_syncing marks that copying, so that signals it causes are not taken for user
 * input. The constructor must create the logic, then the widgets, then the connections; Form_Load
 * supplies the first contents. Keys typed in the time boxes are put to the logic beforehand by
 * eventFilter.
 */
#include "tables/FrmGrid.h"

#include "formats/DayFile.h"
#include "services/ClickMarkDelegate.h"
#include "services/Clock.h"
#include "services/DialogFileChooser.h"
#include "services/DialogPrompts.h"
#include "services/SharedState.h"
#include "services/ShownName.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlayPort.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvista {

namespace {

// Room, in Chinese characters, for a name on the table label, a device caption and the programme combo:
// what the editor gives them at its normal size, so an overlong name never widens it.
constexpr int kTableRoom = 20;
constexpr int kCaptionRoom = 4;
constexpr int kProgrammeRoom = 16;

// Created without a parent, like the other helpers' widgets: it gets one when the layout holding
// it is installed on a widget, so each result must end up in a layout.
QLabel* Label(const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

QLineEdit* Box(const QString& name, int width)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setFixedWidth(width);
    return box;
}

// Both buttons are children of one box, so enabling or disabling the box switches the pair. They
// take no focus, which leaves the cursor in the text box beside them, and auto-repeat makes a held
// button send clicked again and again, one handler call per step.
FrmGrid::Arrows MakeArrows(const QString& name)
{
    FrmGrid::Arrows arrows;
    arrows.box = new QWidget;
    arrows.box->setObjectName(name);
    arrows.up = new QToolButton(arrows.box);
    arrows.up->setArrowType(Qt::UpArrow);
    arrows.down = new QToolButton(arrows.box);
    arrows.down->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(arrows.box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {arrows.up, arrows.down}) {
        button->setFixedSize(17, 11);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        layout->addWidget(button);
    }
    return arrows;
}

QPushButton* Button(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

// Position d in the list is the section name of day d, so a combo index can be handed to the logic
// as a day number without conversion.
QStringList WeekdayNames()
{
    QStringList names;
    for (int d = 0; d < 7; ++d)
        names.append(DayFile::sectionName(d));
    return names;
}

} // namespace

FrmGrid::FrmGrid()
{
    setObjectName(QStringLiteral("FrmGrid"));
    setWindowTitle(QStringLiteral("作息表编辑"));
    // Closing must not destroy the object behind the registry's back; closeEvent passes the
    // request to Unload instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Has to exist before connectFace, which dereferences it.
    m_logic = std::make_unique<FrmGridLogic>(ConsolePlayer(), ConsolePrompts(), ConsoleFileChooser());
    m_logic->setDialogParent(this);
    build();
    connectFace();
}

FrmGrid::~FrmGrid() = default;

// Creates and arranges the widgets without any row data. Captions left empty here, such as those
// of Command8, Command3 and Command5, are filled by syncFace from the face.
void FrmGrid::build()
{
    auto* top = new QHBoxLayout;
    top->addWidget(Label(QStringLiteral("Label12"), QStringLiteral("作息表名称")));
    Lzxb = Label(QStringLiteral("Lzxb"), QString());
    Lzxb->setMinimumWidth(120);
    top->addWidget(Lzxb);
    top->addSpacing(20);
    top->addWidget(Label(QStringLiteral("Label8"), QStringLiteral("选择星期")));
    Combo3 = new QComboBox;
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->addItems(WeekdayNames());
    top->addWidget(Combo3);
    // Loading another weekday into the editor: present, never shown.
    auto* label10 = Label(QStringLiteral("Label10"), QStringLiteral("与"));
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(WeekdayNames());
    auto* label11 = Label(QStringLiteral("Label11"), QStringLiteral("相同"));
    Command7 = Button(QStringLiteral("Command7"), QStringLiteral("确定"));
    // An explicitly hidden widget stays hidden when its window is shown, so these four can sit in
    // the layout without appearing.
    for (QWidget* hidden : std::initializer_list<QWidget*>{label10, Combo1, label11, Command7}) {
        hidden->setVisible(false);
        top->addWidget(hidden);
    }
    top->addStretch();

    // The rows.
    auto* left = new QVBoxLayout;
    left->addWidget(Label(QStringLiteral("Label1"), QStringLiteral("作息项列表")));
    List1 = new QListWidget;
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(330);
    // The items line up their times by blanks, as they did in a fixed-pitch font.
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    left->addWidget(List1, 1);
    auto* rowButtons = new QHBoxLayout;
    UpDown3 = MakeArrows(QStringLiteral("UpDown3"));
    UpDown3.box->setToolTip(QStringLiteral("调整顺序"));
    rowButtons->addWidget(UpDown3.box);
    Command8 = Button(QStringLiteral("Command8"), QString());
    Command6 = Button(QStringLiteral("Command6"), QStringLiteral("删除(&E)"));
    Command2 = Button(QStringLiteral("Command2"), QStringLiteral("保存(&S)"));
    Command4 = Button(QStringLiteral("Command4"), QStringLiteral("返回(&H)"));
    for (QPushButton* button : {Command8, Command6, Command2, Command4})
        rowButtons->addWidget(button);
    left->addLayout(rowButtons);

    // Times.
    auto* times = new QHBoxLayout;
    times->addWidget(Label(QStringLiteral("Label7"), QStringLiteral("时间设定")));
    // Listed in the order of the boxes, which is not the order of their numbers: the third box, i
    // = 2, gets UpDown10, and the fourth gets UpDown7.
    const char* spinNames[] = {"UpDown5", "UpDown6", "UpDown10", "UpDown7", "UpDown8", "UpDown9"};
    const QString units[] = {QStringLiteral("时"), QStringLiteral("分"), QStringLiteral("秒")};
    // One validator serves all six boxes and belongs to the window. It limits form, not range: an
    // empty box and 75 both pass, while a letter or a third digit does not.
    auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this);
    for (int i = 0; i < 6; ++i) {
        // Boxes 0 to 2 are the hour, minute and second of the start, 3 to 5 those of the end, so
        // the end-time check box goes in just before box 3. The unit follows from i % 3: box 4
        // gives 1, the minute.
        if (i == 3) {
            Check3 = new QCheckBox(QStringLiteral("结束时间"));
            Check3->setObjectName(QStringLiteral("Check3"));
            times->addWidget(Check3);
        }
        Txt[i] = Box(QStringLiteral("Txt%1").arg(i + 1), 28);
        Txt[i]->setValidator(digitsOnly);
        // Lets eventFilter see each key before the box does.
        Txt[i]->installEventFilter(this);
        TimeArrows[i] = MakeArrows(QString::fromLatin1(spinNames[i]));
        times->addWidget(Txt[i]);
        times->addWidget(TimeArrows[i].box);
        times->addWidget(Label(QStringLiteral("Label7_%1").arg(i + 1), units[i % 3]));
    }
    times->addStretch();

    auto* naming = new QHBoxLayout;
    naming->addWidget(Label(QStringLiteral("Ll2"), QStringLiteral("设定作息项名称")));
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    naming->addWidget(Text2, 1);
    Command3 = Button(QStringLiteral("Command3"), QString());
    naming->addWidget(Command3);

    // Programme, play length, volume.
    auto* frame1 = new QGroupBox(QStringLiteral("节目选择"));
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* programme = new QGridLayout(frame1);
    const QString kinds[] = {QStringLiteral("单一曲目"), QStringLiteral("常用节目"), QStringLiteral("一般节目")};
    auto* kindLine = new QHBoxLayout;
    // k is the kind's number throughout: Option1_Click receives it, and syncFace compares it with
    // face.Option1, where 0 is the single track and 1 and 2 are the programme kinds.
    for (int k = 0; k < 3; ++k) {
        Option1[k] = new QRadioButton(kinds[k]);
        Option1[k]->setObjectName(QStringLiteral("Option1_%1").arg(k));
        kindLine->addWidget(Option1[k]);
    }
    kindLine->addStretch();
    programme->addLayout(kindLine, 0, 0, 1, 8);
    programme->addWidget(Label(QStringLiteral("Label2"), QStringLiteral("选择段落")), 1, 0);
    Combo2 = new QComboBox;
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    // Enter on a typed name must not add it to the list, because the positions in the combo have
    // to match those in face.Combo2Items.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    // It names a programme, whose name may be longer than a line box takes by itself.
    TakeWholeNames(Combo2->lineEdit());
    programme->addWidget(Combo2, 1, 1, 1, 5);
    Command9 = Button(QStringLiteral("Command9"), QStringLiteral("段落为空"));
    programme->addWidget(Command9, 1, 6, 1, 2);
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    programme->addWidget(Text1, 2, 0, 1, 6);
    Command1 = Button(QStringLiteral("Command1"), QStringLiteral("选曲"));
    programme->addWidget(Command1, 2, 6, 1, 2);
    Check1[0] = new QCheckBox(QStringLiteral("自动播放"));
    Check1[1] = new QCheckBox(QStringLiteral("全曲播放"));
    for (int i = 0; i < 2; ++i) {
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        programme->addWidget(Check1[i], 3, i * 2, 1, 2);
    }
    auto* whole = new QHBoxLayout;
    // The labels are gathered in this array so that syncFace can grey them together with the
    // single-track controls they describe.
    m_programmeLabels[0] = Label(QStringLiteral("Label5"), QStringLiteral("全曲长"));
    TxtQH = Box(QStringLiteral("TxtQH"), 40);
    m_programmeLabels[1] = Label(QStringLiteral("Label4_2"), QStringLiteral("分"));
    TxtQS = Box(QStringLiteral("TxtQS"), 32);
    m_programmeLabels[2] = Label(QStringLiteral("Label4_3"), QStringLiteral("秒"));
    whole->addWidget(m_programmeLabels[0]);
    whole->addWidget(TxtQH);
    whole->addWidget(m_programmeLabels[1]);
    whole->addWidget(TxtQS);
    whole->addWidget(m_programmeLabels[2]);
    whole->addStretch();
    programme->addLayout(whole, 3, 4, 1, 4);
    auto* length = new QHBoxLayout;
    m_programmeLabels[3] = Label(QStringLiteral("Label6"), QStringLiteral("曲长控制"));
    TxtH = Box(QStringLiteral("TxtH"), 40);
    UpDown1 = MakeArrows(QStringLiteral("UpDown1"));
    m_programmeLabels[4] = Label(QStringLiteral("Label4_0"), QStringLiteral("分"));
    TxtS = Box(QStringLiteral("TxtS"), 32);
    UpDown2 = MakeArrows(QStringLiteral("UpDown2"));
    m_programmeLabels[5] = Label(QStringLiteral("Label4_1"), QStringLiteral("秒"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_programmeLabels[3], TxtH, UpDown1.box, m_programmeLabels[4],
                                                      TxtS, UpDown2.box, m_programmeLabels[5]})
        length->addWidget(w);
    length->addSpacing(16);
    m_programmeLabels[6] = Label(QStringLiteral("Label9"), QStringLiteral("音量"));
    TxtYL = Box(QStringLiteral("TxtYL"), 36);
    UpDYL = MakeArrows(QStringLiteral("UpDYL"));
    Command12 = Button(QStringLiteral("Command12"), QStringLiteral("默认音量"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_programmeLabels[6], TxtYL, UpDYL.box, Command12})
        length->addWidget(w);
    length->addStretch();
    programme->addLayout(length, 4, 0, 1, 8);
    auto* total = new QHBoxLayout;
    m_programmeLabels[7] = Label(QStringLiteral("Label13"), QStringLiteral("总时长："));
    Ls = Label(QStringLiteral("Ls"), QString());
    Ls->setMinimumWidth(80);
    Command5 = Button(QStringLiteral("Command5"), QString());
    total->addWidget(m_programmeLabels[7]);
    total->addWidget(Ls);
    total->addStretch();
    total->addWidget(Command5);
    programme->addLayout(total, 5, 0, 1, 8);

    // Hidden source choices: they only show a row's values.
    Frame2 = new QGroupBox(QStringLiteral("主辅音源选择"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* frame2Layout = new QHBoxLayout(Frame2);
    const QString sources[] = {QStringLiteral("主音源"), QStringLiteral("辅助音源")};
    for (int i = 0; i < 2; ++i) {
        Op2[i] = new QRadioButton(sources[i]);
        Op2[i]->setObjectName(QStringLiteral("Op2_%1").arg(i));
        frame2Layout->addWidget(Op2[i]);
    }
    Frame2->setVisible(false);
    Frame5 = new QGroupBox(QStringLiteral("其它设备"));
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* frame5Layout = new QHBoxLayout(Frame5);
    const QString others[] = {QStringLiteral("收 音 头"), QStringLiteral("卡    座"), QStringLiteral("  CD"),
                              QStringLiteral("都 不 选")};
    for (int i = 0; i < 4; ++i) {
        Op1[i] = new QRadioButton(others[i]);
        Op1[i]->setObjectName(QStringLiteral("Op1_%1").arg(i));
        // The face sets each of these four by its own flag. With auto-exclusion Qt would refuse to
        // uncheck the one that is on, and no combination other than exactly one could be shown.
        Op1[i]->setAutoExclusive(false);
        frame5Layout->addWidget(Op1[i]);
    }
    Frame5->setVisible(false);
    Frame5->setEnabled(false);

    // Targets.
    auto* frame3 = new QGroupBox(QStringLiteral("广播点选择"));
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* terminals = new QVBoxLayout(frame3);
    List2 = new QListWidget;
    ClickMarkDelegate::install(List2);
    List2->setObjectName(QStringLiteral("List2"));
    terminals->addWidget(List2, 1);
    auto* ccLine = new QHBoxLayout;
    Cc = new QCheckBox(QStringLiteral("全选"));
    Cc->setObjectName(QStringLiteral("Cc"));
    L1 = Label(QStringLiteral("L1"), QString());
    ccLine->addWidget(Cc);
    ccLine->addWidget(L1, 1);
    terminals->addLayout(ccLine);
    auto* frame6 = new QGroupBox(QStringLiteral("播放区选择"));
    frame6->setObjectName(QStringLiteral("Frame6"));
    auto* zones = new QVBoxLayout(frame6);
    List3 = new QListWidget;
    ClickMarkDelegate::install(List3);
    List3->setObjectName(QStringLiteral("List3"));
    zones->addWidget(List3);
    auto* frame4 = new QGroupBox(QStringLiteral("外部设备"));
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto* devices = new QGridLayout(frame4);
    for (int i = 0; i < FrmGridFace::kDevices; ++i) {
        ChDY[i] = new QCheckBox;
        ChDY[i]->setObjectName(QStringLiteral("ChDY_%1").arg(i));
        // Only the first six are offered; the rest show a row's values while hidden.
        ChDY[i]->setVisible(i < 6);
        // Six to a column, filled downwards: device 5 is at row 5 of column 0, device 7 at row 1
        // of column 1. The offered devices thus fill the first column.
        devices->addWidget(ChDY[i], i % 6, i / 6);
    }
    auto* targets = new QHBoxLayout;
    targets->addWidget(frame3, 3);
    targets->addWidget(frame6, 2);
    targets->addWidget(frame4, 2);

    auto* right = new QVBoxLayout;
    right->addLayout(times);
    right->addLayout(naming);
    right->addWidget(frame1);
    right->addWidget(Frame2);
    right->addWidget(Frame5);
    right->addLayout(targets, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 5);
    // Installing the outer layout on the window makes it the parent, and so the owner, of the
    // widgets placed in the nested layouts.
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(body, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    resize(1040, 660);
}

// The path from a user's action to the logic. Typing in the first time box, for example, runs
// Txt_Change(0, text) and then syncFace, so whatever the handler changed elsewhere in the face
// shows at once. A new connection that changes the logic's state should go through here too.
void FrmGrid::act(const std::function<void()>& action)
{
    // syncFace itself sets off signals, such as currentRowChanged from setCurrentRow. Passing them
    // on would run List1_Click for a change the user did not make, and start another sync inside
    // the running one.
    if (m_syncing)
        return;
    action();
    syncFace();
}

// Ties each control to its handler. Where possible it uses signals that only the user's action
// sends: activated, textEdited and clicked stay silent when syncFace sets a value.
// currentRowChanged, itemChanged and toggled also fire for changes made by code and depend on the
// m_syncing check in act.
void FrmGrid::connectFace()
{
    // The lambdas keep referring to this object long after the function has returned, so m_logic
    // must not be given another object once the connections exist.
    FrmGridLogic& logic = *m_logic;
    connect(Combo3, &QComboBox::activated, this,
            [this, &logic](int index) { act([&] { logic.Combo3_Click(index); }); });
    connect(List1, &QListWidget::currentRowChanged, this,
            [this, &logic](int row) { act([&] { logic.List1_Click(row); }); });
    // The source day is read from Combo1 at the moment of the click; the face does not carry it.
    connect(Command7, &QPushButton::clicked, this,
            [this, &logic] { act([&] { logic.Command7_Click(Combo1->currentIndex()); }); });
    connect(Command2, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.Command2_Click(); }); });
    connect(Command8, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.Command8_Click(); }); });
    connect(Command9, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.Command9_Click(); }); });
    connect(Command12, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.Command12_Click(); }); });
    // Does not go through act: that would call syncFace on a window that has just been unloaded.
    connect(Command4, &QPushButton::clicked, this, [] { Unload<FrmGrid>(); });

    for (int i = 0; i < 6; ++i) {
        // i is captured by value, so each connection keeps its own box number after the loop has
        // ended.
        connect(Txt[i], &QLineEdit::textEdited, this,
                [this, &logic, i](const QString& text) { act([&] { logic.Txt_Change(i, text); }); });
        connect(TimeArrows[i].up, &QToolButton::clicked, this,
                [this, &logic, i] { act([&] { logic.UpDownTime_Click(i, true); }); });
        connect(TimeArrows[i].down, &QToolButton::clicked, this,
                [this, &logic, i] { act([&] { logic.UpDownTime_Click(i, false); }); });
    }
    connect(Check3, &QCheckBox::clicked, this, [this, &logic](bool on) { act([&] { logic.Check3_Click(on); }); });

    // itemChanged reports a change of text or flags as well as of the check mark, so filling the
    // list in syncFace sends it too; act drops those. For a user's tick the new state is already
    // in the item and goes along with its row.
    connect(List2, &QListWidget::itemChanged, this, [this, &logic](QListWidgetItem* item) {
        act([&] { logic.List2_Click(List2->row(item), item->checkState() == Qt::Checked); });
    });
    // Check states change only by a left-button release over the item (or the space bar).
    connect(List3, &QListWidget::itemChanged, this, [this, &logic](QListWidgetItem* item) {
        act([&] { logic.List3_MouseUp(List3->row(item), item->checkState() == Qt::Checked); });
    });
    connect(Cc, &QCheckBox::clicked, this, [this, &logic](bool on) { act([&] { logic.Cc_MouseUp(on); }); });
    for (int i = 0; i < FrmGridFace::kDevices; ++i)
        connect(ChDY[i], &QCheckBox::clicked, this,
                [this, &logic, i](bool on) { act([&] { logic.ChDY_Click(i, on); }); });

    // Moving from one kind to another toggles two buttons, one off and one on. Only the one going
    // on is passed, so the logic gets a single call with the new kind.
    for (int k = 0; k < 3; ++k) {
        connect(Option1[k], &QRadioButton::toggled, this, [this, &logic, k](bool on) {
            if (on)
                act([&] { logic.Option1_Click(k); });
        });
    }
    // The name is taken from the face by index, not from the combo's text, which may be a
    // shortened form. An index outside the list yields an empty string.
    connect(Combo2, &QComboBox::activated, this,
            [this, &logic](int index) { act([&] { logic.Combo2_Click(logic.face().Combo2Items.value(index)); }); });
    // Typed text goes through m_combo2, whose name() syncFace later compares with the row's
    // programme to decide whether the text may stay as typed.
    connect(Combo2->lineEdit(), &QLineEdit::textEdited, this,
            [this, &logic](const QString& text) { act([&] { logic.Combo2_Change(m_combo2.edit(text)); }); });
    connect(Text1, &QLineEdit::textEdited, this,
            [this, &logic](const QString& text) { act([&] { logic.Text1_Change(text); }); });
    connect(Command1, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.Command1_Click(); }); });
    for (int i = 0; i < 2; ++i)
        connect(Check1[i], &QCheckBox::clicked, this,
                [this, &logic, i](bool on) { act([&] { logic.Check1_Click(i, on); }); });
    connect(TxtQH, &QLineEdit::textEdited, this,
            [this, &logic](const QString& text) { act([&] { logic.TxtQH_Change(text); }); });
    connect(TxtQS, &QLineEdit::textEdited, this,
            [this, &logic](const QString& text) { act([&] { logic.TxtQS_Change(text); }); });
    connect(TxtH, &QLineEdit::textEdited, this,
            [this, &logic](const QString& text) { act([&] { logic.TxtH_Change(text); }); });
    connect(TxtS, &QLineEdit::textEdited, this,
            [this, &logic](const QString& text) { act([&] { logic.TxtS_Change(text); }); });
    connect(UpDown1.up, &QToolButton::clicked, this, [this, &logic] { act([&] { logic.UpDown1_Click(true); }); });
    connect(UpDown1.down, &QToolButton::clicked, this, [this, &logic] { act([&] { logic.UpDown1_Click(false); }); });
    connect(UpDown2.up, &QToolButton::clicked, this, [this, &logic] { act([&] { logic.UpDown2_Click(true); }); });
    connect(UpDown2.down, &QToolButton::clicked, this, [this, &logic] { act([&] { logic.UpDown2_Click(false); }); });
    connect(TxtYL, &QLineEdit::textEdited, this,
            [this, &logic](const QString& text) { act([&] { logic.TxtYL_Change(text); }); });
    connect(UpDYL.up, &QToolButton::clicked, this, [this, &logic] { act([&] { logic.UpDYL_Click(true); }); });
    connect(UpDYL.down, &QToolButton::clicked, this, [this, &logic] { act([&] { logic.UpDYL_Click(false); }); });
    connect(Command5, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.Command5_Click(); }); });

    connect(Text2, &QLineEdit::textEdited, this,
            [this, &logic](const QString& text) { act([&] { logic.Text2_Change(text); }); });
    connect(Command3, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.Command3_Click(); }); });
    connect(Command6, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.Command6_Click(); }); });
    connect(UpDown3.down, &QToolButton::clicked, this, [this, &logic] { act([&] { logic.UpDown3_DownClick(); }); });
    connect(UpDown3.up, &QToolButton::clicked, this, [this, &logic] { act([&] { logic.UpDown3_UpClick(); }); });
}

// Puts each character typed in a time box to the logic before the box takes it. Other events, and
// keys for other widgets, go on unchanged.
bool FrmGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The position in Txt is the box number. For an object that is not a time box find returns
        // the end, which gives 6 and fails the test below.
        const int box = int(std::find(Txt.begin(), Txt.end(), watched) - Txt.begin());
        if (box < 6) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Stays null for keys without a printable character, such as the arrows, Tab or
            // Ctrl+V, and these are then passed on without asking the logic. Backspace is not
            // printable either but does change the text, so it is turned into a character
            // explicitly.
            QChar typed;
            if (key->key() == Qt::Key_Backspace)
                typed = u'\b';
            else if (!key->text().isEmpty() && key->text()[0].isPrint())
                typed = key->text()[0];
            // Returning true swallows a refused key. An accepted one continues to the box, where
            // the validator still applies, and reaches the logic again as textEdited.
            if (!typed.isNull() && !m_logic->Txt_KeyPress(box, typed))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Copies the complete face into the widgets, whatever has changed, after each action and after
// loading. Lists are brought to the right length before their rows or check marks are set.
void FrmGrid::syncFace()
{
    // Stays set until the last line; a return added in between would leave act ignoring the user
    // from then on.
    m_syncing = true;
    const FrmGridFace& face = m_logic->face();
    // Writes only a differing text, because setText moves the cursor to the end: someone typing in
    // the middle of a box would lose their place after each character.
    auto setText = [](QLineEdit* box, const QString& text) {
        if (box->text() != text)
            box->setText(text);
    };

    Lzxb->setText(ShownName(face.Lzxb, Lzxb->fontMetrics(), NameRoom(Lzxb->fontMetrics(), kTableRoom)));
    Combo3->setCurrentIndex(face.Combo3);
    // With an unchanged number of rows the items are kept and only their texts rewritten, so that
    // renaming a row does not rebuild the list. A different count means a row was added or
    // removed, or another day loaded, and the list is filled afresh.
    if (List1->count() != face.List1.size()) {
        List1->clear();
        List1->addItems(ShownNames(face.List1));
    } else {
        for (int i = 0; i < face.List1.size(); ++i)
            List1->item(i)->setText(ShownName(face.List1[i]));
    }
    // A negative value stands for no row; the selection is then cleared as well, so that no row
    // still looks chosen.
    List1->setCurrentRow(face.List1Current);
    if (face.List1Current < 0)
        List1->clearSelection();
    List1->setEnabled(face.List1Enabled);
    Command3->setText(face.Command3Caption);
    Command8->setText(face.Command8Caption);
    UpDown3.box->setEnabled(face.UpDown3Enabled);

    for (int i = 0; i < 6; ++i)
        setText(Txt[i], face.Txt[i]);
    Check3->setChecked(face.Check3);
    // The end-time boxes and their arrows can be used only while the end time is switched on;
    // boxes 0 to 2 are left alone.
    for (int i = 3; i < 6; ++i) {
        Txt[i]->setEnabled(face.Check3);
        TimeArrows[i].box->setEnabled(face.Check3);
    }
    setText(Text2, face.Text2);

    if (List2->count() != face.List2Names.size()) {
        List2->clear();
        for (const QString& name : face.List2Names) {
            // Giving the list as parent already appends the item, so no addItem follows.
            auto* item = new QListWidgetItem(ShownName(name), List2);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    }
    // Stops at the shorter of the two, since the list may hold fewer or more entries than the face
    // has flags for.
    for (int t = 0; t < List2->count() && t < FrmGridFace::kTerminals; ++t)
        List2->item(t)->setCheckState(face.List2[t] ? Qt::Checked : Qt::Unchecked);
    Cc->setChecked(face.Cc);
    L1->setText(face.L1);
    if (List3->count() != face.List3Names.size()) {
        List3->clear();
        for (const QString& name : face.List3Names) {
            auto* item = new QListWidgetItem(ShownName(name), List3);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    }
    for (int g = 0; g < List3->count() && g < face.List3.size(); ++g)
        List3->item(g)->setCheckState(face.List3[g] ? Qt::Checked : Qt::Unchecked);
    for (int d = 0; d < FrmGridFace::kDevices; ++d) {
        // value(d) gives an empty caption for a device the list does not reach, where indexing
        // would run past its end. The room is measured in the check box's own font.
        ChDY[d]->setText(ShownName(face.ChDYCaptions.value(d), ChDY[d]->fontMetrics(),
                                   NameRoom(ChDY[d]->fontMetrics(), kCaptionRoom)));
        ChDY[d]->setChecked(face.ChDY[d]);
    }
    for (int i = 0; i < 4; ++i)
        Op1[i]->setChecked(face.Op1[i]);
    for (int i = 0; i < 2; ++i)
        Op2[i]->setChecked(face.Op2[i]);

    // These buttons exclude one another: going from kind 0 to kind 1, the attempt to uncheck
    // button 0 has no effect, and it goes off when button 1 is checked in the next round.
    for (int k = 0; k < 3; ++k)
        Option1[k]->setChecked(face.Option1 == k);
    QStringList items;
    for (int i = 0; i < Combo2->count(); ++i)
        items.append(Combo2->itemText(i));
    // The combo holds the fitted names, so the fitted form of the face's names is compared with
    // it. Comparing the full ones would find a difference at each sync as soon as one name had
    // been shortened, and refill the list for nothing.
    const QStringList programmes =
        ShownNames(face.Combo2Items, Combo2->fontMetrics(), NameRoom(Combo2->fontMetrics(), kProgrammeRoom));
    if (items != programmes) {
        Combo2->clear();
        Combo2->addItems(programmes);
    }
    // The box keeps the operator's text while it stands for the name the row holds.
    const QString chosen = face.Combo2 == m_combo2.name() ? Combo2->currentText() : m_combo2.show(face.Combo2);
    // The text was fetched above because dropping the current entry can empty the edit box. It is
    // then put back as free text; setEditText does not send textEdited, so Combo2_Change is not
    // called.
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(chosen);
    setText(Text1, face.Text1);
    for (int i = 0; i < 2; ++i)
        Check1[i]->setChecked(face.Check1[i]);
    setText(TxtQH, face.TxtQH);
    setText(TxtQS, face.TxtQS);
    setText(TxtH, face.TxtH);
    setText(TxtS, face.TxtS);
    setText(TxtYL, face.TxtYL);
    Ls->setText(face.Ls);
    Command5->setText(face.Command5Caption);

    // The kind decides which half of the frame is live: 0 enables the single-track controls, 1 and
    // 2 enable the programme combo and Command9. For any other value both halves are grey.
    const bool single = face.Option1 == 0;
    const bool programme = face.Option1 == 1 || face.Option1 == 2;
    Combo2->setEnabled(programme);
    Command9->setEnabled(programme);
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Command1, Command5, Check1[0], Check1[1], TxtQH, TxtQS,
                                                      TxtYL, UpDYL.box, Command12})
        w->setEnabled(single);
    for (QLabel* label : m_programmeLabels) {
        if (label)
            label->setEnabled(single);
    }
    // The length boxes need a second condition. For a single track with playLengthEnabled off they
    // are grey, while the volume and the whole-length boxes remain usable.
    const bool lengths = single && face.playLengthEnabled;
    for (QWidget* w : std::initializer_list<QWidget*>{TxtH, TxtS, UpDown1.box, UpDown2.box})
        w->setEnabled(lengths);
    m_syncing = false;
}

// Needs EditTable to be set beforehand, as FrmAllFile does when it opens a table. Qt numbers the
// days 1 for Monday to 7 for Sunday; the remainder turns Sunday into 0 and leaves Monday to
// Saturday at 1 to 6. The load does not pass through act, so the face is copied explicitly.
void FrmGrid::Form_Load()
{
    m_logic->Form_Load(Module1().EditTable, CurrentClock().now().date().dayOfWeek() % 7);
    syncFace();
}

void FrmGrid::Form_Unload()
{
    m_logic->formUnload();
}

// The event is refused so that Qt does not hide the window by itself; it goes away only through
// Unload, the same way as with Command4.
void FrmGrid::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Unload<FrmGrid>();
}

} // namespace halvista
