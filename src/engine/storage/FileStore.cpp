/*
 * Keeps named text files in one folder and replaces a file by renaming a finished temporary over
 * it, after moving the old version into numbered backups. Direct and queued writes both end in
 * WriteNow: the direct one on the caller's thread, the queued one on a writer thread that takes
 * jobs in order. The job list is guarded by a mutex, but the path buffers and the records of past
 * writes are not. Methods that use those wait for the queue to drain first, so one store expects
 * its calls from a single thread besides the writer.
 */
#include "engine/storage/FileStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

// TempPathInto writes this marker, and IsTempName and TempOwner look for it; a change here leaves
// temporaries made earlier unrecognised.
constexpr std::string_view TempMarker = ".tmp-";

// Callers may pass null when they don't want the message.
void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

std::string ErrnoText(int err) { return std::strerror(err); }

// A name as it can be shown in a message: control bytes become '?'.
std::string Printable(std::string_view name) {
    std::string out(name);
    // The cast matters where char is signed: bytes from 0x80 up would be negative, and UTF-8 names
    // would turn into question marks.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// `folder/name` in `out`, whose buffer is kept: the write path builds no paths on the heap.
const char* JoinInto(std::string& out, const std::filesystem::path& folder, std::string_view name) {
    // The returned pointer lives in `out` and is good until `out` changes, so two paths needed at
    // once take two buffers, as in RotateBackups.
    out.assign(folder.native());
    if (!out.empty() && out.back() != '/') out.push_back('/');
    out.append(name);
    return out.c_str();
}

// Our temporaries are ".<name>.tmp-<pid>-<n>"; unique within and across processes.
const char* TempPathInto(std::string& out, const std::filesystem::path& folder, std::string_view name) {
    // Shared by all stores and by the writer thread, hence atomic. For name "a.json", process 42
    // and counter 3 the file is ".a.json.tmp-42-3".
    static std::atomic<unsigned> counter{0};
    JoinInto(out, folder, {});
    fmt::format_to(std::back_inserter(out), ".{}{}{}-{}", name, TempMarker, ::getpid(), counter++);
    return out.c_str();
}

bool IsTempName(std::string_view name) {
    return !name.empty() && name[0] == '.' && name.find(TempMarker) != std::string_view::npos;
}

// The process id in ".<name>.tmp-<pid>-<n>", or 0.
long TempOwner(std::string_view file) {
    // Searched from the end because the name itself may contain the marker: ".a.tmp-7.tmp-42-3"
    // belongs to process 42, not 7.
    size_t at = file.rfind(TempMarker);
    if (at == std::string_view::npos) return 0;
    long pid = 0;
    for (size_t i = at + TempMarker.size(); i < file.size() && file[i] != '-'; ++i) {
        // The bound is tested before the next digit is added, so the result stays at or below
        // 1000000009 and fits a 32-bit long.
        if (file[i] < '0' || file[i] > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (file[i] - '0');
    }
    return pid;
}

const char* BackupPathInto(std::string& out, const std::filesystem::path& folder, std::string_view name, int k) {
    JoinInto(out, folder, name);
    fmt::format_to(std::back_inserter(out), ".bak{}", k);
    return out.c_str();
}

// Uses lstat, so a symbolic link counts as present even if its target is gone. Any failure of
// lstat reads as absent.
bool ExistsNoFollow(const char* path) {
    struct stat st {};
    return ::lstat(path, &st) == 0;
}

// Creates a fresh temporary beside `name` for writing; retries on a stale leftover.
int CreateTemp(const std::filesystem::path& folder, const std::string& name, std::string& out, int& err) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        TempPathInto(out, folder, name);
        // O_EXCL makes open fail with EEXIST instead of reusing a file. The next attempt then gets
        // a new counter value and so a new name; other errors end the loop at once.
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        err = errno;
        if (err != EEXIST) return -1;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view data, int& err) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // write may take less than it was offered. If it takes 4 of 10 bytes, the next round
        // offers the remaining 6.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReadAll(int fd, std::string& out, int& err) {
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal that arrives before any data was read is no failure, so the read is tried
            // again.
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
    }
}

