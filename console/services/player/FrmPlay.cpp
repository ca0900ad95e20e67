/*
 * Builds the player window in code and ties its controls to the playback logic. Operator input
 * goes to FrmPlayLogic, which answers through two callbacks: one starts or stops Timer1, the other
 * has syncFace copy the logic's face model onto the widgets. Both constructors run build, which
 * creates the controls and connects them last. Form_Load then cuts the outline, paints the
 * sliders, loads the logic and places the window; Form_Unload stops the timers before it unloads
 * the logic. The m_syncing flag marks values written by syncFace, so that they are not taken for
 * the operator's moves.
 */
#include "services/player/FrmPlay.h"

#include "formats/AppPaths.h"
#include "formats/CardIndexFile.h"
#include "services/ConsolePorts.h"
#include "services/DialogFileChooser.h"
#include "services/FrameSender.h"
#include "services/PicScroll.h"
#include "services/SharedState.h"
#include "services/WindowDrag.h"
#include "services/WindowRegistry.h"
#include "services/mdlTransp.h"
#include "services/player/FrmPlayAmbrelAudio.h"
#include "services/player/FrmPlayControllerLink.h"
#include "services/player/FrmPlayModalStacking.h"
#include "services/player/FrmPlaySkin.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

namespace halvista {

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 212;
constexpr int kTwips = 15;
// Baseline of the level bars. At 15 twips to a pixel it lies 105 pixels down, and the bars grow
// upwards from it.
constexpr int kLevelBaseTwips = 1575;
const QString kNames[FrmPlay::kSources] = {
    QStringLiteral("主音源"), QStringLiteral("音源1"), QStringLiteral("音源2"),
    QStringLiteral("音源3"),  QStringLiteral("音源4"), QStringLiteral("音源5"),
};

// The remembered dialog name, kept across unloads: a cancelled dialog opens whatever any source
// chose last.
struct FrmPlayKept
{
    QString lastChosenFile;
};

QString& LastChosenFile()
{
    return Kept<FrmPlayKept>().lastChosenFile;
}

QString Indexed(const char* name, int index)
{
    return QString::fromLatin1(name) + u'_' + QString::number(index);
}

QString QtFilter(const QString& pairs)
{
    // "description|pattern|description|pattern" as the file dialog takes it.
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    // Takes whole pairs only, so an odd last part is dropped. "WAV（*.wav）|*.wav" becomes
    // "WAV（*.wav） (*.wav)", where the last bracket is the one Qt reads the pattern from.
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2)
        filters << parts[k] + QStringLiteral(" (") + parts[k + 1] + u')';
    return filters.join(QStringLiteral(";;"));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect at, int pointSize = 9)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    QFont font = label->font();
    // The default 9 becomes 12 pixels. A size in pixels rather than points keeps the text in step
    // with the fixed pixel geometry whatever the screen's DPI.
    font.setPixelSize(pointSize + 3);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #e8eef4; background: transparent;"));
    return label;
}

} // namespace

const QString FrmPlay::kFileFilter =
    QStringLiteral("MP3（*.mp3）|*.mp3|WAV（*.wav）|*.wav|WMA（*.wma）|*.wma|APE（*.ape）|*.ape");

// Owns the audio and link that the production window runs on. Members are destroyed in reverse
// order of declaration, so m_logic, declared after m_production, goes before the two objects it
// was built on; keep that order in the class.
struct FrmPlay::ProductionSeams
{
    FrmPlayAmbrelAudio audio;
    FrmPlayControllerLink link{FrameSender::instance()};
};

FrmPlay::FrmPlay() : m_production(std::make_unique<ProductionSeams>())
{
    SharedState& shared = Module1();
    m_audio = &m_production->audio;
    m_appDir = AppDir();
    // The logic receives the addresses of these shared fields, not their values, so the shared
    // state has to outlive this window.
    m_logic = std::make_unique<FrmPlayLogic>(m_production->audio, m_production->link, Ports().playerZero,
                                             FrmPlayShared{&shared.PlayFrom, &shared.SchedIndex, &shared.QueueIndex,
                                                           &shared.InsertOn, &shared.InsertStart, &shared.PlayLimit});
    build();
}

// Here m_production stays null and the caller owns what it passes in. The audio object must
// outlive the window, because m_audio is a plain pointer that levelTick reads through.
FrmPlay::FrmPlay(FrmPlayAudio& audio, FrmPlayLink& link, PlayerZero& lists, FrmPlayShared shared, QString appDir)
    : m_logic(std::make_unique<FrmPlayLogic>(audio, link, lists, shared))
{
    m_audio = &audio;
    m_appDir = std::move(appDir);
    build();
}

