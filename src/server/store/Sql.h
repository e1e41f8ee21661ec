#pragma once
// A small owning layer over one SQLite connection for the service's store: statements are always
// prepared and their values bound, never pasted into SQL text. Failures throw StoreError.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qf::server {

/// A failed storage call, with SQLite's message.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One prepared statement; its connection must outlive it.
class SqlStatement {
 public:
  SqlStatement(sqlite3* db, std::string_view sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  /// Binds the values to ?1, ?2, ... in order and returns the statement for stepping.
  template <typename... Values>
  SqlStatement& with(const Values&... values) {
    int index = 0;
    (bindOne(++index, values), ...);
    return *this;
  }
  /// True while a row is available. Throws StoreError.
  bool step();
  /// Steps to completion (for statements that return no rows).
  void run();
  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  bool isNull(int column) const;

 private:
  void bindOne(int index, std::int64_t value);
  void bindOne(int index, int value) { bindOne(index, static_cast<std::int64_t>(value)); }
  void bindOne(int index, double value);
  void bindOne(int index, std::string_view value);
  void bindOne(int index, const std::string& value) { bindOne(index, std::string_view(value)); }
  void bindOne(int index, const char* value) { bindOne(index, std::string_view(value)); }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

/// One open connection in WAL mode, each statement committed when it completes.
class SqlConnection {
 public:
  /// Opens (creating it and its folders) the database file at `path`. Throws StoreError.
  explicit SqlConnection(const std::filesystem::path& path);
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  /// Runs fixed SQL text (schema, pragmas, transactions); never for values from outside.
  void exec(const char* sql);
  /// Prepares a statement; bind its values with `with`.
  SqlStatement prepare(std::string_view sql) { return SqlStatement(db_, sql); }
  std::int64_t lastInsertId() const;
  int changes() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace qf::server
