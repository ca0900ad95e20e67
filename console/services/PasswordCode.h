#pragma once

#include "formats/WriteResult.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace halvista {

// The operator password, the first line of its file (PasswordFile). We write only the hashed form
//   yescrypt$y$<cost>$<salt>$<digest>
// (the tag, then libxcrypt's yescrypt string over the password's GBK bytes with a fresh
// 16-byte salt). Files from older installations hold the legacy form: Encode of the
// password, digits and "-" only, or an empty line for the empty password.
class PasswordCode
{
public:
    enum class Form {
        None,    // no file, or a file without any line
        Hashed,  // our tagged line
        Legacy,  // digits and "-" only, or empty
        Unknown, // a first line in neither form
    };

    // The fixed addend the legacy form was written with.
    static constexpr int kLegacyAddend = 37;
    // yescrypt's cost: 8 MiB and some 35 ms here, so a check stays well inside the
    // scheduler's 750 ms tick even on a slow machine.
    static constexpr unsigned long kHashCost = 4;
    static constexpr int kSaltBytes = 16;
    static constexpr char kSchemeTag[] = "yescrypt";

    // The first line of the file (without its line end); Form::None without one.
    static PasswordCode read(const QString& path);
    static PasswordCode fromLine(const QByteArray& line);

    Form form() const { return m_form; }
    const QByteArray& line() const { return m_line; }

    // Whether entry is the stored password. None and Unknown match nothing.
    bool matches(const QString& entry) const;

    // The hashed line of password with a fresh salt, or nothing when the password cannot
    // be hashed (not GBK, or a NUL in it).
    static std::optional<QByteArray> hashedLine(const QString& password);
    // Replaces the file whole with the hashed form of password.
    static WriteResult save(const QString& path, const QString& password);

    // The legacy text of password: per character its GBK code (a double-byte code read as
    // a signed 16-bit number) plus its position from 1 plus kLegacyAddend, in decimal.
    // Nothing when GBK cannot hold the password.
    static std::optional<QByteArray> Encode(const QString& password);

private:
    Form m_form = Form::None;
    QByteArray m_line;
};

} // namespace halvista