FrmPlay::~FrmPlay()
{
    // The logic outlives no widget: stop it calling back into a half-destroyed face.
    m_logic->onTimer1Switched = nullptr;
    m_logic->onFaceChanged = nullptr;
}

void FrmPlay::build()
{
    setObjectName(QStringLiteral("FrmPlay"));
    setWindowTitle(QStringLiteral("播放器"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kWidth, kHeight);
    // Drawn once for the fixed size. paintEvent only copies it to the window, and the outline cut
    // in Form_Load comes from a grab that includes it.
    m_face = FrmPlaySkin::face(size());
    // A modal dialog must never lie under this window: its buttons would take no click.
    new FrmPlayModalStacking(*this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(FrmPlayLogic::kTimer1IntervalMs);
    // An item is cut at its limit to the millisecond: a coarse timer may fire 5 % late.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(130);

    // Title area, hide and minimise.
    Picture3 = MakeLabel(this, "Picture3", QStringLiteral("  播放器"), QRect(14, 5, kWidth - 84, 20));
    // A QLabel has no clicked signal, so presses on the title and on the three labels that hide or
    // minimise are caught in eventFilter, which tells them apart by pointer.
    Picture3->installEventFilter(this);
    Image2 = MakeLabel(this, "Image2", QString(), QRect(kWidth - 68, 6, 18, 18));
    Image2->setPixmap(FrmPlaySkin::button(FrmPlaySkin::Glyph::Hide, false, 18));
    Image2->setToolTip(QStringLiteral("隐藏"));
    Image2->installEventFilter(this);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("—"), QRect(kWidth - 48, 5, 16, 20));
    Label2->setToolTip(QStringLiteral("最小化"));
    Label2->installEventFilter(this);
    Label1 = MakeLabel(this, "Label1", QStringLiteral("×"), QRect(kWidth - 30, 5, 16, 20));
    Label1->setToolTip(QStringLiteral("隐藏"));
    Label1->installEventFilter(this);

    const QString frameStyle =
        QStringLiteral("QGroupBox { color: #c8d4e0; border: 1px solid #55657a; border-radius: 4px; margin-top: 7px; "
                       "background: transparent; font-size: 11px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"
                       "QGroupBox:disabled { color: #6a7684; }");
    const QString editStyle = QStringLiteral(
        "QLineEdit { background: #1c2530; color: #e8eef4; border: 1px solid #3c4a5a; font-size: 10px; }");

    for (int i = 0; i < kSources; ++i) {
        const bool main = i == 0;
        auto* frame = new QGroupBox(kNames[i], this);
        frame->setObjectName(Indexed("Frame2", i));
        frame->setStyleSheet(frameStyle);
        // Source 0 takes the wide frame. Sources 1 to 5 stand in a row below it, 71 pixels apart:
        // source 5 starts at 12 + 4 * 71 = 296 and ends at 365, inside the 380 of the window.
        frame->setGeometry(main ? QRect(12, 27, kWidth - 24, 90) : QRect(12 + (i - 1) * 71, 119, 69, 88));
        Frame2[i] = frame;

        const int side = main ? 24 : 14;
        auto makeButton = [&](const char* name, FrmPlaySkin::Glyph glyph, QPoint at, const char* tip) {
            auto* button = new QToolButton(frame);
            button->setObjectName(Indexed(name, i));
            button->setAutoRaise(true);
            button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
            button->setIconSize(QSize(side, side));
            button->setGeometry(QRect(at, QSize(side, side)));
            button->setIcon(FrmPlaySkin::button(glyph, false, side));
            // Tooltips go to the small sources only; the main source's buttons get none, and a
            // null tip leaves the stop buttons without one too.
            if (!main && tip)
                button->setToolTip(QString::fromUtf8(tip));
            return button;
        };
        const int y = main ? 58 : 71;
        const int step = main ? 28 : 16;
        // Buttons start at x0 and follow every step pixels: 8, 36, 64 and 92 for the main source,
        // 3, 19, 35 and 51 for the others. The last small one ends at 65, within its 69 pixel
        // frame, so a larger side or step needs a wider frame.
        const int x0 = main ? 8 : 3;
        ImageBrowse[i] = makeButton("ImageBrowse", FrmPlaySkin::Glyph::Browse, {x0, y}, "打开");
        ImagePlay[i] = makeButton("ImagePlay", FrmPlaySkin::Glyph::Play, {x0 + step, y}, "播放");
        ImagePause[i] = makeButton("ImagePause", FrmPlaySkin::Glyph::Pause, {x0 + 2 * step, y}, "暂停");
        ImageStop[i] = makeButton("ImageStop", FrmPlaySkin::Glyph::Stop, {x0 + 3 * step, y}, nullptr);

        auto* volume = new QSlider(Qt::Horizontal, frame);
        volume->setObjectName(Indexed("Slider1", i));
        Slider1[i] = volume;
        if (main) {
            volume->setRange(0, 100);
            volume->hide(); // the main source's volume is so2
            // Skipping the rest leaves TxtFileName[0], TxtZTime[0] and SldDW[0] null. Code that
            // walks these arrays therefore has to start at 1 or test the index, as syncFace and
            // eventFilter do.
            continue;
        }
        volume->setRange(-5000, 0);
        volume->setValue(0);
        volume->setGeometry(3, 57, 63, 12);

        auto* name = new QLineEdit(frame);
        name->setObjectName(Indexed("TxtFileName", i));
        name->setReadOnly(true);
        name->setStyleSheet(editStyle);
        name->setGeometry(3, 12, 63, 15);
        TxtFileName[i] = name;
        auto* total = new QLineEdit(frame);
        total->setObjectName(Indexed("TxtZTime", i));
        total->setReadOnly(true);
        total->setStyleSheet(editStyle);
        total->setGeometry(3, 28, 63, 15);
        TxtZTime[i] = total;
        auto* position = new QSlider(Qt::Horizontal, frame);
        position->setObjectName(Indexed("SldDW", i));
        position->setRange(0, 10);
        position->setGeometry(3, 44, 63, 12);
        position->installEventFilter(this);
        SldDW[i] = position;
    }

    QGroupBox* mainFrame = Frame2[0];
    Lalname = MakeLabel(mainFrame, "Lalname", QStringLiteral("我的播放器"), QRect(8, 14, kWidth - 40, 18), 10);
    LabGo = MakeLabel(mainFrame, "LabGo", QStringLiteral("00:00"), QRect(8, 34, 46, 16));
    LabZ = MakeLabel(mainFrame, "LabZ", QStringLiteral("00:00"), QRect(kWidth - 82, 34, 50, 16));
    LabZ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    so1 = new PicScroll(mainFrame);
    so1->setObjectName(QStringLiteral("so1"));
    so1->setGeometry(56, 35, kWidth - 142, 14);
    so2 = new PicScroll(mainFrame);
    so2->setObjectName(QStringLiteral("so2"));
    so2->setGeometry(128, 64, 120, 12);
    Label9 = MakeLabel(mainFrame, "Label9", QString(), QRect(256, 63, 56, 14), 7);
    Label7 = MakeLabel(mainFrame, "Label7", QString(), QRect(316, 63, 20, 14), 7);
    for (QLabel* diag : {Label9, Label7})
        diag->setStyleSheet(QStringLiteral("color: #7f8ea0; background: transparent;"));

    // Hidden holders of the pictures the buttons switch between, and of the slider skins.
    const std::array<std::pair<const char*, FrmPlaySkin::Glyph>, 3> holders{{{"ImagePlay", FrmPlaySkin::Glyph::Play},
                                                                             {"ImagePause", FrmPlaySkin::Glyph::Pause},
                                                                             {"ImageStop", FrmPlaySkin::Glyph::Stop}}};
    // Runs parallel to holders, so both lists must keep the same order. Slot 0 of each pair is
    // drawn with the flag true and its label is named N; slot 1 is drawn with the flag false and
    // named Y. applyButtons picks between the two slots.
    std::array<std::array<QPixmap, 2>*, 3> pictures{&m_playPicture, &m_pausePicture, &m_stopPicture};
    for (std::size_t k = 0; k < holders.size(); ++k) {
        for (int y = 0; y < 2; ++y) {
            const QPixmap pm = FrmPlaySkin::button(holders[k].second, y == 0, 24);
            (*pictures[k])[static_cast<std::size_t>(y)] = pm;
            auto* holder = new QLabel(this);
            holder->setObjectName(QString::fromLatin1(holders[k].first) + (y == 0 ? u'N' : u'Y'));
            holder->setPixmap(pm);
            holder->hide();
        }
    }
    for (int k = 0; k < 3; ++k) {
        // Part 0 has a small fixed size, while parts 1 and 2 cover the whole slider. so1 and so2
        // must have their geometry by now, because Form_Load later takes the size of part 1 to
        // restore them.
        const QSize sz1 = k == 0 ? QSize(8, 14) : so1->size();
        const QSize sz2 = k == 0 ? QSize(8, 12) : so2->size();
        m_pictureloader[k] = new QLabel(this);
        m_pictureloader[k]->setObjectName(Indexed("Pictureloader", k));
        m_pictureloader[k]->setPixmap(FrmPlaySkin::sliderPart(k, sz1.width(), sz1.height(), QColor(0x3c, 0xa0, 0xe6)));
        m_pictureloader[k]->hide();
        m_pictureloader2[k] = new QLabel(this);
        m_pictureloader2[k]->setObjectName(Indexed("Pictureloader2", k));
        m_pictureloader2[k]->setPixmap(FrmPlaySkin::sliderPart(k, sz2.width(), sz2.height(), QColor(0x5c, 0xc8, 0x6e)));
        m_pictureloader2[k]->hide();
    }

    // The level display is present but nothing switches its timer on.
    m_levelBox = new QWidget(this);
    m_levelBox->setObjectName(QStringLiteral("PPPsp"));
    m_levelBox->setGeometry(0, 0, 60, kLevelBaseTwips / kTwips + 4);
    m_levelBox->hide();
    auto makeShape = [&](const QString& name) {
        auto* shape = new QFrame(m_levelBox);
        shape->setObjectName(name);
        shape->setStyleSheet(QStringLiteral("background: #5cc86e;"));
        return shape;
    };
    m_shape1 = makeShape(QStringLiteral("Shape1"));
    m_shape2 = makeShape(QStringLiteral("Shape2"));
    for (int k = 0; k < 9; ++k)
        m_bars[static_cast<std::size_t>(k)] = makeShape(Indexed("sp", k));
    resetLevel(true);

    // Comes last because the connections need every control to exist. It also means that ranges
    // and values set during construction reach no handler.
    connectFace();
}

void FrmPlay::connectFace()
{
    m_logic->onTimer1Switched = [this](bool on) {
        // An "on" for a timer that already runs at the due interval is ignored: QTimer::start
        // would begin the count again and put off the pending tick. If Timer1DueMs has changed,
        // the timer is restarted with the new interval.
        if (!on) {
            Timer1->stop();
        } else if (!Timer1->isActive() || Timer1->interval() != m_logic->Timer1DueMs()) {
            Timer1->setInterval(m_logic->Timer1DueMs());
            Timer1->start();
        }
    };
    m_logic->onFaceChanged = [this] { syncFace(); };
    connect(Timer1, &QTimer::timeout, this, [this] { m_logic->Timer1Tick(); });
    connect(Timer2, &QTimer::timeout, this, &FrmPlay::levelTick);

    // Only the operator's moves reach the library: values set from code raise nothing.
    connect(so1, &PictureSlider::Change, this, [this] { m_logic->So1Moved(so1->Value()); });
    connect(so2, &PictureSlider::Change, this, [this] { m_logic->So2Moved(so2->Value()); });

    for (int i = 0; i < kSources; ++i) {
        connect(ImageBrowse[i], &QToolButton::clicked, this, [this, i] { browse(i); });
        connect(ImagePlay[i], &QToolButton::clicked, this, [this, i] { m_logic->ImagePlayClick(i); });
        connect(ImagePause[i], &QToolButton::clicked, this, [this, i] {
            m_logic->ImagePauseClick(i);
            Timer2->stop();
            // Drops only the two bars fed by GetVU; the other nine stay at their last height,
            // whereas ToStop resets all of them.
            resetLevel(false);
        });
        // Goes through the window's own ToStop, not straight to the logic, so that the level
        // display is reset as well.
        connect(ImageStop[i], &QToolButton::clicked, this, [this, i] { ToStop(i); });
        if (i > 0) {
            connect(Slider1[i], &QSlider::valueChanged, this, [this, i](int value) {
                // QSlider emits valueChanged for changes made from code too. Without this test,
                // each volume that syncFace writes would return to the logic as if the operator
                // had moved the slider.
                if (!m_syncing)
                    m_logic->Slider1Moved(i, value);
            });
        }
    }
}

void FrmPlay::Form_Load()
{
    // The grab includes the child controls, so a control that draws in exactly the key colour
    // would also leave a hole in the window.
    mdlTransp::ShapeByColor(*this, QColor::fromRgb(FrmPlaySkin::kKeyColour));
    for (int k = 0; k < 3; ++k) {
        const QPixmap p1 = m_pictureloader[k]->pixmap();
        const QPixmap p2 = m_pictureloader2[k]->pixmap();
        using Paint =
            void (PictureSlider::*)(const QPixmap&, double, double, std::optional<double>, std::optional<double>,
                                    double, double, std::optional<double>, std::optional<double>, int);
        // Slider part k goes through the paint method at index k. A call through a member pointer
        // can't use default arguments, so the calls below spell out all ten, with nullopt for the
        // optional ones left open.
        const Paint paint[3] = {&PictureSlider::PaintPicture1, &PictureSlider::PaintPicture2,
                                &PictureSlider::PaintPicture3};
        // Through std::invoke: GCC's sanitizer build misreads a direct ->* call as uninitialised.
        std::invoke(paint[k], so1, p1, 0, 0, std::nullopt, std::nullopt, 0, 0, p1.width(), p1.height(), 0);
        std::invoke(paint[k], so2, p2, 0, 0, std::nullopt, std::nullopt, 0, 0, p2.width(), p2.height(), 0);
    }
    // The face was laid out for the skins' sizes: painting the track resizes the control.
    so1->setGeometry(QRect(so1->pos(), m_pictureloader[1]->pixmap().size()));
    so2->setGeometry(QRect(so2->pos(), m_pictureloader2[1]->pixmap().size()));

    // The logic falls back to device 0 when the file gives no usable index.
    const std::optional<std::int32_t> stored = ReadCardIndex(CardIndexPath(m_appDir));
    m_logic->Load(m_appDir, stored ? std::optional<int>(*stored) : std::nullopt);

    // Puts the window at the right edge with its top 72 % of the way down the primary screen. On a
    // screen of 1920 by 1080 at the origin that is x = 1920 - 380 = 1540 and y = 777, cut from
    // 777.6. With no screen the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() - width(), area.y() + static_cast<int>(area.height() / 5.0 * 3.6));
    }
    // Brings the widgets level with the model after the load, whether or not the logic reported a
    // change on the way.
    syncFace();
}

