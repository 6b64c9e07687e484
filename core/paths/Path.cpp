/*
 * Converts between the point store and the unbounded Path that edits work on.
 */
#include "core/paths/Path.h"

#include <string>

#include "core/paths/PathErrors.h"

namespace zeptra {

Path PathOf(const PointStore& store) {
    Path path(static_cast<std::size_t>(store.Count()));
    for (std::size_t i = 0; i < path.size(); ++i) path[i] = {store.Xs()[i], store.Ys()[i]};
    return path;
}

PointStore StoreOf(const Path& path, const char* what) {
    // Checked before the first append, so the error can give the full count and no shortened store
    // is returned.
    if (path.size() > static_cast<std::size_t>(PointStore::Capacity))
        throw TooManyPointsError(what, std::to_string(path.size()));
    PointStore store;
    for (const PathPoint& p : path) store.Append(p.X, p.Y);
    return store;
}

}  // namespace zeptra
