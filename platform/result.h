// What a platform step gives back: its value, or the system's reason why
// there is none. One style for every facility that can fail.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

// The reason a step failed, in the system's words ("No space left on device").
struct Failure {
    std::string reason;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : reason_(std::move(failure.reason)) {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // The value, or fallback when the step failed.
    T valueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }
    T valueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }
    // Empty when the step succeeded.
    const std::string& reason() const { return reason_; }

private:
    std::optional<T> value_;
    std::string reason_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), reason_(std::move(failure.reason)) {}

    explicit operator bool() const { return !failed_; }
    const std::string& reason() const { return reason_; }

private:
    bool failed_ = false;
    std::string reason_;
};

}  // namespace platform
