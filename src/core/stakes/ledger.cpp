// SPDX-License-Identifier: GPL-3.0-or-later
#include "stakes/ledger.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/shell.h"
#include "shell/stop_point.h"
#include "stakes/stake_texts.h"

namespace pentad {
namespace {

// Reads errno at the moment of the call, so it has to run before any other system call can
// overwrite errno.
std::string errnoText() {
    return systemErrorText(errno);
}

// Throws pentad::Error with the system text on a failed write, and retries only EINTR; pwrite
// leaves the file offset alone, so records can be written at any position without a seek.
void writeAll(int fd, const uint8_t* data, size_t size, off_t offset) {
    // One call for the whole; the loop only finishes what a full disk or an
    // interrupted call left short.
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Error(errnoText());
        }
        done += static_cast<size_t>(n);
    }
}

// Reads exactly `size` bytes or throws; a return of 0 means the file ended inside the range, which
// is reported as an error rather than handed back as a short read.
void readAllAt(int fd, uint8_t* data, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Error(errnoText());
        }
        if (n == 0) {
            throw Error(errnoText());
        }
        done += static_cast<size_t>(n);
    }
}

// Writes one record at its place in a single call, so a kill leaves every
// other record as it was or as written.
void writeRecordAt(int fd, const TStakeRec& rec, int index) {
    // Each record encodes to exactly kSize bytes, so record i starts at byte i * kSize; with
    // 312-byte records, index 3 lands at offset 936.
    uint8_t buf[TStakeRec::kSize];
    rec.encode(buf);
    stopPoint("ledger-record");
    writeAll(fd, buf, sizeof buf, static_cast<off_t>(index) * TStakeRec::kSize);
}

}  // namespace

// Opens nothing; m_fd stays -1 until Open or Load.
StakeLedger::StakeLedger(Shell& shell, std::string path)
    : m_shell(shell), m_path(std::move(path)) {}

// Close syncs and closes the descriptor, which also gives up the flock taken in Open.
StakeLedger::~StakeLedger() {
    Close();
}

StakeLedger::OpenResult StakeLedger::Open(std::string* error) {
    // Closing and dropping the cache first means a second Open never leaks the previous descriptor
    // or serves a record cached from another file.
    Close();
    resetCache();
    if (m_readOnly) {
        // The read-only path takes no lock and creates nothing; only ENOENT is tolerated, and any
        // other failure reports Failed.
        int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT) {
            if (error != nullptr) {
                *error = errnoText();
            }
            return OpenResult::Failed;
        }
        m_fd = fd;  // a missing ledger reads as empty
        ++m_generation;  // the folder's writer may have changed anything
        return OpenResult::Ok;
    }
    int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error != nullptr) {
            *error = errnoText();
        }
        // A folder that cannot be written is reported as Locked, the same result as a held lock,
        // so Load returns it without an error box.
        return (errno == EACCES || errno == EROFS) ? OpenResult::Locked : OpenResult::Failed;
    }
    // LOCK_NB makes a second writer fail at once instead of waiting; the lock lasts until the
    // descriptor is closed.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error != nullptr) {
            *error = errnoText();
        }
        ::close(fd);
        return OpenResult::Locked;
    }
    m_fd = fd;
    // Reopening the file this ledger closed, as it left it, keeps positions
    // valid; any other file does not.
    Identity now;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        now = Identity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                       static_cast<int64_t>(st.st_size)};
    }
    // Example: a ledger closed at 3120 bytes leaves size 3120 in m_seen; reopening the same device
    // and inode at 3120 keeps the generation, while a size of 3432 or another inode bumps it. A
    // failed fstat leaves size -1, which never matches.
    if (!(now == m_seen)) {
        ++m_generation;
    }
    m_seen = now;
    return OpenResult::Ok;
}

void StakeLedger::Close() {
    // fsync makes in-place writes durable before the close; the size is remembered for the
    // identity check in the next Open, and a failed fstat clears m_seen so that the next Open
    // counts as a different file.
    if (m_fd >= 0) {
        ::fsync(m_fd);
        struct stat st {};
        if (::fstat(m_fd, &st) == 0) {
            m_seen.size = static_cast<int64_t>(st.st_size);
        } else {
            m_seen = Identity{};
        }
        ::close(m_fd);
        m_fd = -1;
    }
    resetCache();
}