// Writes `text` to a new temporary beside `name`, synced and closed; its path in `tmp`, or
// false on failure.
bool WriteTemp(const std::filesystem::path& folder, const std::string& name, std::string_view text, bool sync,
               std::string& tmp, std::string* error) {
    int err = 0;
    int fd = CreateTemp(folder, name, tmp, err);
    if (fd < 0) {
        SetError(error, fmt::format("cannot create a temporary file in \"{}\": {}", folder.string(), ErrnoText(err)));
        return false;
    }
    bool ok = WriteAll(fd, text, err);
    // The contents must reach the disk before the caller's rename does, or a power loss could
    // leave the final name on an incomplete file.
    if (ok && sync && ::fsync(fd) != 0) ok = false, err = errno;
    // close can report a late write error, so it counts too, but it does not overwrite an earlier
    // error.
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        SetError(error, fmt::format("cannot write \"{}\": {}", tmp, ErrnoText(err)));
        return false;
    }
    return true;
}

// rename(2) does nothing when both names are links to one file; finish the move then.
bool MoveReplacing(const char* from, const char* to, int& err) {
    if (::rename(from, to) != 0) {
        err = errno;
        return false;
    }
    struct stat a {}, b {};
    // After an ordinary rename `from` no longer exists, so the first lstat fails and nothing is
    // unlinked. The device is compared as well because inode numbers are unique only within one
    // file system.
    if (::lstat(from, &a) == 0 && ::lstat(to, &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev) ::unlink(from);
    return true;
}

}  // namespace

// State shared with the writer thread; Mutex guards everything except Thread. A job is queued,
// being written or free, and a free job stays in the list so its text buffer can be used again.
struct FileStore::Background {
    struct Job {
        std::string Name, Text;
        int KeepBackups = 0;
        uint64_t Order = 0;
        bool Queued = false, Writing = false;
    };
    std::mutex Mutex;
    // The writer sleeps on Wake until there is a job or a stop; threads that need finished writes
    // sleep on Landed.
    std::condition_variable Wake, Landed;
    // Held by pointer: the writer keeps using its job while the main thread adds others.
    std::vector<std::unique_ptr<Job>> Jobs;
    uint64_t NextOrder = 0;
    bool Stop = false;
    // Failures and warnings wait here until the next queued write or flush collects them on the
    // calling thread.
    std::string FirstError;
    std::vector<std::string> Warnings;
    std::thread Thread;

    // Call with Mutex held. A job being written counts as busy, so a drained queue also means that
    // the last file is finished.
    bool Busy() const {
        return std::any_of(Jobs.begin(), Jobs.end(), [](const auto& j) { return j->Queued || j->Writing; });
    }
};

FileStore::FileStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

// Turning the writer off flushes the queue first, so queued text is written before the store goes
// away.
FileStore::~FileStore() { SetBackgroundWrites(false); }

void FileStore::SetBackgroundWrites(bool on) {
    if (on == (_background != nullptr)) return;
    if (on) {
        // Must exist before the thread starts, since WriterLoop dereferences it at once.
        _background = std::make_unique<Background>();
        _background->Jobs.reserve(4);
        _background->Thread = std::thread([this] { WriterLoop(); });
        return;
    }
    std::string error;
    // There is no caller to hand a failed write to at this point, so it goes to the log.
    if (!FlushWrites(&error)) Log::Error(error);
    {
        std::lock_guard lock(_background->Mutex);
        // Set under the mutex: otherwise the writer could test Stop, miss the change and then
        // sleep through the notification.
        _background->Stop = true;
    }
    _background->Wake.notify_all();
    // The writer holds a reference to the Background, so it has to end before the object is freed.
    _background->Thread.join();
    _background.reset();
}

