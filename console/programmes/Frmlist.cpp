/*
 * Builds the general-programme editor window and ties its controls to FrmlistLogic. A control's
 * signal goes through run, which calls the matching handler of the logic and then showFace, and
 * showFace copies the logic's face back into the widgets. The flag m_showing marks the time when
 * code fills the widgets, so that signals which also fire for changes made by code do not reach
 * the logic. The file box stands apart: its folder is kept in m_dir1Path and its lists are read
 * from the disk, not from the face. Form_Load fills the logic and the window and starts the timer;
 * Form_Unload stops the timer before the logic is unloaded.
 */
#include "programmes/Frmlist.h"

#include "services/DialogPrompts.h"
#include "services/SharedState.h"
#include "services/ShownName.h"
#include "services/UpDown.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlayPort.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace halvista {

namespace {

// Room, in Chinese characters, for a name on the combo and the insert options: what the window gives
// them at its normal size, so an overlong name never widens it.
constexpr int kProgrammeRoom = 20;
constexpr int kDeviceRoom = 8;

// QDir matches name filters without regard to letter case unless told otherwise, so "*.mp3" also
// lists SONG.MP3.
const QStringList kFilePattern = {QStringLiteral("*.mp3"), QStringLiteral("*.mid"), QStringLiteral("*.wav"),
                                  QStringLiteral("*.rmi")};

// Hands back the same pointer with its own type, so that a control can be created, named and
// assigned in one expression.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* Box(QWidget* parent, const char* name, int width)
{
    auto* box = Named(new QLineEdit(parent), name);
    box->setFixedWidth(width);
    return box;
}

// The rows as they stand in the widget, for showFace to compare with the face. A list is rebuilt
// only when the two differ, since a rebuild would drop the selection and the scroll position.
QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Equal text is left alone because setText moves the cursor to the end and drops the selection.
// showFace runs after each typed character, so without the test an operator correcting the middle
// of a number would lose the cursor every time.
void SetText(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

// The editor's variables, kept from one loading of the window to the next.
struct FrmlistKept
{
    FrmlistLogic logic{ConsolePlayer(), ConsolePrompts(), Module1().DefaultSong};
};

} // namespace

Frmlist::Frmlist() : Frmlist(Kept<FrmlistKept>().logic)
{
}

// Creates the controls, lays them out, connects them and last fills the file box. The logic's face
// is not shown here: apart from the file box, the controls keep their built-in values until
// Form_Load or a first handler calls showFace.
Frmlist::Frmlist(FrmlistLogic& logic, QWidget* parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("Frmlist"));
    m_logic.setDialogParent(this);
    setWindowTitle(QStringLiteral("一般节目编辑"));
    // Closing must not delete the window by itself, because closeEvent passes that step to Unload.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // Programmes.
    Combo1 = Named(new QComboBox(this), "Combo1");
    Combo1->setEditable(false);
    Frame2 = Named(new QGroupBox(QStringLiteral("节目名称编辑"), this), "Frame2");
    Label7 = Named(new QLabel(QStringLiteral("节目名称"), Frame2), "Label7");
    TxtM = Named(new QLineEdit(Frame2), "TxtM");
    TakeWholeNames(TxtM);
    Command5 = Named(new QPushButton(QStringLiteral("新增(&J)"), Frame2), "Command5");
    Command6 = Named(new QPushButton(QStringLiteral("修改(&O)"), Frame2), "Command6");
    Command4 = Named(new QPushButton(QStringLiteral("删除(&D)"), Frame2), "Command4");
    auto* frame2 = new QGridLayout(Frame2);
    frame2->addWidget(Label7, 0, 0);
    frame2->addWidget(TxtM, 0, 1, 1, 3);
    frame2->addWidget(Command5, 1, 1);
    frame2->addWidget(Command6, 1, 2);
    frame2->addWidget(Command4, 1, 3);
    Command2 = Named(new QPushButton(QStringLiteral("保存(&S)"), this), "Command2");
    Command7 = Named(new QPushButton(QStringLiteral("返回(&H)"), this), "Command7");

