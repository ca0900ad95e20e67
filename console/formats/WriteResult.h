#pragma once

#include <QString>

namespace halvista {

// The outcome of saving a data file.
//  Saved:   everything is on disk.
//  Refused: the data holds text the file's format cannot carry; nothing was written and
//           message says why, in words a window can show the operator as it stands.
//  Failed:  the file could not be written (folder missing, disk full …); the old file is
//           unchanged. message is the operator's notice, detail the system's reason.
struct WriteResult
{
    enum class Kind {
        Saved,
        Refused,
        Failed
    };

    Kind kind = Kind::Saved;
    QString message;
    QString detail;

    static WriteResult saved() { return {}; }
    static WriteResult refused(const QString& why) { return {Kind::Refused, why, {}}; }
    static WriteResult failed(const QString& detail);

    bool ok() const { return kind == Kind::Saved; }
    explicit operator bool() const { return ok(); }
};

// The operator's notice for a save that did not reach the disk.
inline constexpr char16_t kSaveFailedNotice[] = u"无法保存数据 ";

inline WriteResult WriteResult::failed(const QString& why)
{
    return {Kind::Failed, QString::fromUtf16(kSaveFailedNotice), why};
}

} // namespace halvista
