#pragma once
// The outcome of a file operation whose failure goes back to its caller instead of being thrown:
// success, or an error text naming the operation, the path and the cause.
#include <string>
#include <utility>

namespace engine::filesystem {

class FileStatus {
public:
    static FileStatus success() { return FileStatus(); }
    static FileStatus failure(const std::string& operation, const std::string& path, const std::string& message) {
        FileStatus s;
        s.error_ = operation + "(" + path + "): " + (message.empty() ? std::string("failed") : message);
        return s;
    }

    // An error text that already names the operation and path.
    static FileStatus failure(std::string error) {
        FileStatus s;
        s.error_ = error.empty() ? std::string("failed") : std::move(error);
        return s;
    }

    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    // Empty for a success.
    const std::string& error() const { return error_; }

private:
    FileStatus() = default;
    std::string error_;
};

} // namespace engine::filesystem
