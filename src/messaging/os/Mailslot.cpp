// A mailslot is a spool file. Its first word is the mark: the position up to which the records are complete.
// The records, each a length and that many bytes, begin on the second page. A writer puts its record at the
// mark and then moves the mark, so whatever a killed writer leaves behind is overwritten by the next one, and
// cut off the file first, so that its disk space returns.
//
// Another process of the user may write anything into the file. A mark that the file cannot hold, or one
// that moved back, makes the owner start the spool again; a record longer than what the file holds makes it
// skip to the mark. Either way nothing is allocated for more bytes than the file holds.
//
// An owner deletes its file when it closes, but a process that ends without closing leaves it behind. Each
// new owner therefore first removes the files whose owners are gone. Whoever removes a file holds its owner
// byte, so no owner can lose its file; a new owner that finds the byte held by such a sweeper waits for it to
// finish and tries again.

#include "os/Mailslot.h"

#include "os/Crypto.h"
#include "os/Descriptor.h"
#include "os/Environment.h"
#include "os/Files.h"
#include "os/Trace.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TqObjects::os {
namespace {

using Word = std::uint64_t;

constexpr Word kMarkOffset = 0;
constexpr Word kRecordsOffset = 4096;
constexpr Word kReleaseStep = 64 * 1024;

/// The owner locks one byte for its lifetime; writers take turns at another, and sweepers at a third.
constexpr int kOwnerByte = 0;
constexpr int kWriterByte = 1;
constexpr int kSweeperByte = 2;

/// What spoolPath names its files with.
constexpr std::size_t kDigitsPerByte = 3;
constexpr std::size_t kSpoolNameLength = 16 * kDigitsPerByte;

/// No link is followed and no FIFO waited for: another process of the user may put either where a spool
/// should be.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK;

TqString spoolFolder()
{
    return concat(getRuntimeFolder(), "/vantrel-mailslots-", geteuid());
}

bool isPrivateFolder(const TqString& inFolder)
{
    struct stat status = {};
    return lstat(inFolder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

/// The file is named after a hash, so that no name is too long or leads out of the folder. Empty, which
/// opens nothing, when somebody else could have prepared the folder.
TqString spoolPath(const TqString& inName)
{
    TqString path = spoolFolder();
    if (!isPrivateFolder(path))
        return {};
    path << getPathSeparator();
    for (const unsigned char byte : getCryptoProvider().md5({inName}))
        path << zeroPadded(byte, kDigitsPerByte);
    return path;
}

/// 0 behind the end of the file, so a new file is an empty spool.
Word readWord(const Descriptor& inSpool, Word inOffset)
{
    Word word = 0;
    return inSpool.readAt(inOffset, std::as_writable_bytes(std::span(&word, 1))) ? word : 0;
}

bool writeWord(const Descriptor& inSpool, Word inOffset, Word inWord)
{
    return inSpool.writeAt(inOffset, std::as_bytes(std::span(&inWord, 1)));
}

/// Writers put a record in place before they move the mark over it, so only damage breaks this.
bool holdsRecordsUpTo(const Descriptor& inSpool, Word inMark)
{
    const Word size = inSpool.size();
    return inMark == 0 || (size >= kRecordsOffset && inMark <= size - kRecordsOffset);
}

bool isDeleted(const Descriptor& inSpool)
{
    struct stat status = {};
    return fstat(inSpool.number(), &status) == 0 && status.st_nlink == 0;
}

bool isSpoolName(std::string_view inName)
{
    return inName.size() == kSpoolNameLength &&
           inName.find_first_not_of("0123456789") == std::string_view::npos;
}

/// Deletes the spool file unless somebody owns it or sweeps it already.
void removeIfAbandoned(const TqString& inPath)
{
    Descriptor spool(inPath, O_RDWR | kOpenFlags);
    if (spool.isPrivateFile() && spool.lockByte(kSweeperByte) && spool.lockByte(kOwnerByte) &&
        !isDeleted(spool))
        deleteFile(inPath);
}

void removeAbandonedSpools()
{
    const TqString folder = spoolFolder();
    if (!isPrivateFolder(folder))
        return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.c_str(), error)) {
        if (isSpoolName(entry.path().filename().native()))
            removeIfAbandoned(entry.path().native());
    }
}

/// True when the owner byte is held only by a sweeper that is about to delete the file, once it has.
bool awaitSweeper(Descriptor& ioSpool)
{
    if (!ioSpool.isByteLockedByAnother(kSweeperByte) && !isDeleted(ioSpool))
        return false;
    // A sweeper that does not finish in time is stopped, and the name stays taken.
    return ioSpool.lockByte(kSweeperByte, Mailslot::kLongestTurn);
}

} // namespace