bool StakeLedger::Reopen() {
    Close();
    std::string error;
    if (Open(&error) != OpenResult::Ok) {
        m_shell.error(format(texts::kErrorReadLedger, error));
        return false;
    }
    return true;
}

StakeLedger::OpenResult StakeLedger::Load() {
    OperationScope op(m_shell, texts::kStatusLoadingLedger);
    std::string error;
    OpenResult r = Open(&error);
    // Locked comes back with no error box.
    if (r == OpenResult::Locked) {
        return r;
    }
    if (r != OpenResult::Ok) {
        m_shell.error(format(texts::kErrorReadLedger, error));
        return r;
    }
    // Only a read-only open of a missing ledger gets here without a descriptor.
    if (m_fd < 0) {
        return OpenResult::Ok;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        m_shell.error(format(texts::kErrorReadLedger, errnoText()));
        return OpenResult::Failed;
    }
    if (st.st_size == 0) {
        return OpenResult::Ok;
    }
    uint8_t version = 0;
    // whole is the size rounded down to full records: with 312-byte records, a 700-byte file keeps
    // 624 bytes (two records) and loses 76.
    const off_t whole = st.st_size - st.st_size % static_cast<off_t>(TStakeRec::kSize);
    // The first byte of record 0 carries the version; a file shorter than one record, or with
    // another version, is invalid.
    const bool valid = whole > 0 && ::pread(m_fd, &version, 1, 0) == 1 &&
                       version == TStakeRec::kVersion;
    if (valid && whole != st.st_size && !m_readOnly) {
        // Stakes are appended and scored in place; a write cut off by a
        // kill, a power loss or a full disk leaves part of a record at the
        // end. The whole records before it stay, the broken tail goes.
        // (A reader sees only whole records anyway, also while a writer
        // appends.)
        if (::ftruncate(m_fd, whole) != 0) {
            m_shell.error(format(texts::kErrorReadLedger, errnoText()));
            return OpenResult::Failed;
        }
    }
    // An invalid file reads as empty for a reader, who closes it untouched; a writer warns and
    // truncates it to zero.
    if (!valid) {
        if (m_readOnly) {
            ::close(m_fd);
            m_fd = -1;
            return OpenResult::Ok;
        }
        m_shell.warning(texts::kOldLedger);
        if (::ftruncate(m_fd, 0) != 0) {
            m_shell.error(format(texts::kErrorReadLedger, errnoText()));
            return OpenResult::Failed;
        }
    }
    return OpenResult::Ok;
}

// Counted from the live file size, so records appended by another process show at once. The
// division drops a partial tail, and a failed fstat reads as zero records.
int StakeLedger::RecordCount() const {
    if (m_fd < 0) {
        return 0;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        return 0;
    }
    return static_cast<int>(st.st_size / static_cast<off_t>(TStakeRec::kSize));
}

TStakeRec StakeLedger::ReadRecord(int index, int origin) {
    try {
        if (m_fd < 0) {
            throw Error(texts::kLedgerNotOpen);
        }
        int count = RecordCount();
        // Origin 2 counts from the end: with 10 records, -1 gives 9 and -10 gives 0. Any other
        // origin is taken as absolute.
        int absolute = origin == 2 ? count + index : index;
        if (absolute < 0 || absolute >= count) {
            throw Error(format("Запись со индексом %d в файле данных не найдена!", index));
        }
        // Only one record is cached; WriteRecord keeps it current, while Open, Close and writeAt
        // drop it.
        if (absolute == m_cacheIndex) {
            return m_cache;
        }
        uint8_t buf[TStakeRec::kSize];
        readAllAt(m_fd, buf, sizeof buf, static_cast<off_t>(absolute) * TStakeRec::kSize);
        m_cache = TStakeRec::decode(buf);
        m_cacheIndex = absolute;
        return m_cache;
    } catch (const std::exception& e) {
        m_shell.error(format(texts::kErrorReadStake, std::string(e.what())));
        TStakeRec zero;
        zero.Version = 0;
        zero.DrawNumber = 0;
        zero.Matches.Count = 0;
        return zero;
    }
}

