// What a step that can fail gives back: its value, or the system's reason why
// there is none and its kind. The file layer, the eject, the display, the
// toolkit lock and the standard output answer this way.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

// What kind of failure a step met, set by each side from its own codes (errno,
// GetLastError) so that the window's plain words never depend on a text.
enum class FailureKind { other, full, writeProtected, noPermission, gone, notKept };

// The reason a step failed, in the system's words ("No space left on device"),
// and its kind.
struct Failure {
    std::string reason;
    FailureKind kind = FailureKind::other;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : reason_(std::move(failure.reason)), kind_(failure.kind) {}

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
    FailureKind kind() const { return kind_; }

private:
    std::optional<T> value_;
    std::string reason_;
    FailureKind kind_ = FailureKind::other;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), reason_(std::move(failure.reason)), kind_(failure.kind) {}

    explicit operator bool() const { return !failed_; }
    const std::string& reason() const { return reason_; }
    FailureKind kind() const { return kind_; }

private:
    bool failed_ = false;
    std::string reason_;
    FailureKind kind_ = FailureKind::other;
};

}  // namespace platform
