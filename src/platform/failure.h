#pragma once
// A step that cannot be completed. The trivia logic throws it; the plug-in's edge turns it into
// the error a host shows (a number and a description), or passes over it where a chat event
// must never fail.
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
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
  Failure(ErrorNumber number, const std::string& description) : std::runtime_error(description), number_(number) {}
  ErrorNumber number() const noexcept { return number_; }

 private:
  ErrorNumber number_;
};

// The one exception guard: runs `step` and returns what it threw as a Failure (out of memory as
// error 7, any other exception as error 51), or nothing when it completed. The plug-in's edge
// turns the failure into the call's error; a chat event, which must never fail, passes over it.
template <class Step>
std::optional<Failure> Guarded(Step&& step) noexcept {
  try {
    step();
    return std::nullopt;
  } catch (const Failure& failure) {
    return failure;
  } catch (const std::bad_alloc&) {
    return Failure(ErrorNumber::OutOfMemory, "Out of memory");
  } catch (const std::exception& unexpected) {
    return Failure(ErrorNumber::InternalError, unexpected.what());
  } catch (...) {
    return Failure(ErrorNumber::InternalError, "Unexpected internal error");
  }
}

}  // namespace quizzle
