/*
 * Gives byte access to files under the documents and application folders and parses key=value
 * configuration texts. The read and write methods pass through resolve, which turns a relative
 * path into a handle, and then hand that handle to FileFoldBase. readConfig also resolves its path
 * but reads through a stream of its own and passes the text to parseConfig.
 */
#include "engine/filesystem/FileUtil.h"

#include "core/Error.h"
#include "core/Log.h"
#include "engine/filesystem/FileFoldBase.h"
#include "fs/FileStream.h"

namespace engine::filesystem {

namespace {

using rt::codec::Result;

// Returns a view into the argument, so the text behind it must outlive the result. For " a b " the
// ends are 1 and 3, which gives the 3 characters "a b".
std::string_view trim(std::string_view s) {
    constexpr std::string_view ws = " \t\r\n\v\f";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

Result<FileUtil::Bytes> readUnder(const std::shared_ptr<rt::File>& folder, const std::string& path,
                                  const std::string& operation) {
    auto file = FileUtil::resolve(folder, path, operation);
    // The text from resolve already names the operation and path, so it is passed on without a
    // second prefix.
    if (!file) return rt::codec::fail(file.error());
    return FileFoldBase::readAll(file.value(), operation);
}

FileStatus writeUnder(const FileUtil::Bytes& bytes, const std::shared_ptr<rt::File>& folder, const std::string& path,
                      const std::string& operation) {
    auto file = FileUtil::resolve(folder, path, operation);
    if (!file) return FileStatus::failure(file.error());
    return FileFoldBase::writeAll(bytes, file.value(), operation);
}

} // namespace

Result<std::shared_ptr<rt::File>> FileUtil::resolve(const std::shared_ptr<rt::File>& folder, const std::string& path,
                                                    const std::string& operation) {
    // The folder's path, "/" and the given path: leading "/"s name the folder's own root, not the disk's.
    auto start = path.find_first_not_of('/');
    // "//cfg/a.ini" becomes "cfg/a.ini"; an empty path or one of slashes alone becomes "".
    std::string relative = start == std::string::npos ? std::string() : path.substr(start);
    try {
        return folder->resolvePath(relative);
    } catch (const rt::Error& e) {
        return rt::codec::fail(FileStatus::failure(operation, path, e.message()).error());
    }
}

FileStatus FileUtil::writeDocument(const Bytes& bytes, const std::string& path) {
    return writeUnder(bytes, rt::File::documentsDirectory(), path, "FileUtil.writeDocument");
}

Result<FileUtil::Bytes> FileUtil::readDocument(const std::string& path) {
    return readUnder(rt::File::documentsDirectory(), path, "FileUtil.readDocument");
}

FileStatus FileUtil::writeAppFile(const Bytes& bytes, const std::string& path) {
    return writeUnder(bytes, rt::File::applicationDirectory(), path, "FileUtil.writeAppFile");
}

Result<FileUtil::Bytes> FileUtil::readAppFile(const std::string& path) {
    return readUnder(rt::File::applicationDirectory(), path, "FileUtil.readAppFile");
}

FileUtil::Config FileUtil::readConfig(const std::string& path) {
    std::string text;
    try {
        auto file = resolve(rt::File::documentsDirectory(), path, "FileUtil.readConfig");
        // Rethrown so that a refused path and a failed read end in the same catch and the same
        // trace line.
        if (!file) throw rt::ArgumentError(file.error(), 2004);
        rt::FileStream stream;
        stream.open(*file.value(), rt::FileMode::READ);
        text = stream.readMultiByte(stream.bytesAvailable(), "iso-8859-1");
        stream.close();
    } catch (const rt::Error& e) {
        rt::traceText("FileUtil.readConfig():出现错误:" + e.message());
    }
    // A failed read and an empty file both arrive here with no text, so the caller cannot tell
    // them apart by the table.
    if (text.empty()) return {};
    return parseConfig(text);
}

FileUtil::Config FileUtil::parseConfig(const std::string& text) {
    Config table;
    std::string_view rest = text;
    for (;;) {
        auto lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Cut before "=" is looked for, so a ";" inside a value ends it: "name = a;b=c" stores "a"
        // under "name".
        if (auto semi = line.find(';'); semi != std::string_view::npos) line = line.substr(0, semi);
        line = trim(line);
        auto eq = line.find('=');
        // The line is trimmed by now, so a position above 0 guarantees a key that is not empty;
        // "=x" is skipped.
        if (eq != std::string_view::npos && eq > 0) {
            // Only the text between the first and a second "=" is the value.
            auto second = line.find('=', eq + 1);
            // For "k = a=b" the signs are at 2 and 5, so 2 characters are taken from 3 on, and "
            // a" is trimmed to "a".
            std::string_view value = line.substr(eq + 1, second == std::string_view::npos ? std::string_view::npos : second - eq - 1);
            // Sections do not separate keys, so a repeated key anywhere in the text replaces the
            // earlier value.
            table[std::string(trim(line.substr(0, eq)))] = std::string(trim(value));
        }
        // Tested after the line is handled, so a last line without LF still counts.
        if (lf == std::string_view::npos) break;
    }
    return table;
}

} // namespace engine::filesystem
