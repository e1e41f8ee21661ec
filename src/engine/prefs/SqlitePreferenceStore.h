#pragma once
// The preference store the game keeps on disk: one SQLite database file, every set committed on
// its own so that a crash right after a set loses nothing.

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "core/prefs/PreferenceStore.h"

namespace qf {

/// A PreferenceStore backed by a SQLite database file (WAL journal).
///
/// Not thread-safe: use one instance from one thread at a time. Several instances (and several
/// processes) may open the same file; each sees the others' sets as soon as they return.
///
/// Errors: getters and hasKey() never throw; a database failure there is logged once per store
/// and the fallback is returned. entry(), entries(), the setters and deleteKey() throw
/// std::runtime_error carrying SQLite's message (disk full, read-only file, locked too long).
/// A write that finds the store locked by another process is logged once; until a write succeeds
/// again, later writes wait only briefly for the lock instead of the full two seconds.
///
/// A new store (no file, or an empty one) is laid out beside the path and moved into place in
/// one step, so a process killed while creating it leaves no half-made file. In a folder that
/// cannot be written, a store is opened for reading even when it is in WAL mode.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  /// What open() does with a file that exists but is not a usable store (not a SQLite database,
  /// a database without the preference table or with other columns, damaged, unreadable).
  enum class InvalidFile {
    /// Rename it (and its -wal/-shm/-journal companions) to `<name>.invalid-YYYYMMDD-HHMMSS`,
    /// local time, with `-2`, `-3`... appended if taken; log one error naming both paths; then
    /// start a fresh store at the path. Nothing is deleted. An empty (zero-byte) file holds
    /// nothing to keep and is initialised in place instead.
    MoveAside,
    /// Throw NotAStore and leave the file as it was: a file that does not start like a SQLite
    /// database is never handed to SQLite; another program's database is only read (SQLite may
    /// still complete a journal left beside it, as any reader would). An empty file counts as
    /// not a store here.
    Fail,
  };

  /// What open() does when nothing exists at the path.
  enum class MissingFile {
    Create,  ///< create a fresh store, and its parent directories
    Fail,    ///< throw NoSuchStore, creating nothing
  };

  /// Thrown by open() with MissingFile::Fail when nothing exists at the path.
  class NoSuchStore : public std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  /// Thrown by open() with InvalidFile::Fail when the file is not a usable store.
  class NotAStore : public std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  /// Opens (or creates) the store at `path`. Throws NoSuchStore / NotAStore as the policies say,
  /// and std::runtime_error when the file cannot be used for another reason (directory cannot be
  /// created, database locked by another process for too long, I/O error, move aside failed).
  static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& path,
                                                     InvalidFile invalid = InvalidFile::MoveAside,
                                                     MissingFile missing = MissingFile::Create);

  /// `$XDG_DATA_HOME/quadflight/prefs.sqlite`, or `$HOME/.local/share/quadflight/prefs.sqlite`
  /// when XDG_DATA_HOME is unset, empty or relative. Throws std::runtime_error when HOME is
  /// needed but unset or empty. Reads the environment on every call.
  static std::filesystem::path defaultPath();

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  /// The database file this store reads and writes.
  const std::filesystem::path& path() const;

  bool hasKey(const std::string& key) const override;
  float getFloat(const std::string& key, float fallback = 0.f) const override;
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
  std::string getString(const std::string& key, const std::string& fallback = {}) const override;
  /// Throws std::invalid_argument for NaN, which SQLite cannot hold; infinities are stored.
  void setFloat(const std::string& key, float value) override;
  void setInt(const std::string& key, std::int32_t value) override;
  void setString(const std::string& key, const std::string& value) override;
  bool deleteKey(const std::string& key) override;
  /// Sets and deletes that failed (and threw) since the store was opened: changes the file lacks.
  int unsavedChanges() const;
  std::optional<PrefEntry> entry(const std::string& key) const override;
  std::vector<PrefEntry> entries() const override;

 private:
  struct Impl;
  explicit SqlitePreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace qf
