#pragma once

#include <stdexcept>
#include <string>

namespace rt {

/// The platform's general error; `what()` is the exact message the program gave.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

/// A call made with an argument it cannot take.
class ArgumentError : public Error {
  public:
    using Error::Error;
};

/// A value of another kind than the one asked for (an event that is not of the kind its listener takes).
class TypeError : public Error {
  public:
    using Error::Error;
};

/// A class or object that fails a structural check (a missing constant, a wrong base).
class VerifyError : public Error {
  public:
    using Error::Error;
};

}  // namespace rt