    // The items.
    Label8 = Named(new QLabel(QStringLiteral("列表曲目"), this), "Label8");
    List1 = Named(new QListWidget(this), "List1");
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A plain widget around two arrow buttons, not an UpDown: the arrows have no number box to
    // step and call the logic's two move handlers instead.
    UpDown1 = Named(new QWidget(this), "UpDown1");
    UpDown1->setToolTip(QStringLiteral("调整顺序"));
    auto* moveUp = Named(new QToolButton(UpDown1), "UpDown1_Up");
    moveUp->setArrowType(Qt::UpArrow);
    auto* moveDown = Named(new QToolButton(UpDown1), "UpDown1_Down");
    moveDown->setArrowType(Qt::DownArrow);
    auto* upDown1 = new QVBoxLayout(UpDown1);
    upDown1->setContentsMargins(0, 0, 0, 0);
    upDown1->addWidget(moveUp);
    upDown1->addWidget(moveDown);
    Command3 = Named(new QPushButton(QStringLiteral("删除(&E)"), this), "Command3");
    Command8 = Named(new QPushButton(FrmlistFace::kItemPreview, this), "Command8");
    Command10 = Named(new QPushButton(QStringLiteral("计算总时长"), this), "Command10");
    Command10->setVisible(false);
    L17 = Named(new QLabel(this), "L17");
    // Room for the total from the start: the timer brings it after the window shows, and a window
    // that grew then would move 保存 and 返回 under the operator's hand.
    L17->setMinimumWidth(L17->fontMetrics().horizontalAdvance(QStringLiteral("总时长： 999:59:59")));
    Timer1 = Named(new QTimer(this), "Timer1");
    // Only the interval is set here. The timer starts in Form_Load, once the logic has been
    // loaded.
    Timer1->setInterval(FrmlistLogic::kTimer1IntervalMs);

    // The file box.
    Label9 = Named(new QLabel(QStringLiteral("选择歌曲"), this), "Label9");
    Drive1 = Named(new QComboBox(this), "Drive1");
    Dir1 = Named(new QListWidget(this), "Dir1");
    File1 = Named(new QListWidget(this), "File1");
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    Command1 = Named(new QPushButton(QStringLiteral("选择后加入到列表(&A)"), this), "Command1");
    Command11 = Named(new QPushButton(FrmlistFace::kFilePreview, this), "Command11");

    // Play controls of a file item.
    Frame1 = Named(new QGroupBox(QStringLiteral("播放控制"), this), "Frame1");
    Check1 = Named(new QCheckBox(QStringLiteral("自动播放"), Frame1), "Check1");
    Check2 = Named(new QCheckBox(QStringLiteral("全曲播放"), Frame1), "Check2");
    TxtH = Box(Frame1, "TxtH", 40);
    TxtS = Box(Frame1, "TxtS", 40);
    // The upper ends of UpDH and UpDS do not stay as built: showFace sets them from UpDHMax and
    // UpDSMax each time it runs.
    UpDH = Named(new UpDown(0, 10, TxtH, Frame1), "UpDH");
    UpDS = Named(new UpDown(0, 10, TxtS, Frame1), "UpDS");
    TxtQH = Box(Frame1, "TxtQH", 40);
    TxtQS = Box(Frame1, "TxtQS", 40);
    // The full length is measured, not typed.
    TxtQH->setReadOnly(true);
    TxtQS->setReadOnly(true);
    TxtYL = Box(Frame1, "TxtYL", 40);
    UpDYL = Named(new UpDown(0, 100, TxtYL, Frame1), "UpDYL");
    Command12 = Named(new QPushButton(QStringLiteral("默认音量"), Frame1), "Command12");
    auto* frame1 = new QGridLayout(Frame1);
    frame1->addWidget(Check1, 0, 0, 1, 3);
    frame1->addWidget(Check2, 0, 3, 1, 3);
    frame1->addWidget(new QLabel(QStringLiteral("时间"), Frame1), 1, 0);
    frame1->addWidget(TxtH, 1, 1);
    frame1->addWidget(UpDH, 1, 2);
    frame1->addWidget(new QLabel(QStringLiteral("分"), Frame1), 1, 3);
    frame1->addWidget(TxtS, 1, 4);
    frame1->addWidget(UpDS, 1, 5);
    frame1->addWidget(new QLabel(QStringLiteral("秒"), Frame1), 1, 6);
    frame1->addWidget(new QLabel(QStringLiteral("全曲长"), Frame1), 2, 0);
    frame1->addWidget(TxtQH, 2, 1);
    frame1->addWidget(new QLabel(QStringLiteral("分"), Frame1), 2, 3);
    frame1->addWidget(TxtQS, 2, 4);
    frame1->addWidget(new QLabel(QStringLiteral("秒"), Frame1), 2, 6);
    frame1->addWidget(new QLabel(QStringLiteral("音量"), Frame1), 3, 0);
    frame1->addWidget(TxtYL, 3, 1);
    frame1->addWidget(UpDYL, 3, 2);
    frame1->addWidget(Command12, 3, 3, 1, 4);

