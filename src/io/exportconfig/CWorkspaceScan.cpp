/*
 * Reads the group folders and data-set files from disk on each call and keeps nothing between
 * calls. ListDataSets does the main work: it gathers the base well names, then the data-set files,
 * and puts the files out well by well. Wells are compared without case throughout, so "Well.001"
 * belongs to "WELL.bwf". ListDataSetsOfWell filters that same list, so both give a well's files in
 * one order.
 */
#include "io/exportconfig/CWorkspaceScan.h"

#include "io/wizard/CWorkAreaSelection.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kWellFileExtension = "bwf";

// By number; equal numbers ("WELL.01", "WELL.001") by name.
bool ByNumber(const DataSetFile& a, const DataSetFile& b)
{
    // Leading zeros go first, then the shorter text is the smaller number: "007" becomes "7" and
    // comes before "12". Comparing text instead of converting it lets an extension of any length
    // sort without overflow. An extension of zeros only becomes empty and comes first.
    const std::string x = a.extension.substr(std::min(a.extension.find_first_not_of('0'), a.extension.size()));
    const std::string y = b.extension.substr(std::min(b.extension.find_first_not_of('0'), b.extension.size()));
    if (x.size() != y.size())
        return x.size() < y.size();
    if (x != y)
        return x < y;
    return a.fileName < b.fileName;
}

} // namespace

bool CWorkspaceScan::SplitDataSetName(const std::string& fileName, std::string& well, std::string& extension)
{
    if (!CWorkAreaSelection::IsDataSetName(fileName, &well))
        return false;
    // The 1 skips the dot: "WELL.001" with the well "WELL" leaves "001".
    extension = fileName.substr(well.size() + 1);
    return true;
}

std::vector<std::string> CWorkspaceScan::ListGroups(const std::string& workspace)
{
    std::vector<std::string> groups;
    // The whole folder name: a dot in it is part of the group's name.
    for (const CWorkAreaSelection::Group& group : CWorkAreaSelection::Groups(workspace))
        if (path::IsSafeName(group.folder))
            groups.push_back(group.folder);
    return groups;
}

std::vector<DataSetFile> CWorkspaceScan::ListDataSets(const std::string& workspace, const std::string& group)
{
    const std::string folder = path::Join(workspace, group);
    std::vector<std::string> wells;
    // Cuts the four characters of ".bwf".
    for (const std::string& name : files::ListFiles(folder, std::string("*.") + kWellFileExtension))
        wells.push_back(name.substr(0, name.size() - 4));

    std::vector<DataSetFile> all;
    for (const std::string& name : files::ListFiles(folder, "*")) {
        DataSetFile file;
        // A sub-folder can bear a data-set name too, so the name test alone is not enough.
        if (!SplitDataSetName(name, file.well, file.extension) || files::IsFolder(path::Join(folder, name)))
            continue;
        file.fileName = name;
        file.hasWellFile = std::any_of(wells.begin(), wells.end(),
                                       [&](const std::string& w) { return text::EqualsNoCase(w, file.well); });
        all.push_back(std::move(file));
    }

    std::vector<DataSetFile> listed;
    // Appends the files of one well, sorted among themselves; the order of the calls sets the
    // order of the wells.
    auto takeWell = [&](const std::string& well) {
        std::vector<DataSetFile> mine;
        for (const DataSetFile& f : all)
            if (text::EqualsNoCase(f.well, well))
                mine.push_back(f);
        std::sort(mine.begin(), mine.end(), ByNumber);
        listed.insert(listed.end(), mine.begin(), mine.end());
    };
    for (const std::string& well : wells)
        takeWell(well);
    // Each well without a base well file is noted once, by the first spelling met, since takeWell
    // collects its other files whatever their case.
    std::vector<std::string> orphans;
    for (const DataSetFile& f : all)
        if (!f.hasWellFile && std::none_of(orphans.begin(), orphans.end(),
                                           [&](const std::string& w) { return text::EqualsNoCase(w, f.well); }))
            orphans.push_back(f.well);
    for (const std::string& well : orphans)
        takeWell(well);
    return listed;
}

std::vector<DataSetFile> CWorkspaceScan::ListDataSetsOfWell(const std::string& workspace, const std::string& group,
                                                            const std::string& well)
{
    std::vector<DataSetFile> mine;
    for (DataSetFile& f : ListDataSets(workspace, group))
        if (text::EqualsNoCase(f.well, well))
            mine.push_back(std::move(f));
    return mine;
}
