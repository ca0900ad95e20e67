#pragma once

#include <QListWidget>

namespace halvista {

// The zone dialog's terminal list, in three columns: tells when a mouse button is released
// over it, after the list has applied the click (so a clicked check box already shows its new
// state).
class ZoneTerminalList final : public QListWidget
{
    Q_OBJECT

public:
    explicit ZoneTerminalList(QWidget* parent = nullptr);

signals:
    void mouseReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace halvista
