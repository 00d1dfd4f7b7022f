#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// Whole-file text storage inside one folder. Every name is a plain file name in that
// folder: empty names, ".", "..", absolute names and names with '/', '\\' or NUL are
// refused, so no operation reaches outside the folder.
class FileStore {
public:
    static constexpr int MaxBackups = 99;

    explicit FileStore(std::filesystem::path folder);
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // True when `name` may be used; otherwise false with the reason in `error`.
    static bool IsValidName(std::string_view name, std::string* error = nullptr);

    static constexpr size_t NoSizeLimit = SIZE_MAX;

    // The whole file; nullopt with the reason when it is missing or unreadable, or larger than
    // `maxBytes` (then not read at all, and `tooLarge` is set).
    std::optional<std::string> ReadText(const std::string& name, std::string* error = nullptr,
                                        size_t maxBytes = NoSizeLimit, bool* tooLarge = nullptr) const;

    // A folder removed while the game runs is made again by the next write.
    // Writes a temporary file beside `name`, syncs it, keeps the current file as
    // `name.bak1` (older ones move up to `name.bak<keepBackups>`), then renames the
    // temporary over `name`. A crash at any point leaves a complete `name`; on failure
    // the previous file is untouched and false is returned with the reason.
    bool WriteTextAtomic(const std::string& name, std::string_view text, int keepBackups = 0,
                         std::string* error = nullptr) const;

    // Off by default. On, WriteTextAtomicQueued hands its writes to a writer thread of this
    // store, so a frame that saves pays no disk time. Turning it off waits for the queue.
    void SetBackgroundWrites(bool on);
    bool BackgroundWrites() const { return _background != nullptr; }
    // As WriteTextAtomic, with the same guarantees once the write lands. With background writes
    // on, `text` is queued by swapping buffers (it comes back holding an older text, its capacity
    // kept for the next save); a write of `name` still waiting is replaced by this newer one.
    // A queued write reports no failure of its own: false means an earlier queued write failed
    // (its reason in `error`), the new text is queued all the same. Off: written at once.
    bool WriteTextAtomicQueued(const std::string& name, std::string& text, int keepBackups = 0,
                               std::string* error = nullptr) const;
    // Waits until every queued write has landed; false with the first failure since the last
    // report. Every other operation on a file waits for the queue too, so a read, a delete or a
    // direct write always comes after the queued writes; the store's destructor flushes as well.
    bool FlushWrites(std::string* error = nullptr) const;
    // With background writes on, makes room in the queue for a text of `bytes` written as `name`,
    // so that its first queued writes allocate nothing (a game sizes this when it loads).
    void ReserveQueuedWrite(const std::string& name, size_t bytes) const;

    // True when `name` is still the very file this store last wrote there through
    // WriteTextAtomic, untouched since, and that write was `text`: writing it again would
    // change nothing but the backups.
    bool HoldsWritten(const std::string& name, std::string_view text) const;
    // Off by default. On, an atomic write that HoldsWritten finds changes nothing is skipped,
    // backups included: a batch run's autosaves of a finished, idle game cost a compare.
    void SetSkipUnchangedWrites(bool skip) {
        WaitForQueue();  // the writer thread reads it
        _skipUnchanged = skip;
    }

    // Atomic writes sync to the disk (on by default). A batch run may turn it off: its files
    // are still replaced whole by rename, but a power cut may lose the latest versions.
    void SetSyncWrites(bool sync) {
        WaitForQueue();  // the writer thread reads it
        _syncWrites = sync;
    }

    // The backups of one file rotate at most once per `seconds` of wall time (0, the default:
    // at every write). A batch run saves hundreds of times a wall second; this way its backups
    // are as recent in wall time as a desktop game's, for one rotation a second. Every write
    // still replaces the file whole by rename, and the first write over a file always rotates.
    void SetMinBackupInterval(double seconds) {
        WaitForQueue();  // the writer thread reads it
        _minBackupInterval = seconds;
    }
    // The monotonic seconds that interval is measured in (tests step their own).
    void SetMonotonicClock(std::function<double()> now) {
        WaitForQueue();  // the writer thread reads it
        _now = std::move(now);
    }
    double MonotonicNow() const { return Now(); }

