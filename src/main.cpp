#include "program/CkovApp.h"

int main(int argc, char** argv)
{
    CkovApp app;
    return app.Run(argc, argv);
}
