/*
 * Saves the current folder around the modal run and puts it back through the error-code calls, so
 * a file-system error there does not cost the wizard's result.
 */
#include "io/convert/CDOSWizardSheet.h"

#include <filesystem>

CDOSWizardSheet::CDOSWizardSheet(const std::string& caption, CWnd* parent) : CPropertySheet(caption, parent) {}

INT_PTR CDOSWizardSheet::DoModal()
{
    std::error_code ec;
    const auto current = std::filesystem::current_path(ec);
    const INT_PTR result = CPropertySheet::DoModal();
    if (!ec)
        std::filesystem::current_path(current, ec);
    return result;
}
