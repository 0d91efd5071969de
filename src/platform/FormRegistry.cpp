/*
 * Keeps at most one live window per FormId, built by its factory on first load and held through a
 * QPointer, so a window deleted elsewhere reads as absent. Unload, a title-bar close and
 * unloadAllExcept all go through forget, which drops the entry, hides the window, defers its
 * deletion and then calls onUnloaded.
 */
#include "platform/FormRegistry.h"

FormRegistry::~FormRegistry() {
    destroyAll();
}

void FormRegistry::destroyAll() {
    // The map is emptied before any delete, so code run during a deletion finds no entry.
    auto all = std::move(forms);
    forms.clear();
    for (auto& [id, f] : all)
        if (f) delete f.data();
}

void FormRegistry::setFactory(FormId id, Factory factory) {
    factories[id] = std::move(factory);
}

bool FormRegistry::hasFactory(FormId id) const {
    return factories.count(id) != 0;
}

Form* FormRegistry::form(FormId id) const {
    auto it = forms.find(id);
    return it == forms.end() ? nullptr : it->second.data();
}

Form* FormRegistry::load(FormId id) {
    if (Form* f = form(id)) return f;
    auto it = factories.find(id);
    if (it == factories.end()) return nullptr;
    Form* f = it->second();
    if (!f) return nullptr;
    forms[id] = f;
    QObject::connect(f, &Form::unloadAccepted, f, [this, id] { forget(id); });
    f->Form_Load();
    return form(id);  // the load handler may have unloaded it again
}

Form* FormRegistry::show(FormId id) {
    Form* f = load(id);
    if (f) {
        f->show();
        f->raise();
    }
    return f;
}

void FormRegistry::hide(FormId id) {
    if (Form* f = form(id)) f->hide();
}

bool FormRegistry::unload(FormId id, UnloadMode mode) {
    Form* f = form(id);
    if (!f) return true;
    if (!f->runUnloadHandlers(mode)) return false;
    forget(id);
    return true;
}

void FormRegistry::unloadAllExcept(FormId except) {
    std::vector<FormId> ids;
    for (auto& [id, f] : forms)
        if (id != except && f) ids.push_back(id);
    for (FormId id : ids) forget(id);
}

void FormRegistry::forget(FormId id) {
    auto it = forms.find(id);
    if (it == forms.end()) return;
    QPointer<Form> f = it->second;
    // Erasing first makes a repeated forget for the same id return at once.
    forms.erase(it);
    if (f) {
        f->hide();
        f->deleteLater();
    }
    if (onUnloaded) onUnloaded(id);
}
