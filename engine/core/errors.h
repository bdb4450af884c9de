// The engine's error kinds. Texts quoted by the game's rules are the messages of these errors.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Each error class defines its destructor in errors.cpp, so that its vtable and type information
// are emitted there once instead of in every file that throws or catches it.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    ~Error() override;
};

class KeyNotFoundError : public Error {
  public:
    using Error::Error;
    ~KeyNotFoundError() override;
};
class DuplicateKeyError : public Error {
  public:
    using Error::Error;
    ~DuplicateKeyError() override;
};
class InvalidOperationError : public Error {
  public:
    using Error::Error;
    ~InvalidOperationError() override;
};
class InvalidCastError : public Error {
  public:
    using Error::Error;
    ~InvalidCastError() override;
};
class NotImplementedError : public Error {
  public:
    using Error::Error;
    ~NotImplementedError() override;
};
class OutOfRangeError : public Error {
  public:
    using Error::Error;
    ~OutOfRangeError() override;
};
class FormatError : public Error {
  public:
    using Error::Error;
    ~FormatError() override;
};

// A designer asset that cannot be used: names the file, the JSON pointer and what was expected.
class AssetError : public Error {
  public:
    AssetError(std::string file, std::string pointer, std::string what);
    ~AssetError() override;
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& detail() const { return detail_; }

  private:
    std::string file_, pointer_, detail_;
};

}  // namespace engine
