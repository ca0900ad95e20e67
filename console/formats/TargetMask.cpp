#include "formats/TargetMask.h"

namespace halvista {

namespace {

constexpr int kSourceStart = TargetMask::kTerminals + TargetMask::kDevices; // 0-based 272

} // namespace

TargetMask::TargetMask() : m_text(kLength, u'0')
{
}

QString TargetMask::padded(int width) const
{
    return m_text.left(width).leftJustified(width, u' ');
}

bool TargetMask::isValid() const
{
    if (m_text.size() != kLength && !(m_text.size() == kLength + 1 && m_text.back() == u' '))
        return false;
    for (int i = 0; i < kLength; ++i) {
        if (m_text[i] != u'0' && m_text[i] != u'1')
            return false;
    }
    return m_text.mid(kSourceStart, 3).count(u'1') <= 1;
}

bool TargetMask::isOn(int index) const
{
    return index >= 0 && index < m_text.size() && m_text[index] == u'1';
}

void TargetMask::set(int index, bool on)
{
    if (index < 0 || index >= kLength)
        return;
    if (m_text.size() < kLength)
        m_text = m_text.leftJustified(kLength, u'0');
    m_text[index] = on ? u'1' : u'0';
}

TargetMask::Source TargetMask::source() const
{
    if (isOn(kSourceStart))
        return Source::Radio;
    if (isOn(kSourceStart + 1))
        return Source::Cassette;
    if (isOn(kSourceStart + 2))
        return Source::Cd;
    return Source::None;
}

void TargetMask::setSource(Source source)
{
    set(kSourceStart, source == Source::Radio);
    set(kSourceStart + 1, source == Source::Cassette);
    set(kSourceStart + 2, source == Source::Cd);
}

} // namespace halvista