void FileStore::WriterLoop() {
    Background& b = *_background;
    std::unique_lock lock(b.Mutex);
    for (;;) {
        Background::Job* next = nullptr;
        // Takes the queued job with the lowest Order, which is the name that has waited longest,
        // wherever it sits in the list.
        for (auto& job : b.Jobs)
            if (job->Queued && (!next || job->Order < next->Order)) next = job.get();
        if (!next) {
            // Stop is looked at when nothing is queued, so jobs still waiting are written before
            // the thread ends.
            if (b.Stop) return;
            b.Wake.wait(lock);
            continue;
        }
        // Both flags change under the lock. From here a new write of the same name finds no queued
        // job and takes another one, so this text stays untouched while it is written.
        next->Queued = false;
        next->Writing = true;
        // Disk work runs unlocked, so the game can queue more text without waiting for a slow
        // sync.
        lock.unlock();
        std::string error, warning;
        const bool ok = WriteNow(next->Name, next->Text, next->KeepBackups, &error, &warning);
        lock.lock();
        next->Writing = false;
        // The first failure is kept until someone collects it; later ones in between are dropped.
        if (!ok && b.FirstError.empty()) b.FirstError = std::move(error);
        if (!warning.empty()) b.Warnings.push_back(std::move(warning));
        b.Landed.notify_all();
    }
}

void FileStore::WaitForQueue() const {
    // The writer itself gets here through HoldsWritten and ReadText while its job is marked as
    // being written. Waiting would then block it on itself for good.
    if (!_background || std::this_thread::get_id() == _background->Thread.get_id()) return;
    std::unique_lock lock(_background->Mutex);
    _background->Landed.wait(lock, [this] { return !_background->Busy(); });
}

// Hands the text to the writer and returns without waiting for the disk. The text is swapped, so
// the caller gets an old buffer back with unspecified contents and must fill it anew. With a
// writer running, false for a valid name means that an earlier write failed; the new text is
// queued all the same.
bool FileStore::WriteTextAtomicQueued(const std::string& name, std::string& text, int keepBackups,
                                      std::string* error) const {
    if (!_background) return WriteTextAtomic(name, text, keepBackups, error);
    if (!IsValidName(name, error)) return false;
    Background& b = *_background;
    std::string earlier;
    std::vector<std::string> warnings;
    {
        std::lock_guard lock(b.Mutex);
        // Swapping also clears the stored error, so a failure is reported once.
        earlier.swap(b.FirstError);
        if (!b.Warnings.empty()) warnings.swap(b.Warnings);
        Background::Job* job = nullptr;
        for (auto& j : b.Jobs)
            if (j->Queued && j->Name == name) job = j.get();
        // A job still waiting under this name just gets the newer text and keeps its place. Three
        // quick saves of one file can therefore end as a single write of the last one.
        if (!job) {
            // A free job that wrote this name before has a buffer of the right size already.
            for (auto& j : b.Jobs)
                if (!j->Queued && !j->Writing && (!job || j->Name == name)) job = j.get();
            // The list grows when no job is free, at most when the disk falls behind.
            if (!job) job = b.Jobs.emplace_back(std::make_unique<Background::Job>()).get();
            job->Name.assign(name);
            job->Order = b.NextOrder++;
            job->Queued = true;
        }
        job->Text.swap(text);
        job->KeepBackups = keepBackups;
    }
    b.Wake.notify_one();
    // Logged after the lock is released, so the writer is not held up by the log.
    for (const std::string& w : warnings) Log::Warning(w);
    if (earlier.empty()) return true;
    SetError(error, std::move(earlier));
    return false;
}