bool StakeLedger::WriteRecord(const TStakeRec& rec, int index, int origin) {
    return m_shell.guard(texts::kErrorAppendStake, [&] {
        if (m_fd < 0) {
            throw Error(texts::kLedgerNotOpen);
        }
        // With origin 2, an index of 0 is the end of the file, so the write appends.
        int absolute = origin == 2 ? RecordCount() + index : index;
        writeRecordAt(m_fd, rec, absolute);
        // Keeps the cache in step with the file, so a later ReadRecord of this index sees the new
        // bytes.
        if (absolute == m_cacheIndex) {
            m_cache = rec;
        }
    });
}

bool StakeLedger::AppendStake(const TStakeRec& rec, int drawsCount) {
    // Only unscored stakes may be appended; scoring later rewrites them in place.
    if (rec.Checked != 0) {
        m_shell.error(format(texts::kErrorAppendStake, std::string(texts::kCheckedAppend)));
        return false;
    }
    // A single draw writes the stake alone, with no separator before it.
    if (drawsCount < 2) {
        return WriteRecord(rec, RecordCount());
    }
    // Example: draw 500 with drawsCount 3 appends 500, separator, 501, separator, 502, with one
    // more separator first when the ledger already ends in a stake. A failure partway leaves the
    // earlier draws written.
    for (int i = 1; i <= drawsCount; ++i) {
        if (!AppendSeparatorIfNeeded()) {
            return false;
        }
        TStakeRec copy = rec;
        copy.DrawNumber = rec.DrawNumber + i - 1;
        if (!WriteRecord(copy, RecordCount())) {
            return false;
        }
    }
    return true;
}

bool StakeLedger::AppendSeparatorIfNeeded() {
    int count = RecordCount();
    if (count == 0) {
        return true;
    }
    // A DrawNumber above 0 is what marks the last record as a stake here; otherwise nothing is
    // written, so separators are not doubled.
    TStakeRec last = ReadRecord(-1, 2);
    if (last.DrawNumber > 0) {
        return WriteRecord(separatorStake(), count);
    }
    return true;
}

bool StakeLedger::FindStake(int32_t drawNumber, const TNumberSet& digits) {
    bool found = false;
    m_shell.guard(texts::kErrorFindStake, [&] {
        // Each call reads the whole ledger. The digit comparison is clamped to 0..8, so a bad
        // count never reads past the digit arrays, and returning from the lambda ends the search.
        for (const TStakeRec& r : readAll()) {
            if (r.DrawNumber == drawNumber && r.Stake.Count == digits.Count &&
                std::equal(r.Stake.Digits.begin(),
                           r.Stake.Digits.begin() + std::clamp(digits.Count, 0, 8),
                           digits.Digits.begin())) {
                found = true;
                return;
            }
        }
    });
    return found;
}

std::vector<TStakeRec> StakeLedger::readFrom(int index) const {
    // A reader with no file gets no records; a writer without a file gets an error.
    if (m_fd < 0 && m_readOnly) {
        return {};
    }
    if (m_fd < 0) {
        throw Error(texts::kLedgerNotOpen);
    }
    // The start is clamped to 0..RecordCount, so a start past the end yields an empty vector; the
    // tail is read in one pass and then decoded.
    index = std::clamp(index, 0, RecordCount());
    int count = RecordCount() - index;
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * TStakeRec::kSize);
    if (!bytes.empty()) {
        readAllAt(m_fd, bytes.data(), bytes.size(),
                  static_cast<off_t>(index) * TStakeRec::kSize);
    }
    std::vector<TStakeRec> recs;
    recs.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        recs.push_back(TStakeRec::decode(bytes.data() + static_cast<size_t>(i) * TStakeRec::kSize));
    }
    return recs;
}

void StakeLedger::writeAt(int index, const std::vector<TStakeRec>& recs) {
    if (m_fd < 0) {
        throw Error(texts::kLedgerNotOpen);
    }
    for (size_t i = 0; i < recs.size(); ++i) {
        // Each record is written with its own pwrite, in order, and the cache is dropped
        // afterwards because it may hold an overwritten record.
        writeRecordAt(m_fd, recs[i], index + static_cast<int>(i));
    }
    resetCache();
}