    // Insert items.
    Frame3 = Named(new QGroupBox(QStringLiteral("插播项编辑"), this), "Frame3");
    Tcb = Named(new QLineEdit(Frame3), "Tcb");
    TH = Box(Frame3, "TH", 40);
    TM = Box(Frame3, "TM", 40);
    TS = Box(Frame3, "TS", 40);
    UDH = Named(new UpDown(0, 10, TH, Frame3), "UDH");
    UDM = Named(new UpDown(0, 59, TM, Frame3), "UDM");
    UDS = Named(new UpDown(0, 59, TS, Frame3), "UDS");
    const char* opNames[] = {"Op_0", "Op_1", "Op_2"};
    // Starting captions only; showFace replaces them with the face's OpCaption, shortened to the
    // room for a device name.
    const char* opCaptions[] = {"收  音  头", "卡      座", "   CD"};
    for (std::size_t i = 0; i < Op.size(); ++i) {
        Op[i] = Named(new QRadioButton(QString::fromUtf8(opCaptions[i]), Frame3), opNames[i]);
        // Qt does not let the checked button of an exclusive group be unchecked, yet the face
        // needs a state with none set. With exclusion off, showFace can clear all three when Op is
        // -1, and with Op at 1 it checks the second and clears the others. A click that unchecks a
        // button is likewise put right by the showFace that follows.
        Op[i]->setAutoExclusive(false);
        Op[i]->setVisible(false);
    }
    Command9 = Named(new QPushButton(QStringLiteral("添加"), Frame3), "Command9");
    auto* frame3 = new QGridLayout(Frame3);
    frame3->addWidget(Named(new QLabel(QStringLiteral("标题"), Frame3), "Label10"), 0, 0);
    frame3->addWidget(Tcb, 0, 1, 1, 9);
    frame3->addWidget(Named(new QLabel(QStringLiteral("时长"), Frame3), "Label11"), 1, 0);
    frame3->addWidget(TH, 1, 1);
    frame3->addWidget(UDH, 1, 2);
    frame3->addWidget(new QLabel(QStringLiteral("时"), Frame3), 1, 3);
    frame3->addWidget(TM, 1, 4);
    frame3->addWidget(UDM, 1, 5);
    frame3->addWidget(new QLabel(QStringLiteral("分"), Frame3), 1, 6);
    frame3->addWidget(TS, 1, 7);
    frame3->addWidget(UDS, 1, 8);
    frame3->addWidget(new QLabel(QStringLiteral("秒"), Frame3), 1, 9);
    frame3->addWidget(Command9, 2, 7, 1, 3);

    auto* fileBox = new QVBoxLayout;
    fileBox->addWidget(Label9);
    fileBox->addWidget(Drive1);
    fileBox->addWidget(Dir1, 1);
    fileBox->addWidget(File1, 2);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(Command1);
    fileButtons->addWidget(Command11);
    fileBox->addLayout(fileButtons);

