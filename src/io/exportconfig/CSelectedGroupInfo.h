#pragma once
// One group (a folder of wells) chosen in the data-export wizard, with the data-set files
// listed from it in the order they were first listed.
#include "io/exportconfig/CSelectedTestInfo.h"
#include "platform/core/CObject.h"

#include <memory>
#include <string>
#include <vector>

class CSelectedGroupInfo : public CObject {
public:
    explicit CSelectedGroupInfo(std::string name) : m_strName(std::move(name)) {}

    const std::string& GetName() const { return m_strName; }
    // The new item.
    CSelectedTestInfo* AddItem(const std::string& key);
    // The index of the item of exactly that key, or -1.
    int FindItem(const std::string& key) const;
    CSelectedTestInfo* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    int CountSelected() const;

private:
    std::string m_strName;
    std::vector<std::unique_ptr<CSelectedTestInfo>> m_Items;
};
