/*
 * Supplies the file list page with its texts and with the ".wf" files of the converter's folder;
 * moving names between the lists and storing the choice are left to the base class.
 */
#include "io/convert/CBatchImporBWFPage2.h"

#include "io/dos/CConvert_Mgr.h"
#include "platform/sys/files/FileUtil.h"

CBatchImporBWFPage2::CBatchImporBWFPage2(CConvert_Mgr& converter)
    : CDOSFileListPage(MakeTemplate(IDD, "Select Files To Convert",
                                    "Select Well Files to be converted to KOV format Base Well Files.",
                                    "Available DOS Well Files", "Well Files To Be Converted"),
                       converter)
{
}

std::vector<std::string> CBatchImporBWFPage2::FindFiles() const
{
    return files::ListFiles(m_converter.GetDOSPath(), "*.wf");
}
