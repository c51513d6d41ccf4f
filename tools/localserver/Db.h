#pragma once
// A thin SQLite wrapper. Every value reaches SQL through a bound parameter; statement texts are
// constants of this program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace localserver {

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Stmt {
public:
    Stmt(sqlite3* db, std::string_view sql);
    ~Stmt();
    Stmt(Stmt&& other) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& operator=(Stmt&&) = delete;

    // Binds the values to ?1, ?2, ... in order.
    template <class... A>
    Stmt& bindAll(const A&... values) {
        int index = 1;
        (bindOne(index++, values), ...);
        return *this;
    }
    void bindOne(int index, std::int64_t value);
    void bindOne(int index, int value) { bindOne(index, static_cast<std::int64_t>(value)); }
    void bindOne(int index, long long value) { bindOne(index, static_cast<std::int64_t>(value)); }
    void bindOne(int index, double value);
    void bindOne(int index, std::string_view value);
    void bindOne(int index, const std::string& value) { bindOne(index, std::string_view(value)); }
    void bindOne(int index, const char* value) { bindOne(index, std::string_view(value)); }
    void bindOne(int index, std::nullptr_t);
    void bindOne(int index, const std::optional<std::int64_t>& value);

    // True while a row is ready.
    bool step();
    std::int64_t i64(int column) const;
    int i32(int column) const { return static_cast<int>(i64(column)); }
    double f64(int column) const;
    std::string text(int column) const;
    std::string blob(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool done_ = false;
};

class Db {
public:
    Db() = default;
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void open(const std::filesystem::path& file);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs statements without parameters (schema, pragmas).
    void exec(std::string_view sql);
    Stmt prepare(std::string_view sql) { return Stmt(db_, sql); }

    template <class... A>
    void run(std::string_view sql, const A&... values) {
        Stmt s(db_, sql);
        s.bindAll(values...);
        while (s.step()) {
        }
    }
    // The first column of the first row, if there is a row and it is not null.
    template <class... A>
    std::optional<std::int64_t> integer(std::string_view sql, const A&... values) {
        Stmt s(db_, sql);
        s.bindAll(values...);
        if (s.step() && !s.isNull(0)) return s.i64(0);
        return std::nullopt;
    }
    template <class... A>
    std::optional<std::string> string(std::string_view sql, const A&... values) {
        Stmt s(db_, sql);
        s.bindAll(values...);
        if (s.step() && !s.isNull(0)) return s.text(0);
        return std::nullopt;
    }
    template <class... A>
    std::int64_t count(std::string_view sql, const A&... values) {
        return integer(sql, values...).value_or(0);
    }

    std::int64_t lastInsertId() const;
    int changes() const;

    // Commits when commit() was called, rolls back otherwise.
    class Transaction {
    public:
        explicit Transaction(Db& db);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Db& db_;
        bool done_ = false;
    };

private:
    sqlite3* db_ = nullptr;
};

} // namespace localserver
