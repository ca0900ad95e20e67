#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace halvista {

// The sound-card choice. Lists the library's output devices and stores the chosen line's
// position in its file (CardIndexFile); the player window reads it at the next start.
class FrmSele : public QDialog
{
    Q_OBJECT
public:
    FrmSele();

    void Form_Load();

    static QString cardIndexPath();
    // The device lines of a device-list text: the text before each CR LF, in order.
    static QStringList deviceLines(const QByteArray& listText);

    QComboBox* Combo1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_Click();
};

} // namespace halvista
