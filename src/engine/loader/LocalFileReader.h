#pragma once
// Reads a whole file without blocking the frame: progress steps of the reading, then all its bytes
// (the stream closed), or nothing after an I/O error. Results come on later frames, never inside
// read(). Dropping or closing the reader silences it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "fs/File.h"
#include "fs/FileStream.h"

namespace engine::loader {

class LocalFileReader {
public:
    using Done = std::function<void(std::optional<std::vector<std::uint8_t>> bytes)>;
    using Progress = std::function<void(double loaded, double total)>;

    LocalFileReader() = default;
    ~LocalFileReader();
    LocalFileReader(const LocalFileReader&) = delete;
    LocalFileReader& operator=(const LocalFileReader&) = delete;

    // A read while one runs replaces it.
    void read(const rt::File& file, Done done, Progress progress = {});
    // Stops listening and closes the stream; a close the stream refuses throws rt::Error.
    void close();
    bool reading() const { return static_cast<bool>(stream_); }

private:
    void finish(bool ok);

    std::shared_ptr<rt::FileStream> stream_;
    Done done_;
    Progress progress_;
};

} // namespace engine::loader
