#pragma once

#include <QString>
#include <optional>

namespace halvista {

struct SharedState;

// What the new-table command needs of windows.
class NewTableCommandPort
{
public:
    virtual ~NewTableCommandPort() = default;
    // The name typed into the input dialog; nothing when it was cancelled.
    virtual std::optional<QString> askName() = 0;
    // An input-check notice (title "输入", no icon).
    virtual void refuseName(const QString& notice) = 0;
    // Closes a chooser that is open, then shows it modally to pick the copy source: a pick
    // sets PickDone and the copy-source paths of the shared state.
    virtual void pickSource() = 0;
    // A creation that failed (title "提示", exclamation icon).
    virtual void reportFailure(const QString& notice) = 0;
    // Closes an open row editor and opens it again on EditTable.
    virtual void openRowEditor() = 0;
};

// "新建作息表": asks for a name, lets the operator pick a table to copy, makes the table
// (all eight files or none) and opens the row editor on it. `shared` is the state the
// chooser reports its pick in and the row editor opens on.
class NewTableCommand
{
public:
    static void run(NewTableCommandPort& port, SharedState& shared);
};

} // namespace halvista