void FrmPlay::Form_Unload()
{
    // Timers stop first. The registry's Unload destroys the window only later, through
    // deleteLater, and a tick in between could reach logic that is already unloaded.
    Timer1->stop();
    Timer2->stop();
    m_logic->Unload();
}

void FrmPlay::ToStop(int nNum)
{
    m_logic->ToStop(nNum);
    Timer2->stop();
    resetLevel(true);
}

bool FrmPlay::Timer1Enabled() const
{
    return Timer1->isActive();
}

void FrmPlay::syncFace()
{
    const FrmPlayFace& face = m_logic->Face();
    // Stays set for the whole copy, since Slider1 emits valueChanged from inside setValue, before
    // this function returns.
    m_syncing = true;
    Lalname->setText(face.Lalname);
    LabZ->setText(face.LabZ);
    LabGo->setText(face.LabGo);
    Label9->setText(face.Label9);
    Label7->setText(face.Label7);
    // The slider refuses a maximum below its value and a value above its maximum: set them
    // in the order that the new pair allows.
    auto apply = [](PicScroll* slider, const FrmPlaySlider& model) {
        if (slider->Max() == model.Max() && slider->Value() == model.Value())
            return;
        // From maximum 100 and value 80 to 50 and 30, the new maximum is below the old value, so
        // the value drops to 30 first. From 50 and 30 to 200 and 120, the maximum has to grow
        // first or 120 would be refused.
        if (model.Max() >= slider->Value()) {
            slider->setMax(model.Max());
            slider->setValue(model.Value());
        } else {
            slider->setValue(model.Value());
            slider->setMax(model.Max());
        }
    };
    apply(so1, face.so1);
    apply(so2, face.so2);
    for (int i = 0; i < kSources; ++i) {
        Frame2[i]->setEnabled(face.frameEnabled[i]);
        // m_shownButtons holds the state last applied here, so an unchanged state skips the
        // rescaling of three pictures.
        if (face.buttons[i] != m_shownButtons[i])
            applyButtons(i, face.buttons[i]);
        if (i > 0) {
            TxtFileName[i]->setText(face.TxtFileName[i]);
            TxtZTime[i]->setText(face.TxtZTime[i]);
            SldDW[i]->setMaximum(face.SldDWMax[i]);
            Slider1[i]->setValue(face.Slider1[i]);
        }
    }
    m_syncing = false;
}

