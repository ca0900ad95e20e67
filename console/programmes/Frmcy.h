#pragma once

#include "programmes/FrmcyProgrammes.h"
#include "services/ShownName.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace halvista {

struct FrmcyKept;
class UpDown;

// The common-programme editor "常用节目编辑": a thin face over FrmcyProgrammes and
// FrmcyPreview, which outlive it (FrmcyKept).
class Frmcy : public QWidget
{
    Q_OBJECT
public:
    Frmcy();

    void Form_Load();
    void Form_Unload();

    // The whole length of a track in its boxes, and the play-length spinners' reach.
    void TimeToTxtZ(std::int32_t t);
    void TimeToTxtF(std::int32_t t);

    // The selected programme, -1 for none.
    int selected() const;

    QListWidget* List1 = nullptr;
    QLineEdit* TxtM = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command9 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Op1 = nullptr;
    QRadioButton* Op2 = nullptr;
    QRadioButton* Op3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Txt1 = nullptr;
    QPushButton* Command1 = nullptr;
    QCheckBox* CheckZ1 = nullptr;
    QCheckBox* CheckZ2 = nullptr;
    QLineEdit* TxtH = nullptr;
    QLineEdit* TxtS = nullptr;
    QLineEdit* TxtQH = nullptr;
    QLineEdit* TxtQS = nullptr;
    QLineEdit* TxtYL = nullptr;
    QPushButton* Command12 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Txt2 = nullptr;
    QPushButton* Command2 = nullptr;
    QCheckBox* CheckF1 = nullptr;
    QCheckBox* CheckF2 = nullptr;
    QLineEdit* TxtFFH = nullptr;
    QLineEdit* TxtFFS = nullptr;
    QLineEdit* TxtFH = nullptr;
    QLineEdit* TxtFS = nullptr;
    QLineEdit* TxtYLf = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command6 = nullptr;
    QTimer* Timer1 = nullptr;
    // The spin controls, each driving the box on its left.
    UpDown* UpDH = nullptr;
    UpDown* UpDS = nullptr;
    UpDown* UpDYL = nullptr;
    UpDown* UpDown1 = nullptr;
    UpDown* UpDown2 = nullptr;
    UpDown* UpDYLf = nullptr;

    static const QString kFileFilter;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One track's controls.
    struct TrackFace
    {
        FrmcyProgrammes::Track track;
        QLineEdit* path;
        QCheckBox* autoPlay;
        QCheckBox* whole;
        QLineEdit* minutes;
        QLineEdit* seconds;
        QLineEdit* wholeMinutes;
        QLineEdit* wholeSeconds;
        QLineEdit* volume;
        UpDown* minutesSpin;
        UpDown* secondsSpin;
        UpDown* volumeSpin;
    };

    void build();
    TrackFace& face(FrmcyProgrammes::Track track);
    void List1_Click();
    void showProgramme(int k);
    void chooseTrack(FrmcyProgrammes::Track track);
    void autoPlayClicked(FrmcyProgrammes::Track track);
    void wholeTrackClicked(FrmcyProgrammes::Track track);
    void applyWholeTrack(TrackFace& f, bool whole);
    void setLengthEnabled(TrackFace& f, bool on);
    void playLengthChanged(FrmcyProgrammes::Track track);
    void volumeChanged(FrmcyProgrammes::Track track);
    void orderClicked(PlayOrder order);
    void Command5_Click();
    void Command9_Click();
    void Command4_Click();
    void Command3_Click();
    void Command7_Click();
    void Timer1_Timer();
    std::int32_t measure(const QString& path);
    void notice(const QString& title, const QString& text, bool exclamation);
    void reportWrite(const WriteResult& result);
    // Asks before a write that drops repeated sections of the file; true to go on.
    bool agreeToDrop(const QString& renamedFrom);

    FrmcyKept& m_kept;
    FrmcyProgrammes& m_programmes;
    // TxtM shows a long name's head; this knows the whole name it stands for.
    NameBoxText m_txtM;
    TrackFace m_main{};
    TrackFace m_secondary{};
    bool FillOn = false;
};

} // namespace halvista
