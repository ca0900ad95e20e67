#pragma once

#include "formats/TargetMask.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace halvista {

// What the row editor's controls show, as plain values: the logic sets them and the window
// copies them onto its widgets without raising any reaction. Names are the controls'.
struct FrmGridFace
{
    static constexpr int kTerminals = TargetMask::kTerminals;
    static constexpr int kDevices = TargetMask::kDevices;

    // Window, weekday and rows.
    QString Lzxb;              // the table's name
    int Combo3 = -1;           // weekday digit, 0 = Sunday
    QStringList List1;         // one item per row
    int List1Current = -1;     // the current row, -1 for none
    bool List1Enabled = false; // modify mode only
    QString Command3Caption = QStringLiteral("添加到作息项");
    QString Command8Caption = QStringLiteral("转为修改模式");
    bool UpDown3Enabled = false;

    // Times: Txt1 … Txt6 (start h, m, s, end h, m, s) and the end-time box.
    std::array<QString, 6> Txt;
    bool Check3 = true; // also the enabled state of Txt4 … Txt6 and their spins

    // Row name.
    QString Text2;

    // Terminals, zones, devices, external source.
    QStringList List2Names; // 256 terminal names
    std::array<bool, kTerminals> List2{};
    bool Cc = false;
    QString L1;
    QStringList List3Names; // zone names
    QList<bool> List3;
    QStringList ChDYCaptions; // 16 device names
    std::array<bool, kDevices> ChDY{};
    std::array<bool, 4> Op1{};            // radio tuner, cassette deck, CD, none (hidden)
    std::array<bool, 2> Op2{true, false}; // main, auxiliary source (hidden)

    // Programme, play length, volume and preview.
    int Option1 = 0; // 0 single track, 1 common programme, 2 general programme, -1 none
    QStringList Combo2Items;
    QString Combo2;
    QString Text1;
    std::array<bool, 2> Check1{true, true}; // auto play, whole track
    QString TxtQH, TxtQS;                   // whole-track length
    QString TxtH, TxtS;                     // play length
    bool playLengthEnabled = false;         // TxtH, TxtS, UpDown1, UpDown2
    int UpDown1Max = 10;
    int UpDown2Max = 10;
    QString TxtYL = QStringLiteral("100");
    QString Ls;
    QString Command5Caption = QStringLiteral("试听");
};

} // namespace halvista
