/*
 * Stores dialog templates in one map behind a mutex, created on first use; Add overwrites by id
 * and Find looks up.
 */
#include "platform/ui/resources/DialogResources.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex lock;
    std::map<int, DialogTemplate> templates;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

void DialogResources::Add(DialogTemplate dialogTemplate)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    const int id = dialogTemplate.id;
    r.templates[id] = std::move(dialogTemplate);
}

std::optional<DialogTemplate> DialogResources::Find(int id)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.templates.find(id);
    if (it == r.templates.end())
        return std::nullopt;
    // Copied while the lock is held, so a later Add of this id leaves the caller's template
    // unchanged.
    return it->second;
}