// Prepares buffers ahead so that later queued writes of up to `bytes` need no allocation for their
// text. Without a writer, or with an invalid name, it does nothing.
void FileStore::ReserveQueuedWrite(const std::string& name, size_t bytes) const {
    if (!_background || !IsValidName(name)) return;
    Background& b = *_background;
    std::lock_guard lock(b.Mutex);
    // Two buffers per name: the one being written and the one queued behind it.
    int have = 0;
    // Counts free jobs that already carry the name; busy ones are passed over because their text
    // is in use.
    for (auto& j : b.Jobs)
        if (j->Name == name && !j->Queued && !j->Writing && have < 2) {
            j->Text.reserve(bytes);
            ++have;
        }
    // A game that visits many levels reuses the buffers of the files it wrote before.
    constexpr size_t KeptBuffers = 8;
    for (auto& j : b.Jobs)
        if (have < 2 && b.Jobs.size() >= KeptBuffers && j->Name != name && !j->Queued && !j->Writing) {
            j->Name.assign(name);
            j->Text.reserve(bytes);
            ++have;
        }
    // Adds what is still lacking. With three jobs, one of them free under this name, the list is
    // below eight, so nothing is taken over and one new job makes four.
    for (; have < 2; ++have) {
        auto& job = *b.Jobs.emplace_back(std::make_unique<Background::Job>());
        job.Name.assign(name);
        job.Text.reserve(bytes);
    }
}

// Waits until no job is queued or being written, then returns the first failure since the last
// report. Without a writer thread it succeeds at once, as direct writes report their own result.
bool FileStore::FlushWrites(std::string* error) const {
    if (!_background) return true;
    Background& b = *_background;
    std::string failure;
    std::vector<std::string> warnings;
    {
        std::unique_lock lock(b.Mutex);
        b.Landed.wait(lock, [&b] { return !b.Busy(); });
        failure.swap(b.FirstError);
        warnings.swap(b.Warnings);
    }
    for (const std::string& w : warnings) Log::Warning(w);
    if (failure.empty()) return true;
    SetError(error, std::move(failure));
    return false;
}

// A valid name is a single path component, which keeps `_folder / name` directly inside the
// folder. The dot names are compared whole, so "a..b" passes while ".." does not.
bool FileStore::IsValidName(std::string_view name, std::string* error) {
    const char* why = nullptr;
    if (name.empty())
        why = "the name is empty";
    else if (name == "." || name == "..")
        why = "the name is a folder reference";
    else if (name.find('\0') != std::string_view::npos)
        why = "the name contains a NUL byte";
    else if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        why = "the name contains a path separator";
    if (!why) return true;
    SetError(error, fmt::format("invalid file name \"{}\": {}", Printable(name), why));
    return false;
}

std::optional<std::string> FileStore::ReadText(const std::string& name, std::string* error, size_t maxBytes,
                                               bool* tooLarge) const {
    // Lets queued writes land first, so a read after a queued write sees the new text.
    WaitForQueue();
    if (tooLarge) *tooLarge = false;
    if (!IsValidName(name, error)) return std::nullopt;
    const std::filesystem::path path = _folder / name;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        SetError(error, err == ENOENT ? fmt::format("\"{}\" does not exist", path.string())
                                      : fmt::format("cannot open \"{}\": {}", path.string(), ErrnoText(err)));
        return std::nullopt;
    }
    // The open descriptor is examined rather than the path, so type and size belong to the very
    // file that is read, even if the name is replaced meanwhile.
    struct stat st {};
    std::string text;
    int err = 0;
    bool ok = true;
    if (::fstat(fd, &st) != 0) {
        ok = false;
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        SetError(error, fmt::format("\"{}\" is not a plain file", path.string()));
        return std::nullopt;
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        if (tooLarge) *tooLarge = true;
        SetError(error, fmt::format("\"{}\" is larger than {} bytes and was not read", path.string(), maxBytes));
        return std::nullopt;
    } else {
        // The limit is inclusive: a file of exactly maxBytes is read, one byte more is refused.
        text.reserve(static_cast<size_t>(st.st_size));
        ok = ReadAll(fd, text, err);
        // Grown since the size was taken: still refused.
        if (ok && text.size() > maxBytes) {
            ::close(fd);
            if (tooLarge) *tooLarge = true;
            SetError(error, fmt::format("\"{}\" is larger than {} bytes and was not read", path.string(), maxBytes));
            return std::nullopt;
        }
    }
    ::close(fd);
    if (!ok) {
        SetError(error, fmt::format("cannot read \"{}\": {}", path.string(), ErrnoText(err)));
        return std::nullopt;
    }
    return text;
}

