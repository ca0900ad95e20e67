/*
 * Maps each window type to a QPointer without owning the window: a destroyed window reads as null,
 * though its entry stays until it is replaced or taken.
 */
#include "services/WindowRegistry.h"

#include "services/ConsoleCore.h"

namespace halvista {

WindowRegistry::WindowRegistry() = default;

WindowRegistry::~WindowRegistry()
{
    clearKept();
}

void WindowRegistry::clearKept()
{
    // The standard leaves a vector's own destruction order open, so popping from the back enforces
    // it.
    while (!m_kept.empty())
        m_kept.pop_back();
}

WindowRegistry& WindowRegistry::instance()
{
    return ConsoleCore::current().windows;
}

QWidget* WindowRegistry::find(std::type_index type) const
{
    auto it = m_windows.find(type);
    return it == m_windows.end() ? nullptr : it->second.data();
}

void WindowRegistry::put(std::type_index type, QWidget* window)
{
    m_windows[type] = window;
}

QWidget* WindowRegistry::take(std::type_index type)
{
    auto it = m_windows.find(type);
    if (it == m_windows.end())
        return nullptr;
    // Read before the erase, which invalidates the iterator.
    QWidget* window = it->second.data();
    m_windows.erase(it);
    return window;
}

std::vector<QWidget*> WindowRegistry::loaded() const
{
    std::vector<QWidget*> windows;
    for (const auto& [type, window] : m_windows) {
        if (window)
            windows.push_back(window.data());
    }
    return windows;
}

} // namespace halvista
