#pragma once

#include "formats/ScheduleItem.h"
#include "services/FileChooserPort.h"
#include "services/PlayerPort.h"
#include "services/PromptsPort.h"
#include "tables/FrmGridFace.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace halvista {

// The row editor without its widgets: the rows of one weekday of a schedule table, the
// add and modify modes, and one handler per reaction of the editor's controls. Handlers
// are called for the operator's own actions only; whatever the editor sets itself goes
// into the face (FrmGridFace) and never raises a reaction, so showing a row leaves it as
// it was.
class FrmGridLogic
{
public:
    static constexpr int kMaxRows = 151;
    static constexpr std::int16_t kMaxPlaySecs = 32767;

    FrmGridLogic(PlayerPort& player, PromptsPort& prompts, FileChooserPort& files);
    // The window that owns the editor's notices, questions and file dialog.
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    const FrmGridFace& face() const { return m_face; }
    const QList<ScheduleItem>& rows() const { return m_rows; }
    bool addMode() const { return m_addMode; }
    bool maskEditOn() const { return m_maskEditOn; }
    const QString& table() const { return m_table; }
    // Rows of the loaded weekday that could not be read (missing, broken, beyond 151).
    int rowsLeftOut() const { return m_rowsLeftOut; }

    // The window's loading: zones, terminal and device names, then the weekday.
    void Form_Load(const QString& table, int weekday);
    // The window's unloading: the player window is shown again.
    void formUnload() { m_player.showFrmPlay(); }

    // Window, weekday, saving and mode.
    void Combo3_Click(int weekday);
    // Another weekday's rows into the editor; the chosen weekday stays, so a save writes them
    // there. Its line is never shown.
    void Command7_Click(int weekday);
    void Command2_Click();  // save
    void Command8_Click();  // mode
    void Command9_Click();  // no programme
    void Command12_Click(); // default volume
    // The operator makes a row current (-1: none): the row is shown.
    void List1_Click(int row);

    // Times.
    // A key typed into Txt1 … Txt6 (box 0 … 5); false when it is dropped.
    bool Txt_KeyPress(int box, QChar key);
    // The box's new text; false when it is refused and the box keeps its text.
    bool Txt_Change(int box, const QString& text);
    void UpDownTime_Click(int box, bool up);
    void Check3_Click(bool checked);

    // Terminals, zones, devices.
    void List2_Click(int terminal, bool marked);
    // A left-button release over "全选" that changed it.
    void Cc_MouseUp(bool checked);
    // A left-button release over the zone list that changed zone g.
    void List3_MouseUp(int zone, bool marked);
    void ChDY_Click(int device, bool ticked);

    // Programme, play length, volume and preview.
    void Option1_Click(int kind);
    // An entry of the programme list chosen by the operator.
    void Combo2_Click(const QString& name);
    // Typing in the programme box changes no row; the add takes the text. Text a row cannot
    // hold is refused as it is typed.
    void Combo2_Change(const QString& text);
    void Command1_Click(); // choose a track
    void Text1_Change(const QString& text) { m_face.Text1 = text; }
    // The whole-track boxes have no reaction of their own.
    void TxtQH_Change(const QString& text) { m_face.TxtQH = text; }
    void TxtQS_Change(const QString& text) { m_face.TxtQS = text; }
    void Check1_Click(int box, bool ticked);
    bool TxtH_Change(const QString& text);
    bool TxtS_Change(const QString& text);
    void UpDown1_Click(bool up);
    void UpDown2_Click(bool up);
    bool TxtYL_Change(const QString& text);
    void UpDYL_Click(bool up);
    void Command5_Click(); // preview and stop

    // Row commands.
    void Text2_Change(const QString& text) { m_face.Text2 = text; }
    void Command3_Click(); // add or rename
    void Command6_Click(); // delete
    void UpDown3_DownClick();
    void UpDown3_UpClick();

    // The list item of a row: its times and, after two blanks, its name.
    static QString listItem(const ScheduleItem& row);
    // "hh:mm:ss" then nine blanks (no end time, "0"), "-hh:mm:ss" ("1") or "-" (else).
    static QString STR_to_HMS_HMS(const QString& st, HasEndTime fst);
    // The play length of the two boxes, minutes and seconds, in whole seconds; nullopt
    // outside 0 … 32767.
    static std::optional<std::int16_t> playLength(const QString& minutes, const QString& seconds);

    // The start and the end of each row in seconds after the start of its day, the end of
    // a row without end time counting its play length (it may pass midnight).
    struct RowTimes
    {
        std::int64_t start = 0;
        std::int64_t end = 0;
    };
    static RowTimes rowTimes(const ScheduleItem& row);
    // Empty when the rows' times are in order, else the refusal's text.
    static QString checkTimes(const QList<ScheduleItem>& rows);

private:
    ScheduleItem* currentRow();
    void loadWeekday(int weekday);
    void setCurrent(int row);
    void showRow(int row);
    void applyKind(int kind, bool operatorChoice);
    void fillProgrammes(int kind);
    QString programmeTotal(int kind, const QString& name, bool* complete) const;
    void TimeToTxtF(std::int32_t t);
    void TimeToTxtZ(std::int32_t t);
    void setPlaySecsFrom(const QString& minutes, const QString& seconds);
    void swapRows(int a, int b);
    void addRow();
    void renameRow();
    bool refuseText(const QString& text);
    void notice(const QString& title, const QString& text, bool exclamation);

    PlayerPort& m_player;
    PromptsPort& m_prompts;
    FileChooserPort& m_files;
    QString m_lastTrack; // the file dialog opens on the name chosen last
    QWidget* m_dialogParent = nullptr;
    FrmGridFace m_face;
    QList<ScheduleItem> m_rows;
    QStringList m_groupMembers;
    QString m_table;
    bool m_addMode = true;
    bool m_maskEditOn = false;
    int m_rowsLeftOut = 0;
};

} // namespace halvista