/// The mailslots of this process. The library's own live until the process ends, so their files are removed
/// when it exits; a forked child that exits leaves its parent's alone.
class LiveMailslots
{
public:
    static void add(const Mailslot& inSlot)
    {
        LiveMailslots& live = get();
        const std::lock_guard lock(live.mMutex);
        live.mSlots.emplace(&inSlot, getpid());
    }

    static void remove(const Mailslot& inSlot)
    {
        LiveMailslots& live = get();
        const std::lock_guard lock(live.mMutex);
        live.mSlots.erase(&inSlot);
    }

private:
    LiveMailslots() { std::atexit(removeFilesAtExit); }

    /// Never destroyed: threads that still run while the process exits may close their mailslots.
    static LiveMailslots& get()
    {
        static LiveMailslots* const live = new LiveMailslots;
        return *live;
    }

    static void removeFilesAtExit()
    {
        LiveMailslots& live = get();
        const std::lock_guard lock(live.mMutex);
        for (const auto& [slot, process] : live.mSlots) {
            if (process == getpid())
                slot->removeOwnFile();
        }
        live.mSlots.clear();
    }

    std::mutex mMutex;
    std::unordered_map<const Mailslot*, pid_t> mSlots;
};

std::unique_ptr<Mailslot> Mailslot::create(const TqString& inName)
{
    mkdir(spoolFolder().c_str(), S_IRWXU);
    removeAbandonedSpools();
    const TqString path = spoolPath(inName);
    while (true) {
        auto spool = std::make_unique<Descriptor>(path, O_RDWR | O_CREAT | kOpenFlags);
        if (!spool->isPrivateFile())
            return nullptr;

        // What lies before the mark was meant for an owner that was killed. It is read before the lock is
        // taken, because from then on writers add what is meant for us.
        const Word mark = readWord(*spool, kMarkOffset);
        if (!spool->lockByte(kOwnerByte)) {
            if (awaitSweeper(*spool))
                continue;
            return nullptr;
        }

        // The last owner may have deleted the file after we opened it.
        if (!isDeleted(*spool)) {
            std::unique_ptr<Mailslot> slot(new Mailslot(path, std::move(spool), mark));
            if (!holdsRecordsUpTo(*slot->mSpool, mark))
                slot->resetDamaged();
            return slot;
        }
    }
}

bool Mailslot::exists(const TqString& inName)
{
    const Descriptor spool(spoolPath(inName), O_RDONLY | kOpenFlags);
    return spool.isPrivateFile() && spool.isByteLockedByAnother(kOwnerByte);
}

