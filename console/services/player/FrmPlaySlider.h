#pragma once

#include <cstdint>

namespace halvista {

// Range and value of a picture slider as code sets them: a value outside the range is
// refused, and so is a maximum below the current value.
class FrmPlaySlider
{
public:
    FrmPlaySlider(std::int32_t min, std::int32_t max, std::int32_t value) : m_min(min), m_max(max), m_value(value) {}

    std::int32_t Min() const { return m_min; }
    std::int32_t Max() const { return m_max; }
    std::int32_t Value() const { return m_value; }

    bool SetValue(std::int32_t value)
    {
        if (value < m_min || value > m_max)
            return false;
        m_value = value;
        return true;
    }

    bool SetMax(std::int32_t max)
    {
        if (max < m_value)
            return false;
        m_max = max;
        return true;
    }

private:
    std::int32_t m_min;
    std::int32_t m_max;
    std::int32_t m_value;
};

} // namespace halvista
