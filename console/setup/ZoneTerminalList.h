#pragma once

#include <QListWidget>

namespace halvista {

// The zone dialog's terminal list, in three columns; the entry pressed, on its name or its
// check square, becomes the current one.
class ZoneTerminalList final : public QListWidget
{
    Q_OBJECT

public:
    explicit ZoneTerminalList(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace halvista
