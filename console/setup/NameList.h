#pragma once

#include <QString>
#include <QStringList>

namespace halvista {

// The working list of a names dialog (terminal or external-device names): a fixed number of
// entries in file order; edits change only this list until it is saved.
class NameList
{
public:
    enum class RenameResult {
        Renamed,
        Unchanged,
        Refused
    };

    // Exactly `count` entries: names beyond it are dropped, missing ones are empty.
    NameList(const QStringList& names, int count);

    int count() const { return static_cast<int>(m_names.size()); }
    QString name(int index) const { return m_names.value(index); }
    const QStringList& names() const { return m_names; }

    // The answer of the input dialog for entry `index`: a confirmed, non-empty text replaces the
    // entry; a text the name file cannot hold is refused and changes nothing.
    RenameResult rename(int index, int inptOk, const QString& inptText);

    // Why the name file cannot hold a name, as a notice for the operator; empty when it can.
    static QString nameRefusal(const QString& name);

private:
    QStringList m_names;
};

} // namespace halvista
