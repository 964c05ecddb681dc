#pragma once
// One entry of a general-acquisition channel list: which channel of the acquisition set
// (-1 for "NONE"), whether its signal or its engineering values, the shown caption, the
// entry's position in its list and its sample count.
#include <string>

struct FormattingData {
    int channelIndex = -1;
    int engineering = 0;
    std::string caption;
    int key = 0;
    int count = 0;
};
