/*
 * Supplies the file-list page with the tests to offer: normally the converter's files for the
 * chosen well, in the pressure-transient mode each ".dae" file of the DOS folder.
 */
#include "io/convert/CImportOldFmt_Page3.h"

#include "io/dos/CConvert_Mgr.h"
#include "platform/sys/files/FileUtil.h"

CImportOldFmt_Page3::CImportOldFmt_Page3(CConvert_Mgr& converter, const int& dravOnly)
    : CDOSFileListPage(MakeTemplate(IDD, "Select the Tests",
                                    "Each of the available Data Files represents a test taken at the given well.  These "
                                    "will be consolidated into one Data Set.  A Data Set represents a collection of "
                                    "tests taken during a visit to the well.",
                                    "Available Test Data Files", "Add to Data Set"),
                       converter),
      m_dravOnly(dravOnly)
{
}

std::vector<std::string> CImportOldFmt_Page3::FindFiles() const
{
    // The mode is read through the reference on each call, so a change made on page 2 counts at
    // the next refill. The well's name plays no part in this branch.
    if (m_dravOnly)
        return files::ListFiles(m_converter.GetDOSPath(), "*.dae");
    return m_converter.FilesOfWell(m_converter.GetWellFile());
}
