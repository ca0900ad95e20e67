#pragma once

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <map>
#include <typeindex>
#include <vector>

namespace halvista {

// One instance per window class for the whole process. A window is made, and its
// Form_Load run, at its first reference; Unload runs its Form_Unload and destroys it, and
// the next reference makes a fresh one. State a window must keep across an unload lives
// outside the widget.
class WindowRegistry
{
public:
    static WindowRegistry& instance();

    QWidget* find(std::type_index type) const;
    void put(std::type_index type, QWidget* window);
    QWidget* take(std::type_index type);
    std::vector<QWidget*> loaded() const;

private:
    std::map<std::type_index, QPointer<QWidget>> m_windows;
};

template <class T>
bool IsLoaded()
{
    return WindowRegistry::instance().find(typeid(T)) != nullptr;
}

// The window, loaded if it was not.
template <class T>
T& Form()
{
    WindowRegistry& registry = WindowRegistry::instance();
    if (QWidget* existing = registry.find(typeid(T)))
        return static_cast<T&>(*existing);
    auto* window = new T();
    // Registered before its loading runs, so a loading that refers to itself finds it.
    registry.put(typeid(T), window);
    if constexpr (requires(T & w) { w.Form_Load(); })
        window->Form_Load();
    return *window;
}

template <class T>
void Unload()
{
    auto* window = static_cast<T*>(WindowRegistry::instance().take(typeid(T)));
    if (!window)
        return;
    if constexpr (requires(T & w) { w.Form_Unload(); })
        window->Form_Unload();
    // Windows unload themselves from their own handlers: destroy once the handler is done.
    window->hide();
    window->deleteLater();
}

template <class T>
T& Show()
{
    T& window = Form<T>();
    window.show();
    return window;
}

// Shows the window modally and returns once it is hidden or unloaded; timers keep running.
template <class T>
void ShowModal()
{
    T& window = Form<T>();
    if constexpr (std::is_base_of_v<QDialog, T>) {
        window.exec();
    } else {
        QPointer<QWidget> guard(&window);
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        QEventLoop loop;
        while (guard && guard->isVisible() && IsLoaded<T>())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace halvista
