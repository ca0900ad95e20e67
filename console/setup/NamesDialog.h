#pragma once

#include "setup/NameList.h"

#include <QDialog>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace halvista {

// The common face of the two name dialogs: a list of names read from their file at every
// showing, renamed through the input dialog and written back whole on save.
class NamesDialog : public QDialog
{
    Q_OBJECT

public:
    void Form_Load();

    void Command1_Click(); // rename the selected entry
    void Command2_Click(); // save and close
    void Command3_Click(); // close without saving

    const NameList& names() const { return *m_names; }

protected:
    struct Design
    {
        QString objectName;
        QString caption;
        QString prompt; // of the input dialog
        int count = 0;
        bool numbered = false; // shows the selected entry's number in L1
        QString listToolTip;
    };

    explicit NamesDialog(const Design& design);

    virtual QString filePath() const = 0;
    // Takes the window out of the registry and destroys it, so the next showing starts afresh.
    virtual void unload() = 0;

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void List1_Click();

    Design m_design;
    std::optional<NameList> m_names;
    QListWidget* m_list1;
    QLabel* m_l1 = nullptr;
    QPushButton* m_command1;
    QPushButton* m_command2;
    QPushButton* m_command3;
    bool m_unloading = false;
};

} // namespace halvista
