#pragma once

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace halvista {

// One instance per window class for the whole process. A window is made, and its
// Form_Load run, at its first reference; Unload runs its Form_Unload and destroys it, and
// the next reference makes a fresh one. State a window must keep across an unload lives
// outside the widget, in the registry's kept state (Kept<T>()).
class WindowRegistry
{
public:
    WindowRegistry();
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // The console core's registry (services/ConsoleCore.h).
    static WindowRegistry& instance();

    QWidget* find(std::type_index type) const;
    void put(std::type_index type, QWidget* window);
    QWidget* take(std::type_index type);
    std::vector<QWidget*> loaded() const;

    // Destroys every kept object, the last made first.
    void clearKept();

    // The one kept object of its type, made at its first reference.
    template <class T>
    T& kept()
    {
        for (const auto& [type, object] : m_kept) {
            if (type == typeid(T))
                return *static_cast<T*>(object->object());
        }
        auto owned = std::make_unique<T>();
        T& made = *owned;
        m_kept.emplace_back(typeid(T), std::make_unique<Holder<T>>(std::move(owned)));
        return made;
    }

private:
    struct KeptObject
    {
        virtual ~KeptObject() = default;
        virtual void* object() = 0;
    };
    template <class T>
    struct Holder final : KeptObject
    {
        explicit Holder(std::unique_ptr<T> o) : owned(std::move(o)) {}
        void* object() override { return owned.get(); }
        std::unique_ptr<T> owned;
    };

    std::map<std::type_index, QPointer<QWidget>> m_windows;
    // In the order they were made; destroyed the other way round, so a kept object made from
    // another's members goes first.
    std::vector<std::pair<std::type_index, std::unique_ptr<KeptObject>>> m_kept;
};

// What a window keeps across its unloads (its queue and timer, its remembered choices): made at
// its first reference, window loaded or not, and living as long as the registry, which is as long
// as the console core.
template <class T>
T& Kept()
{
    return WindowRegistry::instance().kept<T>();
}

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
