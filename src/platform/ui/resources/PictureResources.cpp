/*
 * Maps picture ids to drawing functions behind a mutex. Contains and Draw both go through the
 * local Find, which returns a copy, or an empty function for an unknown id.
 */
#include "platform/ui/resources/PictureResources.h"

#include <QPainter>

#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex lock;
    std::map<int, PictureResources::Drawing> pictures;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

PictureResources::Drawing Find(int id)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    const auto it = r.pictures.find(id);
    return it == r.pictures.end() ? PictureResources::Drawing{} : it->second;
}

} // namespace

void PictureResources::Add(int id, Drawing drawing)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.pictures[id] = std::move(drawing);
}

bool PictureResources::Contains(int id)
{
    // An id added with an empty function counts as absent, as it does in Draw.
    return static_cast<bool>(Find(id));
}

bool PictureResources::Draw(int id, QPainter& painter, const QRectF& area)
{
    // Copied out of the registry, so a drawing may itself look pictures up.
    const Drawing drawing = Find(id);
    if (!drawing)
        return false;
    // Keeps the drawing's pen, brush or transform changes from reaching the caller's later
    // painting.
    painter.save();
    drawing(painter, area);
    painter.restore();
    return true;
}
