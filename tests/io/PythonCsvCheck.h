#pragma once
// Text tables read back by Python's csv module, as the spreadsheet and DOS programs on the
// other end read them. A check script is written beside the table and run on it with the
// arguments given; it starts from a prelude in which `data` holds the file's bytes (every line
// asserted to end in CR LF), `arg` the arguments after the table's path and
// `table(delimiter, **options)` the rows the csv module reads.
#include "platform/sys/files/FileUtil.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace pythoncsv {

inline constexpr const char* kPrelude =
    "import csv,sys\n"
    "data=open(sys.argv[1],'rb').read()\n"
    "assert data.count(b'\\n')==data.count(b'\\r\\n'),'bare line feeds'\n"
    "arg=sys.argv[2:]\n"
    "def table(delimiter,**options):\n"
    "    return list(csv.reader(open(sys.argv[1],newline='',encoding='latin-1'),delimiter=delimiter,**options))\n";

// True when the script's body passes on the table.
inline bool Check(const std::string& tablePath, const std::string& body, const std::vector<std::string>& args = {})
{
    const std::string scriptPath = tablePath + ".check.py";
    if (!files::WriteFileAtomic(scriptPath, std::string(kPrelude) + body))
        return false;
    std::string command = "python3 '" + scriptPath + "' '" + tablePath + "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    return std::system(command.c_str()) == 0;
}

} // namespace pythoncsv
