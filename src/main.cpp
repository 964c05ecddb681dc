#include "platform/core/BuildStamp.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", GetBuildText().c_str());
            return 0;
        }
    }
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle("Brindlemark");
    frame.resize(1024, 720);
    frame.show();
    return app.exec();
}
