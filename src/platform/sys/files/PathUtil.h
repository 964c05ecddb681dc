#pragma once
// The one place that builds and takes apart paths. Folder texts end with the separator, as
// the program's folder texts always have; nothing else in the program splits a path by hand.
#include <string>
#include <string_view>

namespace path {

constexpr char kSeparator = '/';

// folder + name with exactly one separator between them; an empty folder gives the name.
std::string Join(std::string_view folder, std::string_view name);
// The folder text with a separator at its end (unchanged when it has one or is empty).
std::string WithSeparator(std::string_view folder);

// The text up to and including the last separator ("" when there is none), and the rest.
std::string Folder(std::string_view path);
std::string FileName(std::string_view path);
void Split(std::string_view path, std::string& folder, std::string& name);

// The extension of the file name with its dot ("a/b.dat" gives ".dat", "a.d/b" gives ""),
// and the path without it.
std::string Extension(std::string_view path);
std::string WithoutExtension(std::string_view path);

// Whether a name that comes from a user or a file may become one component of a path:
// not empty, not "." or "..", no separator of either platform, no "..", no control character.
bool IsSafeName(std::string_view name);

} // namespace path
