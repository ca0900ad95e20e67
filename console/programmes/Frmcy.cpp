/*
 * Runs the window where common programmes are listed, edited, previewed and saved. m_programmes
 * holds the data; the controls show the selected row, and an edit goes straight into m_programmes,
 * which can answer with a refusal text for the operator. FillOn is shared by the handlers: while
 * code fills the controls, a Filling guard sets it so that the change signals store nothing. Rows
 * of List1 and indices in m_programmes run in step, so both must be added to and removed from
 * together. Programmes and preview live in the kept state and outlast the window.
 */
#include "programmes/Frmcy.h"

#include "formats/CommonProgramme.h"
#include "programmes/FrmcyKept.h"
#include "programmes/FrmcyLengthBoxes.h"
#include "services/ConsolePorts.h"
#include "services/DialogFileChooser.h"
#include "services/DialogPrompts.h"
#include "services/SharedState.h"
#include "services/ShownName.h"
#include "services/TrackMeasure.h"
#include "services/UpDown.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlayPort.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace halvista {

namespace {

using Track = FrmcyProgrammes::Track;

// The caption is also the preview button's state: Command7_Click starts when it reads kPreview and
// stops otherwise.
const QString kPreview = QStringLiteral("试听(&T)");
const QString kStop = QStringLiteral("停止(&T)");

template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* Box(const char* name)
{
    return Named(new QLineEdit, name);
}

// Sets a flag for one scope, so the controls' change handling stores nothing meanwhile.
class Filling
{
public:
    explicit Filling(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Filling() { m_flag = m_was; }

private:
    bool& m_flag;
    // The value found on entry is put back instead of false, so a nested guard does not end the
    // outer one early.
    bool m_was;
};

} // namespace

// Entries are separated by ;; and the last ASCII brackets of an entry hold its pattern, as Qt's
// file dialogs expect. The full-width brackets are part of the label.
const QString Frmcy::kFileFilter = QStringLiteral("WAV（*.wav）(*.wav);;MIDI（*.mid）(*.mid);;MPEG（*.mpeg）(*.mpeg);;"
                                                  "DAT（*.dat）(*.dat);;AVI（*.avi）(*.avi);;MP3（*.mp3）(*.mp3)");

// m_programmes refers into m_kept, so m_kept has to be initialised first, which means declared
// first in the class.
Frmcy::Frmcy() : m_kept(Kept<FrmcyKept>()), m_programmes(m_kept.programmes)
{
    setObjectName(QStringLiteral("Frmcy"));
    setWindowTitle(QStringLiteral("常用节目编辑"));
    build();
}

// Creates the controls and connects them; the programmes come later, in Form_Load.
void Frmcy::build()
{
    auto* grid = new QGridLayout(this);

    auto* programmes = new QGridLayout;
    programmes->addWidget(new QLabel(QStringLiteral("节目列表")), 0, 0);
    List1 = Named(new QListWidget, "List1");
    programmes->addWidget(List1, 1, 0, 1, 3);
    programmes->addWidget(new QLabel(QStringLiteral("节目名称")), 2, 0);
    TxtM = Box("TxtM");
    TakeWholeNames(TxtM);
    programmes->addWidget(TxtM, 2, 1, 1, 2);
    Command5 = Named(new QPushButton(QStringLiteral("新增(&J)")), "Command5");
    Command4 = Named(new QPushButton(QStringLiteral("删除(&D)")), "Command4");
    Command9 = Named(new QPushButton(QStringLiteral("修改保存(&R)")), "Command9");
    programmes->addWidget(Command5, 3, 0);
    programmes->addWidget(Command4, 3, 1);
    programmes->addWidget(Command9, 3, 2);
    grid->addLayout(programmes, 0, 0, 3, 1);

    Frame1 = Named(new QGroupBox(QStringLiteral("主辅曲顺序")), "Frame1");
    auto* order = new QHBoxLayout(Frame1);
    Op1 = Named(new QRadioButton(QStringLiteral("无辅曲")), "Op1");
    Op2 = Named(new QRadioButton(QStringLiteral("先辅曲，后主曲")), "Op2");
    Op3 = Named(new QRadioButton(QStringLiteral("先主曲，后辅曲")), "Op3");
    for (QRadioButton* option : {Op1, Op2, Op3})
        order->addWidget(option);
    grid->addWidget(Frame1, 0, 1);

    // Builds the frame of one track and stores its controls in that track's TrackFace, so the
    // handlers can serve both tracks with the same code. The frame and its two buttons have no
    // place there and come back through the reference parameters.
    auto trackFrame = [this](Track track, const char* frame, const char* title, const char* path, const char* choose,
                             const char* autoPlay, const char* whole, const char* minutes, const char* seconds,
                             const char* wholeMinutes, const char* wholeSeconds, const char* volume,
                             const char* defaultVolume, const char* minutesSpin, const char* secondsSpin,
                             const char* volumeSpin, QGroupBox*& box, QPushButton*& chooseButton,
                             QPushButton*& volumeButton) {
        box = Named(new QGroupBox(QString::fromUtf8(title)), frame);
        auto* layout = new QGridLayout(box);
        TrackFace& f = face(track);
        // Lets code that holds just a TrackFace, such as applyWholeTrack and the connections
        // below, tell which track it edits.
        f.track = track;
        f.path = Box(path);
        f.path->setReadOnly(true);
        chooseButton = Named(new QPushButton(QStringLiteral("选曲")), choose);
        f.autoPlay = Named(new QCheckBox(QStringLiteral("自动播放")), autoPlay);
        f.whole = Named(new QCheckBox(QStringLiteral("全曲播放")), whole);
        // The boxes take any text and read it as a number, as the other editors do.
        f.minutes = Box(minutes);
        f.seconds = Box(seconds);
        f.wholeMinutes = Box(wholeMinutes);
        f.wholeSeconds = Box(wholeSeconds);
        f.wholeMinutes->setReadOnly(true);
        f.wholeSeconds->setReadOnly(true);
        f.volume = Box(volume);
        volumeButton = Named(new QPushButton(QStringLiteral("默认音量")), defaultVolume);
        // Play lengths reach the whole length (TimeToTxtZ and TimeToTxtF); volumes run 0 to 100.
        f.minutesSpin = Named(new UpDown(0, 10, f.minutes, box), minutesSpin);
        f.secondsSpin = Named(new UpDown(0, 10, f.seconds, box), secondsSpin);
        f.volumeSpin = Named(new UpDown(0, 100, f.volume, box), volumeSpin);
        layout->addWidget(f.path, 0, 0, 1, 5);
        layout->addWidget(chooseButton, 0, 5);
        layout->addWidget(f.autoPlay, 1, 0);
        layout->addWidget(f.whole, 1, 1);
        layout->addWidget(new QLabel(QStringLiteral("时间")), 2, 0);
        layout->addWidget(f.minutes, 2, 1);
        layout->addWidget(f.minutesSpin, 2, 2);
        layout->addWidget(new QLabel(QStringLiteral("分")), 2, 3);
        layout->addWidget(f.seconds, 2, 4);
        layout->addWidget(f.secondsSpin, 2, 5);
        layout->addWidget(new QLabel(QStringLiteral("秒")), 2, 6);
        layout->addWidget(new QLabel(QStringLiteral("全曲长")), 3, 0);
        layout->addWidget(f.wholeMinutes, 3, 1);
        layout->addWidget(f.wholeSeconds, 3, 3);
        layout->addWidget(new QLabel(QStringLiteral("音量")), 4, 0);
        layout->addWidget(f.volume, 4, 1);
        layout->addWidget(f.volumeSpin, 4, 2);
        layout->addWidget(volumeButton, 4, 3);
    };
    trackFrame(Track::Main, "Frame2", "主曲文件及播出方式", "Txt1", "Command1", "CheckZ1", "CheckZ2", "TxtH", "TxtS",
               "TxtQH", "TxtQS", "TxtYL", "Command12", "UpDH", "UpDS", "UpDYL", Frame2, Command1, Command12);
    trackFrame(Track::Secondary, "Frame3", "辅曲文件及播出方式", "Txt2", "Command2", "CheckF1", "CheckF2", "TxtFFH",
               "TxtFFS", "TxtFH", "TxtFS", "TxtYLf", "Command8", "UpDown1", "UpDown2", "UpDYLf", Frame3, Command2,
               Command8);
    // These members are second names for the widgets in the two TrackFaces, so they can be
    // assigned only after both trackFrame calls.
    Txt1 = m_main.path;
    CheckZ1 = m_main.autoPlay;
    CheckZ2 = m_main.whole;
    TxtH = m_main.minutes;
    TxtS = m_main.seconds;
    TxtQH = m_main.wholeMinutes;
    TxtQS = m_main.wholeSeconds;
    TxtYL = m_main.volume;
    Txt2 = m_secondary.path;
    CheckF1 = m_secondary.autoPlay;
    CheckF2 = m_secondary.whole;
    TxtFFH = m_secondary.minutes;
    TxtFFS = m_secondary.seconds;
    TxtFH = m_secondary.wholeMinutes;
    TxtFS = m_secondary.wholeSeconds;
    TxtYLf = m_secondary.volume;
    UpDH = m_main.minutesSpin;
    UpDS = m_main.secondsSpin;
    UpDYL = m_main.volumeSpin;
    UpDown1 = m_secondary.minutesSpin;
    UpDown2 = m_secondary.secondsSpin;
    UpDYLf = m_secondary.volumeSpin;
    grid->addWidget(Frame2, 1, 1);
    grid->addWidget(Frame3, 2, 1);

    auto* buttons = new QHBoxLayout;
    Command7 = Named(new QPushButton(kPreview), "Command7");
    Command3 = Named(new QPushButton(QStringLiteral("保存(S)")), "Command3");
    Command6 = Named(new QPushButton(QStringLiteral("返回(&E)")), "Command6");
    for (QPushButton* button : {Command7, Command3, Command6})
        buttons->addWidget(button);
    grid->addLayout(buttons, 3, 0, 1, 2);

    Timer1 = Named(new QTimer(this), "Timer1");
    // Polls the selection ten times a second to enable or grey the play order frame.
    Timer1->setInterval(100);

    // A mouse press makes a row current before it selects it: the programme shows once it is selected.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command6, &QPushButton::clicked, this, [] { Unload<Frmcy>(); });
    connect(Command1, &QPushButton::clicked, this, [this] { chooseTrack(Track::Main); });
    connect(Command2, &QPushButton::clicked, this, [this] { chooseTrack(Track::Secondary); });
    // setText emits textChanged, so volumeChanged stores the 100 as if it had been typed; no
    // separate call is needed.
    connect(Command12, &QPushButton::clicked, this, [this] { TxtYL->setText(QStringLiteral("100")); });
    connect(Command8, &QPushButton::clicked, this, [this] { TxtYLf->setText(QStringLiteral("100")); });
    // The order buttons use clicked, which setChecked does not emit, so showProgramme can set them
    // without storing an order.
    connect(Op1, &QRadioButton::clicked, this, [this] { orderClicked(PlayOrder::MainOnly); });
    connect(Op2, &QRadioButton::clicked, this, [this] { orderClicked(PlayOrder::SecondaryFirst); });
    connect(Op3, &QRadioButton::clicked, this, [this] { orderClicked(PlayOrder::MainFirst); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    for (TrackFace* f : {&m_main, &m_secondary}) {
        const Track track = f->track;
        // The check boxes also use clicked and stay quiet when code sets them. The text boxes
        // below use textChanged, which fires for code too, and so depend on FillOn.
        connect(f->autoPlay, &QCheckBox::clicked, this, [this, track] { autoPlayClicked(track); });
        connect(f->whole, &QCheckBox::clicked, this, [this, track] { wholeTrackClicked(track); });
        connect(f->minutes, &QLineEdit::textChanged, this, [this, track] { playLengthChanged(track); });
        connect(f->seconds, &QLineEdit::textChanged, this, [this, track] { playLengthChanged(track); });
        connect(f->volume, &QLineEdit::textChanged, this, [this, track] { volumeChanged(track); });
        // A volume box left empty shows the volume the programme keeps.
        connect(f->volume, &QLineEdit::editingFinished, this, [this, f] {
            const int k = selected();
            if (k >= 0 && f->volume->text().isEmpty()) {
                // Without the guard the restored text would run through volumeChanged and be
                // stored once more.
                Filling filling(FillOn);
                f->volume->setText(m_programmes.track(k, f->track).itemVolume);
            }
        });
    }
}

Frmcy::TrackFace& Frmcy::face(Track track)
{
    return track == Track::Main ? m_main : m_secondary;
}

void Frmcy::Form_Load()
{
    // The path has to be set before load() reads the programmes.
    m_programmes.setPath(CommonProgramme::path());
    m_programmes.load();
    // Keeps the refill from emitting a selection change, which would show a programme and measure
    // its tracks on player 0.
    const QSignalBlocker blocker(List1);
    List1->clear();
    List1->addItems(ShownNames(m_programmes.names()));
    List1->setCurrentRow(-1);
    Timer1->start();
    // Run once by hand, so the order frame is right before the first timeout.
    Timer1_Timer();
}

void Frmcy::Form_Unload()
{
    // A running preview goes on: its queue and timer are not the window's.
    ConsolePlayer().showFrmPlay();
}

void Frmcy::closeEvent(QCloseEvent* event)
{
    event->accept();
    // IsLoaded comes first because Form<Frmcy>() would load a window that is not there; the
    // address check limits the unload to the registered instance.
    if (IsLoaded<Frmcy>() && &Form<Frmcy>() == this)
        Unload<Frmcy>();
}

// Returns the chosen programme's index or -1. A row can be current without being selected, so both
// are tested, and the range check has to come before item(row) is used.
int Frmcy::selected() const
{
    const int row = List1->currentRow();
    return row >= 0 && row < m_programmes.count() && List1->item(row)->isSelected() ? row : -1;
}

void Frmcy::Timer1_Timer()
{
    Frame1->setEnabled(selected() >= 0);
}

// Gives the track's length in seconds, or 0 when there is no audio port.
std::int32_t Frmcy::measure(const QString& path)
{
    // Takes player 0: a list playing on it ends cleanly.
    if (!Ports().audio)
        return 0;
    return TrackMeasure(*Ports().audio, Ports().playerZero).seconds(path);
}

void Frmcy::notice(const QString& title, const QString& text, bool exclamation)
{
    ConsolePrompts().notice(this, title, text, exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
}

// A refusal is shown without an icon and a failed write as a warning; a result of neither kind
// shows nothing.
void Frmcy::reportWrite(const WriteResult& result)
{
    if (result.kind == WriteResult::Kind::Refused)
        notice(QStringLiteral("提示"), result.message, false);
    else if (result.kind == WriteResult::Kind::Failed)
        notice(QStringLiteral("提示"), result.message, true);
}

// Shows the main track's whole length and limits its two spin controls to it, replacing the
// starting limits from build().
void Frmcy::TimeToTxtZ(std::int32_t t)
{
    const FrmcyLengthBoxes reach = FrmcyLengthBoxes::wholeLength(t);
    TxtQH->setText(reach.minutes);
    TxtQS->setText(reach.seconds);
    UpDH->setMaximum(reach.maxMinutes);
    UpDS->setMaximum(reach.maxSeconds);
}

// Does the same for the secondary track, whose spin controls are UpDown1 and UpDown2.
void Frmcy::TimeToTxtF(std::int32_t t)
{
    const FrmcyLengthBoxes reach = FrmcyLengthBoxes::wholeLength(t);
    TxtFH->setText(reach.minutes);
    TxtFS->setText(reach.seconds);
    UpDown1->setMaximum(reach.maxMinutes);
    UpDown2->setMaximum(reach.maxSeconds);
}

// Runs on a selection change of whatever origin, including the row set by Command5_Click. With
// nothing selected the controls keep what they show.
void Frmcy::List1_Click()
{
    const int k = selected();
    if (k >= 0)
        showProgramme(k);
}

// Fills the controls from programme k, which must be a valid index. Measuring the tracks takes
// player 0, so showing a programme ends a list that is playing there.
void Frmcy::showProgramme(int k)
{
    {
        Filling filling(FillOn);
        // Comes before the entry is read, so a default song put into the programme is what gets
        // measured and shown.
        m_programmes.fillDefaultSong(k, Module1().DefaultSong);
        const FrmcyProgrammes::Entry& entry = m_programmes.at(k);
        // The box text comes from m_txtM, and Command9_Click passes it back through m_txtM.edit()
        // to get the name.
        TxtM->setText(m_txtM.show(entry.name));
        TimeToTxtZ(measure(entry.programme.mainItem.trackPath));
        switch (entry.programme.playOrder) {
        case PlayOrder::SecondaryFirst:
        case PlayOrder::MainFirst:
            Frame3->setEnabled(true);
            (entry.programme.playOrder == PlayOrder::SecondaryFirst ? Op2 : Op3)->setChecked(true);
            TimeToTxtF(measure(entry.programme.secondaryItem.trackPath));
            break;
        // Without a secondary track nothing is measured for it: its whole length is blanked and
        // its frame greyed. The loop below still fills its other boxes from the stored item.
        case PlayOrder::MainOnly:
            Op1->setChecked(true);
            TxtFH->clear();
            TxtFS->clear();
            Frame3->setEnabled(false);
            break;
        }
        for (TrackFace* f : {&m_main, &m_secondary}) {
            const ProgrammeItem& item = m_programmes.track(k, f->track);
            f->path->setText(item.trackPath);
            f->volume->setText(item.itemVolume);
            f->autoPlay->setChecked(item.mode() == PlayMode::AtOnce);
            const bool whole = item.wholeTrackValue() == 1;
            f->whole->setChecked(whole);
            // The play length can be edited only when the whole track is not chosen.
            setLengthEnabled(*f, !whole);
            const FrmcyLengthBoxes length = FrmcyLengthBoxes::playLength(item.playSeconds());
            f->minutes->setText(length.minutes);
            f->seconds->setText(length.seconds);
        }
    }
    // Ends a preview started for the row shown before. The caption goes back with it, so the next
    // click starts a preview instead of stopping one.
    m_kept.preview.silence();
    Command7->setText(kPreview);
}

// Lets the operator pick a file for one track of the selected programme. Without a selection or
// after a cancel nothing changes.
void Frmcy::chooseTrack(Track track)
{
    const int k = selected();
    if (k < 0)
        return;
    const std::optional<QString> path =
        ConsoleFileChooser().openFile(this, kFileFilter, QFileInfo(m_kept.lastFile).path());
    if (!path)
        return;
    // Remembered even if the track is refused below, so the next dialog opens in the same folder.
    m_kept.lastFile = *path;
    // Measured before the track is offered, because chooseTrack() takes the length along with the
    // path.
    const std::int32_t secs = measure(*path);
    const QString refusal = m_programmes.chooseTrack(k, track, *path, secs);
    // On a refusal the boxes are left alone and go on showing the earlier track.
    if (!refusal.isEmpty()) {
        notice(QStringLiteral("选曲"), refusal, false);
        return;
    }
    // The boxes are filled under the guard, so none of these values goes back into m_programmes
    // through the handlers.
    Filling filling(FillOn);
    TrackFace& f = face(track);
    f.path->setText(*path);
    f.volume->setText(QStringLiteral("100"));
    f.autoPlay->setChecked(true);
    f.whole->setChecked(true);
    setLengthEnabled(f, false);
    if (track == Track::Main)
        TimeToTxtZ(secs);
    else
        TimeToTxtF(secs);
    // Copied after TimeToTxtZ or TimeToTxtF has set the whole length, since the new track plays in
    // full.
    f.minutes->setText(f.wholeMinutes->text());
    f.seconds->setText(f.wholeSeconds->text());
}

// Greys or frees the four play length controls together. The list type is spelled out because line
// edits and spin controls are different classes.
void Frmcy::setLengthEnabled(TrackFace& f, bool on)
{
    for (QWidget* control : std::initializer_list<QWidget*>{f.minutes, f.seconds, f.minutesSpin, f.secondsSpin})
        control->setEnabled(on);
}

void Frmcy::autoPlayClicked(Track track)
{
    const int k = selected();
    if (k < 0 || FillOn)
        return;
    m_programmes.setAutoPlay(k, track, face(track).autoPlay->isChecked());
}

void Frmcy::wholeTrackClicked(Track track)
{
    const int k = selected();
    if (k < 0 || FillOn)
        return;
    // The selection has been checked above, as applyWholeTrack uses the index without testing it.
    applyWholeTrack(face(track), face(track).whole->isChecked());
}

// Stores whether the track plays in full, together with the length that goes with it. It needs a
// selected programme.
void Frmcy::applyWholeTrack(TrackFace& f, bool whole)
{
    const int k = selected();
    setLengthEnabled(f, !whole);
    if (whole) {
        // The whole length is read back from its read-only boxes; if they hold no usable length, 0
        // seconds is stored.
        const std::int32_t secs =
            FrmcyLengthBoxes::totalSeconds(f.wholeMinutes->text(), f.wholeSeconds->text()).value_or(0);
        m_programmes.setWholeTrack(k, f.track, true, secs);
        // Setting the two boxes one after the other would otherwise run playLengthChanged with the
        // new minutes and the old seconds.
        Filling filling(FillOn);
        f.minutes->setText(f.wholeMinutes->text());
        f.seconds->setText(f.wholeSeconds->text());
        return;
    }
    // With the tick cleared, the typed length counts; if the boxes give none, the programme keeps
    // the length it has.
    const std::int32_t secs = FrmcyLengthBoxes::totalSeconds(f.minutes->text(), f.seconds->text())
                                  .value_or(m_programmes.track(k, f.track).playSeconds());
    m_programmes.setWholeTrack(k, f.track, false, secs);
}

// Runs at each change of the minutes or seconds text, so a refusal comes while the operator is
// still typing.
void Frmcy::playLengthChanged(Track track)
{
    const int k = selected();
    if (k < 0 || FillOn)
        return;
    TrackFace& f = face(track);
    const QString refusal = m_programmes.setPlayLength(k, track, f.minutes->text(), f.seconds->text());
    if (refusal.isEmpty())
        return;
    {
        // The boxes go back to the length the programme keeps.
        Filling filling(FillOn);
        const FrmcyLengthBoxes length = FrmcyLengthBoxes::playLength(m_programmes.track(k, track).playSeconds());
        f.minutes->setText(length.minutes);
        f.seconds->setText(length.seconds);
    }
    // Shown after the guard's scope has closed, so FillOn is not still set while the message is
    // up.
    notice(QStringLiteral("时间"), refusal, false);
}

// Stores the typed volume as text. A refused one is replaced in the box by the volume the
// programme keeps.
void Frmcy::volumeChanged(Track track)
{
    const int k = selected();
    const QString text = face(track).volume->text();
    // An emptied box is being typed into: the programme keeps its volume until a number stands there.
    if (k < 0 || FillOn || text.isEmpty())
        return;
    const QString refusal = m_programmes.setVolume(k, track, text);
    if (refusal.isEmpty())
        return;
    {
        Filling filling(FillOn);
        face(track).volume->setText(m_programmes.track(k, track).itemVolume);
    }
    notice(QStringLiteral("音量"), refusal, false);
}

// The secondary frame follows the button even when no programme is selected; the order is stored
// only when one is.
void Frmcy::orderClicked(PlayOrder order)
{
    const int k = selected();
    Frame3->setEnabled(order != PlayOrder::MainOnly);
    if (k >= 0)
        m_programmes.setPlayOrder(k, order);
}

void Frmcy::Command5_Click()
{
    // Checked before the name is asked for, so the operator does not type one in vain.
    if (m_programmes.count() >= FrmcyProgrammes::kMaxProgrammes) {
        notice(QStringLiteral("增加"), QStringLiteral("容量不够，不能加了!"), true);
        return;
    }
    const PromptsPort::TextAnswer answer = ConsolePrompts().inputText(this, QStringLiteral("增加节目名称"), QString());
    // A cancelled prompt becomes an empty name, and add() decides what happens with it.
    const QString name = answer.inptOk == 1 ? answer.inptText : QString();
    if (const auto refusal = m_programmes.add(name, Module1().DefaultSong, QCoreApplication::applicationName())) {
        notice(refusal->title, refusal->text, refusal->exclamation);
        return;
    }
    List1->addItem(ShownName(name));
    TxtM->setText(m_txtM.show(name));
    // The new programme is the last one: with five after the add, it is row 4. Making the row
    // current also selects it, so List1_Click shows the programme.
    List1->setCurrentRow(m_programmes.count() - 1);
}

void Frmcy::Command9_Click()
{
    const int k = selected();
    if (k < 0)
        return;
    // A name the rename refuses is refused before anything is asked.
    const QString name = m_txtM.edit(TxtM->text());
    // A name that would be refused skips the question and still goes on to rename(), whose result
    // carries the refusal to report. For a good name, declining the question leaves the programme
    // unchanged.
    if (m_programmes.renameRefusal(k, name).isEmpty() && !agreeToDrop(m_programmes.at(k).name))
        return;
    const WriteResult result = m_programmes.rename(k, name);
    if (!result) {
        reportWrite(result);
        return;
    }
    // The row text is taken from the programme after the rename and not from the box.
    List1->item(k)->setText(ShownName(m_programmes.at(k).name));
    notice(QStringLiteral("提示"), QStringLiteral("数据已保存"), true);
}

void Frmcy::Command4_Click()
{
    const int k = selected();
    if (k < 0)
        return;
    // The programme goes first and the row after it; if the removal does not succeed, the row
    // stays and both still match.
    const WriteResult result = m_programmes.remove(k);
    if (!result) {
        reportWrite(result);
        return;
    }
    // Nothing is selected afterwards; the controls keep what they show.
    const QSignalBlocker blocker(List1);
    // takeItem() gives the item up to the caller, so it is deleted here.
    delete List1->takeItem(k);
    // Taking a row can make a neighbour current, so both the current row and the selection are
    // cleared.
    List1->setCurrentRow(-1);
    List1->clearSelection();
    // The signals are blocked, so the order frame is greyed here without waiting for the next
    // timeout.
    Timer1_Timer();
}

void Frmcy::Command3_Click()
{
    // The empty name tells dropQuestion() that no rename is involved. With an empty list the
    // question is skipped.
    if (m_programmes.count() > 0 && !agreeToDrop({}))
        return;
    // No result at all ends quietly, without a message; a result that is not a success goes to
    // reportWrite.
    const std::optional<WriteResult> result = m_programmes.save();
    if (!result)
        return;
    if (!*result) {
        reportWrite(*result);
        return;
    }
    notice(QStringLiteral("提示"), QStringLiteral("数据已保存"), true);
}

// True when the operator agrees or when there is nothing to ask. The name is the one a rename
// would replace, and empty for a plain save.
bool Frmcy::agreeToDrop(const QString& renamedFrom)
{
    const QString question = m_programmes.dropQuestion(renamedFrom);
    return question.isEmpty() || ConsolePrompts().confirm(this, question);
}

void Frmcy::Command7_Click()
{
    if (Command7->text() == kPreview) {
        Command7->setText(kStop);
        const int k = selected();
        // Without a selected row the preview is started with a null programme, and the caption has
        // changed by then.
        m_kept.preview.start(k >= 0 ? &m_programmes.at(k).programme : nullptr);
        return;
    }
    Command7->setText(kPreview);
    m_kept.preview.stop();
}

} // namespace halvista
