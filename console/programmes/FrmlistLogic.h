#pragma once

#include "formats/ProgrammeItem.h"
#include "programmes/FrmlistFace.h"
#include "services/PlayerPort.h"
#include "services/PromptsPort.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;

namespace halvista {

// The general-programme editor without its widgets: the programme list and its commands,
// List1 with the item arrays, the play controls of file items, insert items and the two
// previews. Handlers carry the window's names; a handler that takes a text is the change
// of that box. The window applies face() after each call and forwards only changes that
// the operator or a spin control makes; filling the controls to show an item never writes
// anything back.
//
// One instance lives as long as the program: the item arrays keep their entries across
// unloads of the window, as its variables always did; Form_Load starts a fresh face.
class FrmlistLogic
{
public:
    static constexpr int kMaxItems = 51;
    static constexpr int kTimer1IntervalMs = 500;
    static inline const QString kFull = QStringLiteral("容量不够，不能加了!");

    // The programmes are those of GeneralProgramme::path(). Messages, questions
    // and the name dialog go through `prompts`.
    FrmlistLogic(PlayerPort& player, PromptsPort& prompts, const QString& defaultSong);

    // The window the message boxes belong to.
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    void Form_Load();
    void Form_Unload();

    // Programmes.
    void Combo1_Click(int index);
    void TxtM_Change(const QString& text) { m_face.TxtM = text; }
    void Command5_Click(); // new
    void Command2_Click(); // save
    void Command4_Click(); // delete
    void Command6_Click(); // rename to TxtM
    void Timer1_Timer();

    // Items.
    void List1_Click(int index);
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void Command3_Click(QList<int> selected); // delete the selected entries
    void Command10_Click();                   // total length now

    // File items. A chosen file is its folder and its name; an empty name: none chosen.
    void Command1_Click(const QString& folder, const QString& fileName);
    void Check1_Click(bool checked);
    void Check2_Click(bool checked);
    void TxtH_Change(const QString& text);
    void TxtS_Change(const QString& text);
    void TxtYL_Change(const QString& text);
    // The volume box lost the focus: an unfinished (empty) volume shows the item's again.
    void TxtYL_Finished();
    void Command12_Click();                                               // volume 100
    void Command8_Click();                                                // preview of the current item
    void Command11_Click(const QString& folder, const QString& fileName); // preview of the chosen file
    void File1_Click();

    // Insert items.
    void Tcb_Change(const QString& text) { m_face.Tcb = text; }
    void TH_Change(const QString& text);
    void TM_Change(const QString& text);
    void TS_Change(const QString& text);
    void Op_Click(int index);
    void Command9_Click(); // append an insert item

    const FrmlistFace& face() const { return m_face; }
    int itemCount() const { return int(m_face.List1.size()); }
    const ProgrammeItem& item(int k) const { return m_items[std::size_t(k)]; }
    bool MoveOn() const { return m_moveOn; }
    // The open programme was read with items left out (a missing or unreadable item, or
    // more than 51): it is saved only after the operator agrees.
    bool readPartly() const { return m_storedCount >= 0; }

    // The item text that the save writes for entry k.
    QString itemText(int k) const;

private:
    bool isInsertLine(int k) const;
    int currentFileItem() const;   // the current entry when it is a file item, else -1
    int currentInsertItem() const; // likewise for an insert item
    void showItem(int k, const QString& measurePath);
    void openFirstItem();
    bool writeProgramme(const QString& name, const QString* renamedFrom);
    bool agreeToPartialSave();
    // Asks before a write that drops the later sections of the programme's name; true to go on.
    bool agreeToDrop(const QString& storedName);
    void moveItem(int step);
    void notice(const QString& text, const QString& title = QStringLiteral("提示"));
    void refuse(const QString& text, const QString& title);
    bool setPlaySecsFromBoxes(); // TxtH × 60 + TxtS into the current file item
    bool setInsertSecsFromBoxes();
    QString deviceCode() const;

    PlayerPort& m_player;
    PromptsPort& m_prompts;
    const QString& m_defaultSong;
    QWidget* m_dialogParent = nullptr;

    FrmlistFace m_face;
    // The item arrays: one record per entry, its flag and length held as the numbers the editor
    // read (wholeTrackValue, playSeconds). An insert's entry holds its DeviceCode in playMode and
    // the digit stored after it in wholeTrack; its itemVolume is not used. A slot keeps what an
    // earlier entry left in the fields a new entry does not set, as the arrays always did.
    std::array<ProgrammeItem, kMaxItems> m_items;
    bool m_moveOn = false;
    int m_storedCount = -1; // "曲目数" of a programme read partly, else -1
};

} // namespace halvista