bool StakeLedger::rewrite(const std::function<bool(int row, const TStakeRec&)>& keep) {
    std::filesystem::path p(m_path);
    // The temporary file sits beside the ledger (Pentad.lsk gives Pentad.~tmp), so the rename
    // stays within one filesystem.
    std::string tmp = (p.parent_path() / (p.stem().string() + ".~tmp")).string();
    // Bumped up front, so even a failed rewrite makes readers start again.
    ++m_generation;
    bool ok = m_shell.guard(texts::kErrorDeleteStake, [&] {
        std::vector<TStakeRec> recs = readAll();
        std::string bytes;
        bytes.reserve(recs.size() * TStakeRec::kSize);
        uint8_t buf[TStakeRec::kSize];
        for (size_t i = 0; i < recs.size(); ++i) {
            // keep sees 1-based rows, the numbering DeleteRows uses.
            if (keep(static_cast<int>(i) + 1, recs[i])) {
                recs[i].encode(buf);
                bytes.append(reinterpret_cast<const char*>(buf), sizeof buf);
            }
        }
        // The complete new ledger replaces the old one in a single rename.
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            throw Error(format(texts::kErrorTempLedger, tmp, errnoText()));
        }
        try {
            // Written in two halves with a stop point between; a stop there leaves a partial
            // temporary file while the ledger itself is untouched.
            const size_t half = bytes.size() / 2;
            writeAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), half, 0);
            stopPoint("atomic-half");
            writeAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()) + half, bytes.size() - half,
                     static_cast<off_t>(half));
            // The sync comes before the rename, so the file that takes the ledger's name already
            // holds every byte.
            if (::fsync(fd) != 0) {
                throw Error(errnoText());
            }
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
        // Closing releases the lock on the old file; no lock is held from here until the Open
        // after the rename.
        Close();
        stopPoint("atomic-rename");
        if (::rename(tmp.c_str(), m_path.c_str()) != 0) {
            // The error text is saved before Open can overwrite errno; the old ledger is still in
            // place and is reopened.
            std::string text = errnoText();
            Open();
            throw Error(format(texts::kErrorTempLedger, tmp, text));
        }
        stopPoint("atomic-renamed");
        std::string error;
        // The renamed file has a new inode, so Open bumps the generation again and takes the lock
        // afresh.
        if (Open(&error) != OpenResult::Ok) {
            throw Error(error);
        }
    });
    ::unlink(tmp.c_str());
    return ok;
}

bool StakeLedger::DeleteRows(int first, int last) {
    // Keeps rows outside first..last inclusive: deleting 3..5 of 8 leaves 1, 2, 6, 7 and 8.
    // Separators in the range go too.
    return rewrite([&](int row, const TStakeRec&) { return row < first || row > last; });
}

bool StakeLedger::DeleteByCondition(int mode, int value) {
    return rewrite([&](int, const TStakeRec& r) {
        // Separators are always kept, so dropping the stakes between them can leave separators
        // side by side.
        if (r.Kind == kStakeSeparator) {
            return true;
        }
        int m = r.Matches.Count;
        bool drop = false;
        // Any mode outside 0..4 drops nothing, and the rewrite copies every record.
        switch (mode) {
            case 0:
                drop = m == value;
                break;
            case 1:
                drop = m > value;
                break;
            case 2:
                drop = m >= value;
                break;
            case 3:
                drop = m < value;
                break;
            case 4:
                drop = m <= value;
                break;
            default:
                break;
        }
        return !drop;
    });
}

bool StakeLedger::Clear() {
    // The generation moves first; truncating through the held descriptor keeps the lock, and
    // Reopen then refreshes the remembered identity.
    ++m_generation;
    bool ok = m_shell.guard(texts::kErrorDeleteStake, [&] {
        if (m_fd < 0) {
            throw Error(texts::kLedgerNotOpen);
        }
        if (::ftruncate(m_fd, 0) != 0) {
            throw Error(errnoText());
        }
    });
    return ok && Reopen();
}

}  // namespace pentad
