#pragma once

#include "programmes/FrmDmLogic.h"
#include "services/FileChooserPort.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvista {

// The default-song dialog "选择默认歌曲": a thin face over FrmDmLogic. No window opens it.
class FrmDm : public QDialog
{
    Q_OBJECT
public:
    // The console's dialog: player 0 as wired, the shared DefaultSong.
    FrmDm();
    // `files` is the open-file dialog (CommonDialog1).
    FrmDm(PlayerPort& player, PromptsPort& prompts, FileChooserPort& files, QString& defaultSong,
          QWidget* parent = nullptr);

    FrmDmLogic& logic() { return m_logic; }

    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void showTexts();

    FrmDmLogic m_logic;
    FileChooserPort& m_files;
};

} // namespace halvista
