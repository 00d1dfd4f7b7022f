#pragma once
#include <stdexcept>
#include <string>

namespace Korvel::Variables {

// A variable type that has no text form for the save store.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A text that does not read as the variable's type.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number text outside the range of the variable's type.
class OverflowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Korvel::Variables
