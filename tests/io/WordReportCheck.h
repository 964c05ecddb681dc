#pragma once
// What a Word Report summary file holds for data sets stamped 12/21/26 09:30 whose records
// carry the motor comment and production date below: the header's 106 values, every row as
// long, every line ending with the delimiter, "#" around the date and around the six named
// columns that hold a value, nowhere else.
// Read by Python's csv module; and what "export.cfg" holds.
#include "io/exportconfig/CDataExportInfo.h"
#include "io/exportconfig/CDataExportMgr.h"
#include "platform/sys/files/FileUtil.h"

#include <cstdlib>
#include <string>

namespace wordreportcheck {

inline constexpr const char* kMotorComment = "Motor, rewound";
inline constexpr const char* kProductionDate = "12/01/26";

// True when the summary holds; the script is written into the scratch folder.
[[nodiscard]] inline bool SummaryHolds(const std::string& csv, const std::string& scratch)
{
    const std::string script =
        "import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='latin-1')))\n"
        "assert len(rows)>=2,len(rows)\n"
        "assert len(rows[0])==2+106+1 and rows[0][-1]=='',rows[0][-2:]\n"
        "h=rows[0][2:]\n"
        "assert 'omment' in h[44],h[44]\n"
        "for r in rows[1:]:\n"
        "    assert len(r)==len(rows[0]),len(r)\n"
        "    assert r[1]=='#12/21/26 - 09:30#',r[1]\n"
        "    assert r[-1]=='',r[-1]\n"
        "    v=r[2:-1]\n"
        "    assert v[44]=='#Motor_ rewound#',v[44]\n"
        "    assert v[33]=='#12/01/26#',v[33]\n"
        "    for k in (38,48,49,94):\n"
        "        assert v[k]=='X' or (v[k].startswith('#') and v[k].endswith('#')),(k,v[k])\n"
        "    assert all(not c.startswith('#') for i,c in enumerate(v) if i not in (33,38,44,48,49,94))\n";
    const std::string path = scratch + "/word_report_check.py";
    return files::WriteFileAtomic(path, script) &&
           std::system(("python3 '" + path + "' '" + csv + "'").c_str()) == 0;
}

// The columns chosen in the work area's "export.cfg", over every class.
inline int ChosenInConfig(const std::string& workspace)
{
    CDataExportMgr stored;
    stored.SetWorkspace(workspace);
    stored.RegisterClasses();
    stored.LoadConfig(1);
    int chosen = 0;
    for (const auto& info : stored.GetClasses())
        chosen += info->CountChosen();
    stored.ReleaseAll();
    return chosen;
}

} // namespace wordreportcheck