    auto* items = new QGridLayout;
    items->addWidget(Label8, 0, 0);
    items->addWidget(List1, 1, 0);
    items->addWidget(UpDown1, 1, 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(Command3);
    itemButtons->addWidget(Command8);
    itemButtons->addWidget(Command10);
    itemButtons->addWidget(L17, 1);
    items->addLayout(itemButtons, 2, 0, 1, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(Combo1);
    right->addWidget(Frame2);
    right->addWidget(Frame1);
    right->addWidget(Frame3);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(Command2);
    closing->addWidget(Command7);
    right->addLayout(closing);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fileBox, 2);
    layout->addLayout(items, 3);
    layout->addLayout(right, 3);

    // Reactions. Those of boxes that code also fills are held back while the face is shown.
    connect(Combo1, &QComboBox::activated, this, [this](int index) { run([&] { m_logic.Combo1_Click(index); }); });
    // The textEdited signal stays silent for setText, so showFace can fill the box freely. The
    // handler is called without run, so typing a name does not redraw the face; m_txtM turns the
    // box's text into the name that the logic receives.
    connect(TxtM, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.TxtM_Change(m_txtM.edit(text)); });
    connect(Command5, &QPushButton::clicked, this, [this] { run([&] { m_logic.Command5_Click(); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { run([&] { m_logic.Command6_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { run([&] { m_logic.Command4_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { run([&] { m_logic.Command2_Click(); }); });
    // Called without run, because showFace must not follow once the window has been unloaded.
    connect(Command7, &QPushButton::clicked, this, [] { Unload<Frmlist>(); });
    connect(Timer1, &QTimer::timeout, this, [this] { run([&] { m_logic.Timer1_Timer(); }); });

    // This signal also fires when showFace rebuilds the list or moves the current row, hence the
    // test. Without it, showing the face would call List1_Click with passing rows such as -1 while
    // the list is cleared.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing)
            run([&] { m_logic.List1_Click(row); });
    });
    connect(moveUp, &QToolButton::clicked, this, [this] { run([&] { m_logic.UpDown1_UpClick(); }); });
    connect(moveDown, &QToolButton::clicked, this, [this] { run([&] { m_logic.UpDown1_DownClick(); }); });
    // The rows are copied as plain numbers before the handler runs. Qt promises no order for
    // selectedRows, so the logic may receive 4, 1, 2 and must not be assumed to get them
    // ascending.
    connect(Command3, &QPushButton::clicked, this, [this] {
        QList<int> selected;
        for (const QModelIndex& index : List1->selectionModel()->selectedRows())
            selected.append(index.row());
        run([&] { m_logic.Command3_Click(selected); });
    });
    connect(Command10, &QPushButton::clicked, this, [this] { run([&] { m_logic.Command10_Click(); }); });
    connect(Command8, &QPushButton::clicked, this, [this] { run([&] { m_logic.Command8_Click(); }); });

    // The file box handlers bypass run, since changing the folder touches nothing that the face
    // holds.
    connect(Drive1, &QComboBox::activated, this, &Frmlist::Drive1_Change);
    // The name is taken as a copy before the call: Dir1_Open may clear the list, which deletes the
    // item that was activated.
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Dir1_Open(item->text()); });
    connect(File1, &QListWidget::currentRowChanged, this, [this] {
        if (!m_showing)
            run([&] { m_logic.File1_Click(); });
    });
    // Folder and file name go to the logic separately, read at the moment of the click. The name
    // is empty when no file is chosen, and the logic is called all the same.
    connect(Command1, &QPushButton::clicked, this,
            [this] { run([&] { m_logic.Command1_Click(m_dir1Path, chosenFile()); }); });
    connect(Command11, &QPushButton::clicked, this,
            [this] { run([&] { m_logic.Command11_Click(m_dir1Path, chosenFile()); }); });

    // The clicked signal is not sent by setChecked, so showFace can set both check boxes without
    // calling these handlers.
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { run([&] { m_logic.Check1_Click(on); }); });
    connect(Check2, &QCheckBox::clicked, this, [this](bool on) { run([&] { m_logic.Check2_Click(on); }); });
    // Connects one text box to one handler. textChanged fires for typing and for setText alike, so
    // m_showing has to tell them apart. If "7" is typed in TxtH, TxtH_Change receives "7" and
    // showFace follows; should the face then hold another text, the box is overwritten without a
    // second call. The inner lambda copies the handler, so the connection outlasts this local
    // helper.
    const auto onText = [this](QLineEdit* box, void (FrmlistLogic::*handler)(const QString&)) {
        connect(box, &QLineEdit::textChanged, this, [this, handler](const QString& text) {
            // std::invoke: GCC's sanitizer build misreads a direct .* call as uninitialised.
            if (!m_showing)
                run([&] { std::invoke(handler, m_logic, text); });
        });
    };
    onText(TxtH, &FrmlistLogic::TxtH_Change);
    onText(TxtS, &FrmlistLogic::TxtS_Change);
    onText(TxtYL, &FrmlistLogic::TxtYL_Change);
    onText(Tcb, &FrmlistLogic::Tcb_Change);
    onText(TH, &FrmlistLogic::TH_Change);
    onText(TM, &FrmlistLogic::TM_Change);
    onText(TS, &FrmlistLogic::TS_Change);
    // Comes when Return is pressed or the box loses focus, in addition to the change handler that
    // runs for each character.
    connect(TxtYL, &QLineEdit::editingFinished, this, [this] { run([&] { m_logic.TxtYL_Finished(); }); });
    connect(Command12, &QPushButton::clicked, this, [this] { run([&] { m_logic.Command12_Click(); }); });
    for (int i = 0; i < int(Op.size()); ++i) {
        connect(Op[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { run([&] { m_logic.Op_Click(i); }); });
    }
    connect(Command9, &QPushButton::clicked, this, [this] { run([&] { m_logic.Command9_Click(); }); });

    // The drives must be filled first, because setDir1Path looks up the folder's volume among the
    // entries of Drive1.
    fillDrives();
    setDir1Path(QDir::currentPath());
}

Frmlist::~Frmlist()
{
    // The logic outlives the window.
    m_logic.setDialogParent(nullptr);
}

// The face is shown after the handler has returned, so the widgets get its final state. There is
// no test of m_showing here: a caller whose signal also fires for changes made by code must test
// it before calling.
template <class F>
void Frmlist::run(F&& handler)
{
    handler();
    showFace();
}

// The order matters: the logic is loaded before its face is shown, and the timer starts last so
// that no tick reaches the logic ahead of its loading.
void Frmlist::Form_Load()
{
    m_logic.Form_Load();
    showFace();
    Timer1->start();
}

void Frmlist::Form_Unload()
{
    // Stopped first, so that no tick calls the logic after its Form_Unload.
    Timer1->stop();
    m_logic.Form_Unload();
}

// The title bar's close button ends in the same Unload as Command7.
void Frmlist::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload<Frmlist>();
}

// Copies the whole face into the widgets, touching lists and text boxes only where they differ, so
// it can run on every timer tick without disturbing typing or selection. A nested call returns at
// once, which also keeps it from releasing m_showing before the outer call is done.
void Frmlist::showFace()
{
    if (m_showing)
        return;
    m_showing = true;
    const FrmlistFace& f = m_logic.face();

    // The shortened names are compared, as these are what the combo holds. Comparing with the full
    // names would rebuild it on each call whenever one name is too long for its room.
    const QStringList programmes =
        ShownNames(f.Combo1, Combo1->fontMetrics(), NameRoom(Combo1->fontMetrics(), kProgrammeRoom));
    if (Texts(Combo1) != programmes) {
        Combo1->clear();
        Combo1->addItems(programmes);
    }
    // Set after any rebuild, because clearing and refilling the combo loses the former index; -1
    // leaves no programme chosen.
    Combo1->setCurrentIndex(f.Combo1Index);
    // Compared by the whole name m_txtM stands for and not by the box's text, which may be just
    // the head of a long name.
    if (f.TxtM != m_txtM.name())
        TxtM->setText(m_txtM.show(f.TxtM));

    if (Texts(List1) != f.List1) {
        List1->clear();
        List1->addItems(f.List1);
    }
    // After a rebuild the current row is -1, so a face with List1Index 2 selects the third row
    // again. When the row already agrees nothing is done, which keeps a selection of several rows
    // that ClearAndSelect would cut down to one.
    if (List1->currentRow() != f.List1Index) {
        if (f.List1Index < 0)
            List1->setCurrentRow(-1, QItemSelectionModel::Clear);
        else
            List1->setCurrentRow(f.List1Index, QItemSelectionModel::ClearAndSelect);
    }

    Frame1->setEnabled(f.Frame1Enabled);
    Check1->setChecked(f.Check1);
    Check2->setChecked(f.Check2);
    SetText(TxtH, f.TxtH);
    SetText(TxtS, f.TxtS);
    // The casts give the list a single element type, which the compiler cannot work out from line
    // edits and UpDowns together.
    for (QWidget* control : {static_cast<QWidget*>(TxtH), static_cast<QWidget*>(TxtS), static_cast<QWidget*>(UpDH),
                             static_cast<QWidget*>(UpDS)})
        control->setEnabled(f.playLengthEnabled);
    UpDH->setMaximum(f.UpDHMax);
    UpDS->setMaximum(f.UpDSMax);
    SetText(TxtQH, f.TxtQH);
    SetText(TxtQS, f.TxtQS);
    SetText(TxtYL, f.TxtYL);

    SetText(Tcb, f.Tcb);
    SetText(TH, f.TH);
    SetText(TM, f.TM);
    SetText(TS, f.TS);
    for (std::size_t i = 0; i < Op.size(); ++i) {
        Op[i]->setText(ShownName(f.OpCaption[i], Op[i]->fontMetrics(), NameRoom(Op[i]->fontMetrics(), kDeviceRoom)));
        Op[i]->setChecked(f.Op == int(i));
    }

    Command8->setText(f.Command8);
    Command11->setText(f.Command11);
    L17->setText(f.L17);
    m_showing = false;
}

// ---------------------------------------------------------------- the file box

void Frmlist::fillDrives()
{
    Drive1->clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Entries are root paths exactly as QStorageInfo writes them, because setDir1Path finds
        // the volume by comparing this text.
        if (volume.isValid())
            Drive1->addItem(volume.rootPath());
    }
    Drive1->model()->sort(0);
}

void Frmlist::Drive1_Change(int index)
{
    // A volume that cannot be read leaves the folder and file lists as they are.
    const QString root = Drive1->itemText(index);
    const QDir dir(root);
    if (!dir.exists() || !dir.isReadable())
        return;
    setDir1Path(root);
}

void Frmlist::Dir1_Open(const QString& name)
{
    // cleanPath resolves ".." in the text alone: from /music/pop the name ".." gives /music/pop/..
    // and then /music. A folder that cannot be read is not opened, and the lists stay as they are.
    const QString path = QDir::cleanPath(QDir(m_dir1Path).filePath(name));
    if (QDir(path).isReadable())
        setDir1Path(path);
}

// Takes the path without checking it; Drive1_Change and Dir1_Open test it beforehand. Selecting
// the drive does not send activated, so this does not lead back into Drive1_Change. A volume
// missing from Drive1 leaves the drive selection unchanged.
void Frmlist::setDir1Path(const QString& path)
{
    m_dir1Path = path;
    const int drive = Drive1->findText(QStorageInfo(path).rootPath());
    if (drive >= 0)
        Drive1->setCurrentIndex(drive);
    fillDir1();
    fillFile1();
}

void Frmlist::fillDir1()
{
    Dir1->clear();
    QDir dir(m_dir1Path);
    // The parent entry is added by hand so that it stands first, ahead of the sorted names, and is
    // absent at a root, which has no parent.
    if (!dir.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void Frmlist::fillFile1()
{
    // Clearing the list changes its current row, which would otherwise call File1_Click. The flag
    // is simply set and then reset, so this must not be called from within showFace, whose own
    // hold would end too early.
    m_showing = true;
    File1->clear();
    QDir dir(m_dir1Path);
    dir.setNameFilters(kFilePattern);
    // A folder that can no longer be listed shows no files.
    File1->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    m_showing = false;
}

QString Frmlist::chosenFile() const
{
    const QListWidgetItem* item = File1->currentItem();
    // A current item need not be selected: a Ctrl-click deselects the file but leaves it current.
    // Both are tested, so a deselected file counts as none chosen, as does a freshly filled list
    // with no current item.
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace halvista
