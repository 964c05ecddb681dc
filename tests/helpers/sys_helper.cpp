// A small second program for the tests of the instance lock, the message port and process
// start. It reports what happened by appending lines to a status file.
//   sys_helper hold  <folder> <status>   take the instance lock and serve front requests
//   sys_helper ask   <folder> <status>   find the lock taken and ask the holder to the front
//   sys_helper child <folder> <status>   open a message port and end on "KOVAnalysisClose"
//   sys_helper args  <out> [args...]     write each argument, NUL-terminated, and exit 7
//   sys_helper /analyze=<path> ...        an analysis child: report the arguments to
//                                         "analysis-child.status" in the runtime folder, open a
//                                         message port there, end on "KOVAnalysisClose"
#include "platform/sys/CInstanceLock.h"
#include "platform/sys/CMessagePort.h"
#include "platform/sys/files/FileUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstring>

namespace {

void Report(const char* path, const QByteArray& line)
{
    QFile f(QString::fromLocal8Bit(path));
    if (f.open(QIODevice::Append))
        f.write(line + "\n");
}

} // namespace

// Plays the analysis child the session starts, with the session's own arguments.
int AnalysisChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTimer::singleShot(10000, &app, [&app] { app.exit(3); });
    const std::string folder = files::RuntimeFolder();
    const std::string status = folder + "analysis-child.status";
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    QByteArray args;
    for (int i = 1; i < argc; ++i)
        args += (i > 1 ? "|" : "") + QByteArray(argv[i]);
    Report(status.c_str(), pid + " args " + args);
    CMessagePort port(folder);
    QObject::connect(&port, &CMessagePort::messageReceived, [&app, &status, pid](const QString& message) {
        if (message != "KOVAnalysisClose")
            return;
        Report(status.c_str(), pid + " closing");
        // Takes a while to end, so a parent that does not wait would be seen.
        QTimer::singleShot(300, &app, [&app, &status, pid] {
            Report(status.c_str(), pid + " exited");
            app.exit(0);
        });
    });
    if (!port.Open())
        return 5;
    return app.exec();
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strncmp(argv[1], "/analyze=", 9) == 0)
        return AnalysisChild(argc, argv);
    if (argc < 3)
        return 64;
    const std::string mode = argv[1];
    if (mode == "args") {
        QFile f(QString::fromLocal8Bit(argv[2]));
        if (!f.open(QIODevice::WriteOnly))
            return 65;
        for (int i = 3; i < argc; ++i)
            f.write(argv[i], static_cast<qint64>(std::strlen(argv[i]) + 1));
        return 7;
    }
    if (argc < 4)
        return 64;
    QCoreApplication app(argc, argv);
    const std::string folder = argv[2];
    const char* status = argv[3];
    // Never outlive a test that forgot us.
    QTimer::singleShot(10000, &app, [&app] { app.exit(3); });

    if (mode == "hold" || mode == "ask") {
        CInstanceLock lock("KOVPreventSecondInstance", folder);
        if (lock.Acquire()) {
            QObject::connect(&lock, &CInstanceLock::frontRequested, [status] { Report(status, "front"); });
            Report(status, "first");
            return mode == "hold" ? app.exec() : 2;
        }
        Report(status, "second");
        if (mode == "hold")
            return 1;
        const bool taken = lock.RequestFront();
        Report(status, taken ? "asked" : "not asked");
        return taken ? 0 : 4;
    }
    if (mode == "child") {
        CMessagePort port(folder);
        QObject::connect(&port, &CMessagePort::messageReceived, [&app, status](const QString& message) {
            Report(status, "got " + message.toUtf8());
            if (message == "KOVAnalysisClose")
                app.exit(0);
        });
        if (!port.Open())
            return 5;
        Report(status, "ready");
        return app.exec();
    }
    return 64;
}
