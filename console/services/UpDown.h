#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace halvista {

// A spin control bound to a text box: each arrow reads the number in the box, steps it by
// one within [minimum, maximum] and writes it back. The box keeps whatever is typed into
// it; only the arrows are held to the range.
class UpDown : public QWidget
{
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, QLineEdit* buddy, QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // For windows that set the range from what they show (a track's length).
    void setMaximum(int maximum) { m_maximum = maximum; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    void stepBy(int steps);

private:
    int m_minimum;
    int m_maximum;
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace halvista
