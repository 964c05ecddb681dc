#pragma once
// The makers of the dynamometer analysis sheet's pages by class name, entered when the
// module's templates are registered (the power pages among them), so the sheet adds
// whichever pages the program holds.
#include <functional>
#include <memory>
#include <string>

class CBase_Page;
class CTest;

namespace dynanalpages {

using Maker = std::function<std::unique_ptr<CBase_Page>(CTest* test)>;

// Adds or replaces the maker of the class.
void Register(const std::string& pageClass, Maker maker);
bool Contains(const std::string& pageClass);
// Null when the class has no maker.
std::unique_ptr<CBase_Page> Make(const std::string& pageClass, CTest* test);

} // namespace dynanalpages
