/*
 * Lets the operator choose the default song. The window owns the widgets, while m_logic holds the
 * texts and decides: typing in Text1 and the chosen file go into it, and showTexts copies its
 * texts back. Command2 closes the dialog as accepted only when the logic agrees.
 */
#include "programmes/FrmDm.h"

#include "services/DialogFileChooser.h"
#include "services/DialogPrompts.h"
#include "services/SharedState.h"
#include "services/player/FrmPlayPort.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace halvista {

// DefaultSong is passed by reference, so the logic works on the shared setting itself.
FrmDm::FrmDm() : FrmDm(ConsolePlayer(), ConsolePrompts(), ConsoleFileChooser(), Module1().DefaultSong)
{
}

FrmDm::FrmDm(PlayerPort& player, PromptsPort& prompts, FileChooserPort& files, QString& defaultSong, QWidget* parent)
    : QDialog(parent), m_logic(player, prompts, defaultSong), m_files(files)
{
    m_logic.setDialogParent(this);
    setObjectName(QStringLiteral("FrmDm"));
    setWindowTitle(QStringLiteral("选择默认歌曲"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label1 = new QLabel(QStringLiteral("曲长"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Label2 = new QLabel(QStringLiteral("秒"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command1 = new QPushButton(QStringLiteral("选曲"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("确定"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("返回"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    // QDialog would otherwise pick one of these as its default button, and Enter in a text box
    // would click it.
    for (QPushButton* button : {Command1, Command2, Command3})
        button->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Text1, 0, 0, 1, 4);
    layout->addWidget(Command1, 0, 4);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(Text2, 1, 1);
    layout->addWidget(Label2, 1, 2);
    layout->addWidget(Command2, 2, 3);
    layout->addWidget(Command3, 2, 4);
    setMinimumWidth(420);

    // textEdited fires for typing but not for setText, so showTexts does not feed its own text
    // back into the logic.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) { m_logic.Text1_Change(text); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // The logic takes the path first; the boxes then show whatever it settled on.
        m_logic.Command1_Click(m_files.openFile(this, QString(), QString()));
        showTexts();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        // On false the dialog stays open with its entries for another try.
        if (m_logic.Command2_Click())
            accept();
    });
    // Leaves without calling Command2_Click.
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmDm::showTexts()
{
    Text1->setText(m_logic.Text1());
    Text2->setText(m_logic.Text2());
}

} // namespace halvista
