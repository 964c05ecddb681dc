#pragma once
// Base of the platform's exceptions, so a file manager can catch "a file or archive error"
// with one handler.
#include <exception>
#include <string>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return m_message.c_str(); }

protected:
    explicit CException(std::string message) : m_message(std::move(message)) {}

private:
    std::string m_message;
};