    // A batch run's periodic saves fall due at most once per `seconds` of that same wall time
    // (0, the default: at every due point). A due point that comes sooner is put off to the
    // first one after it; saves at quit, focus loss and sub-level change never wait. The
    // savers ask SaveDue with the MonotonicNow of their last write.
    void SetMinSaveInterval(double seconds) { _minSaveInterval = seconds; }
    bool SaveDue(double lastWriteAt) const {
        return _minSaveInterval <= 0 || !(Now() - lastWriteAt < _minSaveInterval);
    }

    // The existing backups of `name`, newest first.
    std::vector<std::string> BackupNames(const std::string& name) const;

    // Keeps `text` as "<name>.damaged-<utcSeconds>", or "-2", "-3"... after the seconds when
    // that copy exists already: one copy never replaces another. Returns the name used, or
    // nullopt with the reason.
    std::optional<std::string> KeepDamagedCopy(const std::string& name, std::string_view text, long long utcSeconds,
                                               std::string* error = nullptr) const;
    // Renames `name` itself to its first free damaged name (as KeepDamagedCopy names them), for
    // a file too large to copy. Returns the name used, or nullopt with the reason.
    std::optional<std::string> MoveDamagedAside(const std::string& name, long long utcSeconds,
                                                std::string* error = nullptr) const;
    // Deletes `name` and all its backups; missing files are no error.
    bool DeleteWithBackups(const std::string& name, std::string* error = nullptr) const;
    // Removes the temporaries that an interrupted write of a process no longer running left
    // behind. Returns how many were removed.
    int RemoveLeftoverTemporaries() const;

    bool Exists(const std::string& name) const;
    // Plain files directly in the folder, sorted; subfolders and our temporaries are left out.
    std::vector<std::string> List() const;
    // Deleting a missing file succeeds.
    bool Delete(const std::string& name, std::string* error = nullptr) const;
    // Replaces `to` if it exists.
    bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr) const;

    // Throws std::invalid_argument for a name IsValidName refuses.
    std::filesystem::path PathOf(const std::string& name) const;
    const std::filesystem::path& Folder() const { return _folder; }

private:
    struct Background;
    // The write itself; a warning goes to `warning` when given, else to the log (the writer
    // thread does not log: the log is the main thread's).
    bool WriteNow(const std::string& name, std::string_view text, int keepBackups, std::string* error,
                  std::string* warning) const;
    // Waits for the writer thread's queue to empty (nothing on the writer thread itself).
    void WaitForQueue() const;
    void WriterLoop();
    // `rotated` tells whether there was a current file to keep.
    bool RotateBackups(const std::string& name, int keepBackups, bool& rotated, std::string* error) const;
    bool RotationDue(const std::string& name) const;
    double Now() const;
    bool SyncFolder(std::string* error) const;

    struct Written {
        std::string Text;
        uint64_t Device = 0, Inode = 0, Size = 0;
        int64_t ModifiedNs = 0;
    };
    void Remember(const std::string& name, std::string_view text) const;

    std::filesystem::path _folder;
    bool _syncWrites = true;
    bool _skipUnchanged = false;
    double _minBackupInterval = 0;
    double _minSaveInterval = 0;
    std::function<double()> _now;
    mutable std::unordered_map<std::string, Written> _written;
    mutable std::unordered_map<std::string, double> _lastRotation;  // Now() of each file's last rotation
    std::unique_ptr<Background> _background;
    // Paths of the write in progress, in buffers kept between writes.
    mutable std::string _currentPath, _writeTempPath, _rotateTempPath, _olderPath, _newerPath;
};

}  // namespace Engine
