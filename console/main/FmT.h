#pragma once

#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;

namespace halvista {

// The clock window "时间": date, weekday and the time as six digit pictures, refreshed once
// a second from the console's clock. No part of the console opens it; a double-click
// closes it.
class FmT : public QWidget
{
    Q_OBJECT
public:
    FmT();

    void Form_Load();
    void Timer1_Timer();

    QLabel* LabDateSJ = nullptr;
    QLabel* LabWeekSJ = nullptr;
    std::array<QLabel*, 10> I1{};
    std::array<QLabel*, 8> I2{};
    QWidget* Picture1SJ = nullptr;
    QTimer Timer1;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace halvista
