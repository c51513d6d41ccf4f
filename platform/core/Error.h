#pragma once
// Errors of the runtime carry their exact message texts (many are Chinese and are compared by tests).
#include <stdexcept>
#include <string>

namespace rt {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, int errorID = 0)
        : std::runtime_error(message), errorID_(errorID) {}
    std::string message() const { return what(); }
    int errorID() const { return errorID_; }
    virtual std::string name() const { return "Error"; }

private:
    int errorID_;
};

class ArgumentError : public Error {
public:
    using Error::Error;
    std::string name() const override { return "ArgumentError"; }
};

class RangeError : public Error {
public:
    using Error::Error;
    std::string name() const override { return "RangeError"; }
};

class TypeError : public Error {
public:
    using Error::Error;
    std::string name() const override { return "TypeError"; }
};

class IOError : public Error {
public:
    using Error::Error;
    std::string name() const override { return "IOError"; }
};

} // namespace rt
