// A mailslot is a spool file. Its first word is the mark: the position up to which the records are complete.
// The records, each a length and that many bytes, begin on the second page. A writer puts its record at the
// mark and then moves the mark, so whatever a killed writer leaves behind is overwritten by the next one.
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

#include <filesystem>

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
    Descriptor spool(inPath, O_RDWR | O_NOFOLLOW);
    if (spool.lockByte(kSweeperByte, Descriptor::IfLocked::kFail) &&
        spool.lockByte(kOwnerByte, Descriptor::IfLocked::kFail) && !isDeleted(spool))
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
    ioSpool.lockByte(kSweeperByte, Descriptor::IfLocked::kWait);
    return true;
}

} // namespace

std::unique_ptr<Mailslot> Mailslot::create(const TqString& inName)
{
    mkdir(spoolFolder().c_str(), S_IRWXU);
    removeAbandonedSpools();
    const TqString path = spoolPath(inName);
    while (true) {
        auto spool = std::make_unique<Descriptor>(path, O_RDWR | O_CREAT);

        // What lies before the mark was meant for an owner that was killed. It is read before the lock is
        // taken, because from then on writers add what is meant for us.
        const Word mark = readWord(*spool, kMarkOffset);
        if (!spool->lockByte(kOwnerByte, Descriptor::IfLocked::kFail)) {
            if (awaitSweeper(*spool))
                continue;
            return nullptr;
        }

        // The last owner may have deleted the file after we opened it.
        if (!isDeleted(*spool))
            return std::unique_ptr<Mailslot>(new Mailslot(path, std::move(spool), mark));
    }
}

bool Mailslot::exists(const TqString& inName)
{
    return Descriptor(spoolPath(inName), O_RDONLY).isByteLockedByAnother(kOwnerByte);
}

bool Mailslot::write(const TqString& inName, std::string_view inMessage)
{
    Descriptor spool(spoolPath(inName), O_RDWR);
    if (!spool.lockByte(kWriterByte, Descriptor::IfLocked::kWait) || !spool.isByteLockedByAnother(kOwnerByte))
        return false;

    const Word mark = readWord(spool, kMarkOffset);
    const Word record = kRecordsOffset + mark;
    // A sweeper holds the owner byte of an abandoned file for a moment before it deletes it.
    return writeWord(spool, record, inMessage.size()) &&
           spool.writeAt(record + sizeof(Word), std::as_bytes(std::span(inMessage))) &&
           writeWord(spool, kMarkOffset, mark + sizeof(Word) + inMessage.size()) && !isDeleted(spool);
}

Mailslot::Mailslot(TqString inPath, std::unique_ptr<Descriptor> inSpool, std::uint64_t inReadPosition)
    : mPath(std::move(inPath)), mSpool(std::move(inSpool)), mReadPosition(inReadPosition)
{}

Mailslot::~Mailslot()
{
    // Once the file is gone, the path may be that of a new owner's.
    if (!isDeleted(*mSpool))
        deleteFile(mPath);
}

bool Mailslot::hasMessage() const
{
    return readWord(*mSpool, kMarkOffset) > mReadPosition;
}

std::optional<TqString> Mailslot::read()
{
    const Word mark = readWord(*mSpool, kMarkOffset);
    if (mark < mReadPosition + sizeof(Word))
        return std::nullopt;

    const Word record = kRecordsOffset + mReadPosition;
    const Word length = readWord(*mSpool, record);
    if (length > mark - mReadPosition - sizeof(Word))
        return std::nullopt;
    std::string message(length, '\0');
    if (!mSpool->readAt(record + sizeof(Word), std::as_writable_bytes(std::span(message))))
        return std::nullopt;

    mReadPosition += sizeof(Word) + length;
    releaseReadSpace();
    return TqString(std::move(message));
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
