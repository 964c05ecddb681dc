#pragma once
// What went wrong, in words an operator can act on: the text for the exception a failed load
// or save caught. A file error names its cause (the disk is full, access was denied, the path
// is not valid, ...), running out of memory says so, any other exception gives its own text.
#include <exception>
#include <string>

// The text for the exception; "an unknown error" for one that is not a std::exception.
std::string FailureText(const std::exception_ptr& failure);
// The same for the exception being handled; call it inside a catch block.
inline std::string CurrentFailureText() { return FailureText(std::current_exception()); }
