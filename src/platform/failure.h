#pragma once
// A step that cannot be completed. The trivia logic throws it; the plug-in's edge turns it into
// the error a host shows (a number and a description), or passes over it where a chat event
// must never fail.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace quizzle {

// The run-time error numbers that hosts of this kind know and show.
enum class ErrorNumber : std::int32_t {
  Overflow = 6,
  OutOfMemory = 7,
  DivisionByZero = 11,
  TypeMismatch = 13,
  InternalError = 51,
  BadFileName = 52,
  FileNotFound = 53,
  DeviceIo = 57,
  DiskFull = 61,
  InputPastEnd = 62,
  PermissionDenied = 70,
  PathFileAccess = 75,
  PathNotFound = 76,
  ObjectNotSet = 91,
  ObjectRequired = 424,
  MemberNotSupported = 438,
  HostObjectFailed = 440,  // the host's own member reported an error
};

class Failure : public std::runtime_error {
 public:
  // description: UTF-8, a sentence a person understands (what failed, on what).
  Failure(ErrorNumber number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  ErrorNumber number() const noexcept { return number_; }

 private:
  ErrorNumber number_;
};

}  // namespace quizzle
