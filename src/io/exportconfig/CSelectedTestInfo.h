#pragma once
// One data-set file the data-export wizard listed: its key "<well> ; <extension>", whether
// the user chose it, and the date text it was listed with.
#include "platform/core/CObject.h"

#include <string>

class CSelectedTestInfo : public CObject {
public:
    explicit CSelectedTestInfo(std::string key);

    const std::string& GetKey() const { return m_strKey; }
    // The text of the key before " ;" and after "; ".
    std::string GetWellTitle() const;
    std::string GetExtension() const;
    // The well title, "." and the extension.
    const std::string& GetFileName() const { return m_strFileName; }
    int IsSelected() const { return m_bSelected; }
    void SetSelected(int flag) { m_bSelected = flag ? 1 : 0; }
    void Toggle() { m_bSelected = m_bSelected ? 0 : 1; }
    const std::string& GetDate() const { return m_strDate; }
    void SetDate(const std::string& date) { m_strDate = date; }
    void SetExtension(const std::string& extension) { m_strExtension = extension; }
    const std::string& GetGroup() const { return m_strGroup; }
    void SetGroup(const std::string& group) { m_strGroup = group; }

    static std::string MakeKey(const std::string& well, const std::string& extension);

private:
    std::string m_strKey;
    int m_bSelected = 0;
    std::string m_strDate;
    std::string m_strExtension;
    std::string m_strGroup;
    std::string m_strFileName;
};