bool Mailslot::write(const TqString& inName, std::string_view inMessage,
                     std::chrono::milliseconds inLongestWait)
{
    Descriptor spool(spoolPath(inName), O_RDWR | kOpenFlags);
    if (!spool.isPrivateFile() || !spool.lockByte(kWriterByte, inLongestWait) ||
        !spool.isByteLockedByAnother(kOwnerByte))
        return false;

    // The owner clears damage away when it next looks.
    const Word mark = readWord(spool, kMarkOffset);
    if (!holdsRecordsUpTo(spool, mark))
        return false;

    // Nothing that lies behind the mark is anybody's: a writer that failed or was killed left it there.
    const Word record = kRecordsOffset + mark;
    const auto giveBackBehindMark = [&] {
        if (spool.size() > record)
            ftruncate(spool.number(), static_cast<off_t>(record));
    };
    giveBackBehindMark();
    if (!writeWord(spool, record, inMessage.size()) ||
        !spool.writeAt(record + sizeof(Word), std::as_bytes(std::span(inMessage))) ||
        !writeWord(spool, kMarkOffset, mark + sizeof(Word) + inMessage.size())) {
        giveBackBehindMark();
        return false;
    }
    // A sweeper holds the owner byte of an abandoned file for a moment before it deletes it.
    return !isDeleted(spool);
}

Mailslot::Mailslot(TqString inPath, std::unique_ptr<Descriptor> inSpool, std::uint64_t inReadPosition)
    : mPath(std::move(inPath)), mSpool(std::move(inSpool)), mReadPosition(inReadPosition)
{
    LiveMailslots::add(*this);
}

Mailslot::~Mailslot()
{
    LiveMailslots::remove(*this);
    removeOwnFile();
}

void Mailslot::removeOwnFile() const
{
    // Once the file is gone, the path may be that of a new owner's.
    if (!isDeleted(*mSpool))
        deleteFile(mPath);
}

/// Also when the mark is damaged, so that the owner looks and clears it away.
bool Mailslot::hasMessage() const
{
    return readWord(*mSpool, kMarkOffset) != mReadPosition;
}

std::optional<TqString> Mailslot::read()
{
    const Word mark = readWord(*mSpool, kMarkOffset);
    if (mark == mReadPosition)
        return std::nullopt;
    if (mark < mReadPosition + sizeof(Word) || !holdsRecordsUpTo(*mSpool, mark)) {
        resetDamaged();
        return std::nullopt;
    }

    // The mark lies within the file, so the length is a sound one only when the file holds its bytes.
    const Word record = kRecordsOffset + mReadPosition;
    const Word length = readWord(*mSpool, record);
    const Word data = record + sizeof(Word);
    if (length > mark - mReadPosition - sizeof(Word) || !mSpool->holdsData(data, data + length)) {
        trace("a mailslot held a record longer than its file; the rest of what was written is skipped");
        mReadPosition = mark;
        releaseReadSpace();
        return std::nullopt;
    }
    std::string message(length, '\0');
    if (!mSpool->readAt(data, std::as_writable_bytes(std::span(message))))
        return std::nullopt;

    mReadPosition += sizeof(Word) + length;
    releaseReadSpace();
    return TqString(std::move(message));
}

/// Under the writers' lock, so that no record is written while the spool starts again.
void Mailslot::resetDamaged()
{
    if (!mSpool->lockByte(kWriterByte, kLongestTurn))
        return;
    const Word mark = readWord(*mSpool, kMarkOffset);
    const bool isSound =
        holdsRecordsUpTo(*mSpool, mark) && (mark == mReadPosition || mark >= mReadPosition + sizeof(Word));
    if (!isSound) {
        trace("a mailslot's mark pointed outside its records; the mailslot starts again empty");
        ftruncate(mSpool->number(), 0);
        mReadPosition = mReleasedPosition = 0;
    }
    mSpool->unlockByte(kWriterByte);
}

/// A hole moves nothing, so it needs no lock that a writer could wait for.
void Mailslot::releaseReadSpace()
{
    const Word position = mReadPosition - mReadPosition % kReleaseStep;
    if (position == mReleasedPosition)
        return;
    fallocate(mSpool->number(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
              static_cast<off_t>(kRecordsOffset + mReleasedPosition),
              static_cast<off_t>(position - mReleasedPosition));
    mReleasedPosition = position;
}

} // namespace TqObjects::os
