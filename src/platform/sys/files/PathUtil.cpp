#include "platform/sys/files/PathUtil.h"

namespace path {

std::string Join(std::string_view folder, std::string_view name)
{
    if (folder.empty())
        return std::string(name);
    std::string out(folder);
    if (out.back() != kSeparator)
        out += kSeparator;
    while (!name.empty() && name.front() == kSeparator)
        name.remove_prefix(1);
    out += name;
    return out;
}

std::string WithSeparator(std::string_view folder)
{
    std::string out(folder);
    if (!out.empty() && out.back() != kSeparator)
        out += kSeparator;
    return out;
}

void Split(std::string_view p, std::string& folder, std::string& name)
{
    const size_t cut = p.rfind(kSeparator);
    if (cut == std::string_view::npos) {
        folder.clear();
        name = std::string(p);
    } else {
        folder = std::string(p.substr(0, cut + 1));
        name = std::string(p.substr(cut + 1));
    }
}

std::string Folder(std::string_view p)
{
    std::string folder, name;
    Split(p, folder, name);
    return folder;
}

std::string FileName(std::string_view p)
{
    std::string folder, name;
    Split(p, folder, name);
    return name;
}

std::string Extension(std::string_view p)
{
    const std::string name = FileName(p);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot);
}

std::string WithoutExtension(std::string_view p)
{
    return std::string(p.substr(0, p.size() - Extension(p).size()));
}

bool IsSafeName(std::string_view name)
{
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

} // namespace path
