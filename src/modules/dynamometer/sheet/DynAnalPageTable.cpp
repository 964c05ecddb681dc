/*
 * Keeps one program-wide map from class name to page maker, filled by Register and read by Make.
 */
#include "modules/dynamometer/sheet/DynAnalPageTable.h"

#include "app/sheets/CBase_Page.h"

#include <map>

namespace dynanalpages {

namespace {
// The map is built on first use, so registering during static initialization does not depend on
// file order.
std::map<std::string, Maker>& Table()
{
    static std::map<std::string, Maker> makers;
    return makers;
}
} // namespace

void Register(const std::string& pageClass, Maker maker) { Table()[pageClass] = std::move(maker); }

bool Contains(const std::string& pageClass) { return Table().count(pageClass) > 0; }

std::unique_ptr<CBase_Page> Make(const std::string& pageClass, CTest* test)
{
    auto it = Table().find(pageClass);
    return it == Table().end() ? nullptr : it->second(test);
}

} // namespace dynanalpages