void FrmPlay::applyButtons(int index, FrmPlayFace::Button state)
{
    using Button = FrmPlayFace::Button;
    const int side = index == 0 ? 24 : 14;
    // The button whose own state is current gets slot 0 and the other two get slot 1. With Pause,
    // for example, ImagePause shows slot 0 while play and stop show slot 1. The pictures are
    // stored at 24 pixels and shrunk to 14 for sources 1 to 5.
    auto pick = [&](const std::array<QPixmap, 2>& pictures, Button own) {
        return QIcon(pictures[state == own ? 0 : 1].scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    ImagePlay[index]->setIcon(pick(m_playPicture, Button::Play));
    ImagePause[index]->setIcon(pick(m_pausePicture, Button::Pause));
    ImageStop[index]->setIcon(pick(m_stopPicture, Button::Stop));
    m_shownButtons[index] = state;
}

void FrmPlay::browse(int index)
{
    const std::optional<QString> chosen = ConsoleFileChooser().openFile(this, QtFilter(kFileFilter), LastChosenFile());
    if (chosen)
        LastChosenFile() = *chosen;
    // Also reached after a cancel; until a first file has been chosen, the name passed on is then
    // empty.
    m_logic->ImageBrowse(index, LastChosenFile());
}

void FrmPlay::levelTick()
{
    auto setBar = [](QFrame* bar, int heightTwips) {
        // Height and top are both converted from twips so that the foot stays on the baseline: 300
        // twips give a height of 20 and a top of (1575 - 300) / 15 = 85, ending at 105.
        const int h = heightTwips / kTwips;
        bar->setGeometry(bar->x(), (kLevelBaseTwips - heightTwips) / kTwips, bar->width(), h);
    };
    setBar(m_shape1, m_audio->GetVU(0, 0));
    setBar(m_shape2, m_audio->GetVU(0, 1));
    // These nine bars don't follow the sound: each gets a random height from 0 to 300 twips, at
    // most 20 pixels.
    for (QFrame* bar : m_bars)
        setBar(bar, static_cast<int>(QRandomGenerator::global()->bounded(301)));
}

// Returns the bars to short marks at the baseline. Both heights come to 2 pixels, as 35 / 15 is
// cut to 2 just like 30 / 15. levelTick keeps each bar's x and width, so build has to call this
// with true once to give all of them a place.
void FrmPlay::resetLevel(bool bars)
{
    m_shape1->setGeometry(4, kLevelBaseTwips / kTwips, 8, 30 / kTwips);
    m_shape2->setGeometry(14, kLevelBaseTwips / kTwips, 8, 30 / kTwips);
    if (!bars)
        return;
    for (std::size_t k = 0; k < m_bars.size(); ++k)
        m_bars[k]->setGeometry(26 + static_cast<int>(k) * 4, kLevelBaseTwips / kTwips, 3, 35 / kTwips);
}

void FrmPlay::showRestored(bool activate)
{
    // show() alone leaves a minimised window minimised.
    showNormal();
    if (!activate)
        return;
    // Both calls are needed: raise changes only the stacking order, and activateWindow asks for
    // the keyboard focus.
    raise();
    activateWindow();
}

void FrmPlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
}

void FrmPlay::mousePressEvent(QMouseEvent* event)
{
    // A child that ignores a press, as a plain QLabel does, passes it up to its parent, so the
    // window can also be dragged by the time and name labels, not just by the bare face.
    if (event->button() == Qt::LeftButton)
        StartWindowDrag(*this);
    QWidget::mousePressEvent(event);
}

bool FrmPlay::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the press at the label. Otherwise it would travel up to mousePressEvent,
    // and a left press meant to hide or minimise would start a drag as well. The position sliders
    // leave their loop with break and go on to the base class, so they still receive the press and
    // can be moved.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (watched == Picture3 && press->button() == Qt::LeftButton) {
            StartWindowDrag(*this);
            return true;
        }
        // Unlike the title, which wants the left button, these labels react to whichever mouse
        // button is pressed.
        if (watched == Label1 || watched == Image2) {
            hide(); // stays loaded; playback and Timer1 go on
            return true;
        }
        if (watched == Label2) {
            showMinimized();
            return true;
        }
        for (int i = 1; i < kSources; ++i) {
            if (watched == SldDW[i]) {
                ImagePlay[i]->setIcon(QIcon(m_playPicture[1].scaled(14, 14)));
                break;
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 1; i < kSources; ++i) {
            if (watched == SldDW[i]) {
                Slider1[0]->setFocus();
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace halvista
