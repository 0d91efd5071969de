#pragma once
// The single instance of each window, created on first use. Load creates the window hidden and
// runs its load handler; show loads first when needed; unload runs the query-unload handlers and
// destroys the window (later, so a handler still on the stack is safe); the next access creates
// a fresh window.
#include <QPointer>
#include <functional>
#include <map>

#include "platform/Form.h"

class FormRegistry {
public:
    using Factory = std::function<Form*()>;

    FormRegistry() = default;
    ~FormRegistry();
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    // Tells the registry how to build a window. Without a factory the window does not exist and
    // every operation on it does nothing.
    void setFactory(FormId id, Factory factory);
    bool hasFactory(FormId id) const;

    Form* form(FormId id) const;  // the loaded instance, or nullptr
    Form* load(FormId id);        // nullptr when the window cannot be built
    Form* show(FormId id);
    void hide(FormId id);
    bool unload(FormId id, UnloadMode mode = UnloadMode::FormCode);
    // Unloads every loaded window but `except`, without asking them (program end).
    void unloadAllExcept(FormId except);
    // Destroys every window at once (the application object's end).
    void destroyAll();

    template <class T>
    T* loadAs(FormId id) {
        return qobject_cast<T*>(load(id));
    }
    template <class T>
    T* formAs(FormId id) const {
        return qobject_cast<T*>(form(id));
    }

    // Runs after a window was destroyed through its title bar or by unload().
    std::function<void(FormId)> onUnloaded;

private:
    void forget(FormId id);

    std::map<FormId, Factory> factories;
    std::map<FormId, QPointer<Form>> forms;
};
