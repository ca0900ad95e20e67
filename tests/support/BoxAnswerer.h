#pragma once

#include <QMessageBox>
#include <QString>

#include <vector>

namespace halvista::test {

// A message box seen while it was open, then closed with its first button.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Answers every message box that opens while it lives, recording what each said.
class BoxAnswerer
{
public:
    BoxAnswerer();
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    const std::vector<SeenBox>& seen() const { return m_seen; }

private:
    class Poller;
    Poller* m_poller;
    std::vector<SeenBox> m_seen;
};

} // namespace halvista::test