bool FileStore::WriteTextAtomic(const std::string& name, std::string_view text, int keepBackups,
                                std::string* error) const {
    WaitForQueue();
    return WriteNow(name, text, keepBackups, error, nullptr);
}

// Shared by direct writes and the writer thread. It does not wait for the queue itself; its
// callers make sure that one write runs at a time, which the shared path buffers depend on.
bool FileStore::WriteNow(const std::string& name, std::string_view text, int keepBackups, std::string* error,
                         std::string* warning) const {
    if (!IsValidName(name, error)) return false;
    if (keepBackups < 0 || keepBackups > MaxBackups) {
        SetError(error, fmt::format("cannot write \"{}\": keep 0 to {} backups, not {}", Printable(name), MaxBackups,
                                    keepBackups));
        return false;
    }
    // An unchanged text counts as written, and no backup is rotated, so repeated saves of the same
    // state do not push older versions out.
    if (_skipUnchanged && HoldsWritten(name, text)) return true;
    std::string& tmp = _writeTempPath;
    // The new text is complete in a temporary before any backup moves, so a full disk costs
    // neither the current file nor the backups.
    if (!WriteTemp(_folder, name, text, _syncWrites, tmp, error)) {
        // Removed while the game ran (by the player or a cleaner): made again, not failed for good.
        std::error_code ec;
        // A folder that exists, or whose state cannot be read, means the failure had another
        // cause; the error from WriteTemp then stands.
        if (std::filesystem::exists(_folder, ec) || ec) return false;
        std::filesystem::create_directories(_folder, ec);
        if (ec) return false;
        std::filesystem::permissions(_folder, std::filesystem::perms::owner_all, ec);
        std::string gone = fmt::format("The data folder \"{}\" was gone; made it again", _folder.string());
        // The writer thread passes a place for the warning, which is logged later by a caller; a
        // direct write passes null and logs here.
        if (warning) *warning = std::move(gone);
        else Log::Warning(gone);
        if (!WriteTemp(_folder, name, text, _syncWrites, tmp, error)) return false;
    }

    // The current file stays in place until the final rename, so a complete one always exists.
    if (keepBackups > 0 && RotationDue(name)) {
        bool rotated = false;
        // If the old version cannot be kept, the write is given up and the current file stays as
        // it is.
        if (!RotateBackups(name, keepBackups, rotated, error)) {
            ::unlink(tmp.c_str());
            return false;
        }
        // The time is noted when a current file was there to back up. A first write leaves no
        // entry, so the second one still rotates.
        if (rotated && _minBackupInterval > 0) _lastRotation[name] = Now();
    }
    const char* path = JoinInto(_currentPath, _folder, name);
    // Temporary and target share a folder, so the rename replaces the old file in one step and
    // readers find either the old or the new text.
    if (::rename(tmp.c_str(), path) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        SetError(error, fmt::format("cannot replace \"{}\": {}", path, ErrnoText(err)));
        return false;
    }
    // The new file is in place; a folder that cannot be synced only risks it on power loss.
    std::string syncError;
    // The rename is an entry in the folder, so the folder needs its own sync to make it last.
    if (_syncWrites && !SyncFolder(&syncError)) {
        if (warning) *warning = std::move(syncError);
        else Log::Warning(syncError);
    }
    Remember(name, text);
    return true;
}

namespace {
bool StatOf(const char* path, uint64_t& device, uint64_t& inode, uint64_t& size, int64_t& modifiedNs) {
    struct stat st {};
    // lstat does not follow links, so a name that has become a symbolic link is not taken for the
    // plain file written before.
    if (::lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    device = uint64_t(st.st_dev);
    inode = uint64_t(st.st_ino);
    size = uint64_t(st.st_size);
    // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
    modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec);
    return true;
}
}  // namespace

