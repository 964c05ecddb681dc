#pragma once
// What the benchmarks that start the whole program share: a new user's folders, a few turns of
// the event loop, and milliseconds between two clock readings.
#include "platform/sys/files/FileUtil.h"

#include <QApplication>
#include <QDir>

#include <chrono>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace benchuser {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A new user: every XDG folder under a fresh temporary folder named after the benchmark (and
// the run, when one benchmark starts the program several times); its path.
inline std::string FreshUser(const std::string& name)
{
    const std::string root = QDir::tempPath().toStdString() + "/" + name + "_" + std::to_string(::getpid());
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string folder = root + "/" + v;
        files::CreateFolder(folder);
        ::setenv(v, folder.c_str(), 1);
    }
    return root;
}

inline void Pump()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

} // namespace benchuser
