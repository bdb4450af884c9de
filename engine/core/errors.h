// The engine's error kinds. Texts quoted by the game's rules are the messages of these errors.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class KeyNotFoundError : public Error {
  public:
    using Error::Error;
};
class DuplicateKeyError : public Error {
  public:
    using Error::Error;
};
class InvalidOperationError : public Error {
  public:
    using Error::Error;
};
class InvalidCastError : public Error {
  public:
    using Error::Error;
};
class NotImplementedError : public Error {
  public:
    using Error::Error;
};
class OutOfRangeError : public Error {
  public:
    using Error::Error;
};
class FormatError : public Error {
  public:
    using Error::Error;
};

// A designer asset that cannot be used: names the file, the JSON pointer and what was expected.
class AssetError : public Error {
  public:
    AssetError(std::string file, std::string pointer, std::string what)
        : Error(Compose(file, pointer, what)),
          file_(std::move(file)),
          pointer_(std::move(pointer)),
          detail_(std::move(what)) {}
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& detail() const { return detail_; }

  private:
    static std::string Compose(const std::string& f, const std::string& p, const std::string& w) {
        std::string s = f;
        if (!p.empty()) s += ": at " + p;
        return s + ": " + w;
    }
    std::string file_, pointer_, detail_;
};

}  // namespace engine