void FileStore::Remember(const std::string& name, std::string_view text) const {
    auto it = _written.find(name);
    if (it == _written.end()) it = _written.emplace(name, Written{}).first;
    Written& w = it->second;
    // Taken right after the rename, to describe the file just put in place. If it cannot be read,
    // the entry goes and the next write is done in full.
    if (!StatOf(JoinInto(_currentPath, _folder, name), w.Device, w.Inode, w.Size, w.ModifiedNs)) {
        _written.erase(it);
        return;
    }
    w.Text.assign(text);  // in the buffer of the last write: the same size again costs no heap
}

// True when the text equals the last one written and the file still has the same identity, size
// and time. A changed time alone is enough to write again.
bool FileStore::HoldsWritten(const std::string& name, std::string_view text) const {
    WaitForQueue();
    auto it = _written.find(name);
    if (it == _written.end() || it->second.Text != text) return false;
    // Replaced, rewritten or removed by anyone since (another store, a person): not ours.
    Written now;
    if (!StatOf(JoinInto(_currentPath, _folder, name), now.Device, now.Inode, now.Size, now.ModifiedNs)) return false;
    const Written& was = it->second;
    return now.Device == was.Device && now.Inode == was.Inode && now.Size == was.Size &&
           now.ModifiedNs == was.ModifiedNs;
}

// Seconds from the replacement clock if one is set, else from the steady clock, which does not
// jump when the system time is changed.
double FileStore::Now() const {
    if (_now) return _now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool FileStore::RotationDue(const std::string& name) const {
    if (_minBackupInterval <= 0) return true;
    auto it = _lastRotation.find(name);
    // With an interval of 60 and a rotation at 100, a write at 130 replaces the file without a new
    // backup, and one at 160 rotates again.
    return it == _lastRotation.end() || Now() - it->second >= _minBackupInterval;
}

// Shifts the backups up by one and puts the current file into bak1, leaving the current name in
// place. `rotated` tells whether there was a file to keep.
bool FileStore::RotateBackups(const std::string& name, int keepBackups, bool& rotated, std::string* error) const {
    const char* current = JoinInto(_currentPath, _folder, name);
    rotated = false;
    if (!ExistsNoFollow(current)) return true;
    rotated = true;
    int err = 0;
    // Goes from the oldest down so that no backup is overwritten before it has moved. With three
    // to keep, bak2 replaces bak3, then bak1 becomes bak2; gaps are skipped.
    for (int k = keepBackups; k >= 2; --k) {
        const char* older = BackupPathInto(_olderPath, _folder, name, k - 1);
        if (!ExistsNoFollow(older)) continue;
        const char* target = BackupPathInto(_newerPath, _folder, name, k);
        if (!MoveReplacing(older, target, err)) {
            SetError(error, fmt::format("cannot move the backup \"{}\" to \"{}\": {}", older, target, ErrnoText(err)));
            return false;
        }
    }

    // The current file becomes bak1 through a temporary, so bak1 is never half written.
    std::string& tmp = _rotateTempPath;
    bool linked = false;
    for (int attempt = 0; attempt < 16 && !linked; ++attempt) {
        TempPathInto(tmp, _folder, name);
        // A hard link gives the old contents a second name without copying, and they live on when
        // the current name is later replaced.
        if (::link(current, tmp.c_str()) == 0) {
            linked = true;
        } else {
            err = errno;
            if (err != EEXIST) break;
        }
    }
    if (!linked) {
        // Some file systems have no hard links: copy instead.
        auto text = ReadText(name, error);
        // Without a readable copy of the old version the rotation fails, and WriteNow then leaves
        // the current file alone.
        if (!text) return false;
        if (!WriteTemp(_folder, name, *text, _syncWrites, tmp, error)) return false;
    }
    const char* bak1 = BackupPathInto(_newerPath, _folder, name, 1);
    // If an earlier write failed after its rotation, bak1 may still be a link to the current file.
    // With one backup kept, rename then does nothing, and MoveReplacing removes the leftover
    // temporary.
    if (!MoveReplacing(tmp.c_str(), bak1, err)) {
        ::unlink(tmp.c_str());
        SetError(error, fmt::format("cannot create the backup \"{}\": {}", bak1, ErrnoText(err)));
        return false;
    }
    return true;
}

bool FileStore::SyncFolder(std::string* error) const {
    // A folder is opened read-only, which is enough for fsync to store its entries.
    int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int err = 0;
    bool ok = fd >= 0;
    if (!ok) err = errno;
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (fd >= 0) ::close(fd);
    if (!ok) SetError(error, fmt::format("cannot sync the folder \"{}\": {}", _folder.string(), ErrnoText(err)));
    return ok;
}

std::vector<std::string> FileStore::BackupNames(const std::string& name) const {
    WaitForQueue();
    std::vector<std::pair<int, std::string>> found;
    if (!IsValidName(name)) return {};
    const std::string prefix = name + ".bak";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string file = it->path().filename().string();
        // At least one character must follow the prefix, which also makes digits[0] below valid.
        if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) continue;
        std::string_view digits = std::string_view(file).substr(prefix.size());
        // Accepts 1 to 99 without a leading zero, so "a.bak7" counts while "a.bak07" and
        // "a.bak100" do not.
        if (digits.size() > 2 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        found.emplace_back(std::stoi(std::string(digits)), std::move(file));
    }
    // Sorted by number: as plain text, bak10 would come before bak2.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& f : found) names.push_back(std::move(f.second));
    return names;
}

