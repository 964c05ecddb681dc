#pragma once
// The system clipboard, plain text only.
#include <string>

class Clipboard {
public:
    enum class Result { Copied, Unavailable };

    // Replaces the clipboard's contents with the text; Unavailable leaves them as they were.
    [[nodiscard]] static Result SetText(const std::string& text);
    // The clipboard's plain text, empty when it holds none.
    static std::string GetText();
};
