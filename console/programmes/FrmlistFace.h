#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace halvista {

// What the general-programme editor shows, kept apart from its widgets so the logic can be
// driven and read without a window. Loading the window starts from these values.
struct FrmlistFace
{
    static inline const QString kItemPreview = QStringLiteral("试听(&T)");
    static inline const QString kItemPreviewStop = QStringLiteral("停止(&T)");
    static inline const QString kFilePreview = QStringLiteral("试听(&A)");
    static inline const QString kFilePreviewStop = QStringLiteral("停止(&A)");

    QStringList Combo1;
    int Combo1Index = -1;
    QString TxtM;

    QStringList List1;
    int List1Index = -1;

    // File items: Frame1 "播放控制".
    bool Frame1Enabled = true;
    bool Check1 = false;           // 自动播放
    bool Check2 = false;           // 全曲播放
    QString TxtH;                  // play length, minutes
    QString TxtS;                  // play length, seconds
    bool playLengthEnabled = true; // TxtH, TxtS, UpDH, UpDS
    int UpDHMax = 10;
    int UpDSMax = 10;
    QString TxtQH; // full length, minutes
    QString TxtQS; // full length, seconds
    QString TxtYL; // volume

    // Insert items: Frame3 "插播项编辑".
    QString Tcb;
    QString TH;
    QString TM;
    QString TS;
    std::array<QString, 3> OpCaption;
    int Op = -1; // the device option that is set: 0 radio tuner, 1 cassette deck, 2 CD

    QString Command8 = kItemPreview;
    QString Command11 = kFilePreview;
    QString L17;
};

} // namespace halvista