// Stores text the caller already has under a new name and leaves the original file alone. It works
// with local paths, not the shared buffers, and so does not wait for the queue. The result is the
// file name, without the folder.
std::optional<std::string> FileStore::KeepDamagedCopy(const std::string& name, std::string_view text,
                                                      long long utcSeconds, std::string* error) const {
    if (!IsValidName(name, error)) return std::nullopt;
    // A damaged copy is rare and must survive: always synced.
    std::string tmp;
    if (!WriteTemp(_folder, name, text, true, tmp, error)) return std::nullopt;
    // link(2) never replaces an existing name, so two copies in one second both stay.
    for (int n = 1; n < 1000; ++n) {
        // The first copy in second 100 is "a.damaged-100", the next "a.damaged-100-2".
        std::string copy = n == 1 ? fmt::format("{}.damaged-{}", name, utcSeconds)
                                  : fmt::format("{}.damaged-{}-{}", name, utcSeconds, n);
        const std::filesystem::path target = _folder / copy;
        if (::link(tmp.c_str(), target.c_str()) == 0) {
            ::unlink(tmp.c_str());
            return copy;
        }
        // Saved at once, since the calls that follow may change errno.
        const int err = errno;
        if (err == EEXIST) continue;
        if (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP) {
            // No hard links here: a rename that checks first is the best left.
            if (ExistsNoFollow(target.c_str())) continue;
            if (::rename(tmp.c_str(), target.c_str()) == 0) return copy;
        }
        ::unlink(tmp.c_str());
        SetError(error, fmt::format("cannot keep the damaged copy \"{}\": {}", target.string(), ErrnoText(err)));
        return std::nullopt;
    }
    ::unlink(tmp.c_str());
    SetError(error, fmt::format("too many damaged copies of \"{}\" in one second", Printable(name)));
    return std::nullopt;
}

// Moves the file itself without reading it, so it also serves for contents that cannot be loaded.
// The record in _written may stay: with the name gone, HoldsWritten finds no file and the next
// write goes to disk.
std::optional<std::string> FileStore::MoveDamagedAside(const std::string& name, long long utcSeconds,
                                                        std::string* error) const {
    WaitForQueue();
    if (!IsValidName(name, error)) return std::nullopt;
    const std::filesystem::path from = _folder / name;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? fmt::format("{}.damaged-{}", name, utcSeconds)
                                   : fmt::format("{}.damaged-{}-{}", name, utcSeconds, n);
        const std::filesystem::path target = _folder / aside;
        // link(2) never replaces a copy kept before; the original name then goes.
        if (::link(from.c_str(), target.c_str()) == 0) {
            ::unlink(from.c_str());
            return aside;
        }
        const int err = errno;
        if (err == EEXIST) continue;
        if ((err == EPERM || err == ENOTSUP || err == EOPNOTSUPP) && !ExistsNoFollow(target.c_str()) &&
            ::rename(from.c_str(), target.c_str()) == 0)
            return aside;
        SetError(error, fmt::format("cannot move \"{}\" aside as \"{}\": {}", from.string(), target.string(),
                                    ErrnoText(err)));
        return std::nullopt;
    }
    SetError(error, fmt::format("too many damaged copies of \"{}\" in one second", Printable(name)));
    return std::nullopt;
}

bool FileStore::DeleteWithBackups(const std::string& name, std::string* error) const {
    // A missing current file counts as deleted, so backups left without one are removed too.
    if (!Delete(name, error)) return false;
    for (const std::string& backup : BackupNames(name))
        if (!Delete(backup, error)) return false;
    return true;
}

// Call this while the process has no write under way: temporaries with its own id count as
// leftovers, and the queue is not waited for.
int FileStore::RemoveLeftoverTemporaries() const {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!IsTempName(file)) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        // A temporary of a live writer (another process on this folder) is left alone.
        const long pid = TempOwner(file);
        // Signal 0 sends nothing and just tests for the process; EPERM means it exists but belongs
        // to another user. The test for a positive id comes first because kill with 0 would
        // address the whole process group.
        if (pid > 0 && pid != long(::getpid()) && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0) Log::Info("Removed {} temporary files of an interrupted write in \"{}\"", removed, _folder.string());
    return removed;
}

bool FileStore::Exists(const std::string& name) const {
    WaitForQueue();
    if (!IsValidName(name)) return false;
    struct stat st {};
    // stat follows links, so a link to a plain file exists here, while a folder does not.
    return ::stat((_folder / name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> FileStore::List() const {
    WaitForQueue();
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string file = it->path().filename().string();
        // Backups and damaged copies are listed like other files; temporaries alone are left out.
        if (!IsTempName(file)) names.push_back(std::move(file));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FileStore::Delete(const std::string& name, std::string* error) const {
    WaitForQueue();
    if (!IsValidName(name, error)) return false;
    // Forgotten before the unlink is tried: if that fails, the cost is one needless write later.
    // Without a rotation time, a new file of this name is backed up at its next replacement.
    _written.erase(name);
    _lastRotation.erase(name);
    const std::filesystem::path path = _folder / name;
    if (::unlink(path.c_str()) == 0) return true;
    const int err = errno;
    // The file is gone either way, so deleting twice succeeds.
    if (err == ENOENT) return true;
    SetError(error, fmt::format("cannot delete \"{}\": {}", path.string(), ErrnoText(err)));
    return false;
}

bool FileStore::Rename(const std::string& from, const std::string& to, std::string* error) const {
    WaitForQueue();
    if (!IsValidName(from, error) || !IsValidName(to, error)) return false;
    // Both names are forgotten, because the records describe what stood there before the move.
    // Backups are not moved and keep the old name.
    _written.erase(from);
    _written.erase(to);
    _lastRotation.erase(from);
    _lastRotation.erase(to);
    const std::filesystem::path a = _folder / from, b = _folder / to;
    int err = 0;
    if (MoveReplacing(a.c_str(), b.c_str(), err)) return true;
    SetError(error, fmt::format("cannot rename \"{}\" to \"{}\": {}", a.string(), b.string(), ErrnoText(err)));
    return false;
}

// Throws std::invalid_argument on an invalid name, unlike the methods that return an error text.
// Whether the file exists is not checked.
std::filesystem::path FileStore::PathOf(const std::string& name) const {
    std::string error;
    if (!IsValidName(name, &error)) throw std::invalid_argument(error);
    return _folder / name;
}

}  // namespace Engine
