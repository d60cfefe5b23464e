/*
 * Writes one output file under a temporary name through a libav stream and turns system errors
 * into Failure. Construction checks the target and opens the stream. Writers then fill the stream,
 * Close flushes and closes it, and Commit hands over to SafeSave for the real name. A requested
 * stop is raised ahead of I/O errors.
 */
#include "write/OutputFile.h"

#include "Failure.h"

namespace Codec {
namespace {

// Conditions with an exporter code of their own come first, and anything else takes the caller's
// inOtherwise. A full disk met while opening is therefore still reported as a full disk.
void ThrowOnError(std::error_code inError, ZUL::Result inOtherwise)
{
    using std::errc;
    if (!inError)
        return;
    if (tzacore::filesupport::IsDiskFull(inError))
        throw Failure{RQ::kExporterDiskFull};
    if (inError == errc::permission_denied || inError == errc::operation_not_permitted ||
        inError == errc::read_only_file_system)
        throw Failure{RQ::kExporterPermissionDenied};
    throw Failure{inError == errc::not_enough_memory ? RQ::kExporterOutOfMemory : inOtherwise};
}

// A negative libav status wraps an errno, so -13 becomes 13 and compares equal to
// errc::permission_denied. Zero and positive results, such as byte counts, mean success.
std::error_code ErrorOf(int inStatus)
{
    return {inStatus < 0 ? AVUNERROR(inStatus) : 0, std::generic_category()};
}

} // namespace

OutputFile::OutputFile(std::u16string inPath, std::stop_token inStop)
    : mPath(std::move(inPath)), mStop(std::move(inStop)), mSave(tzacore::filesupport::File(mPath))
{
    Open();
}

OutputFile::OutputFile(std::u16string inPath, std::stop_token inStop,
                       const tzacore::filesupport::TemporaryFolder& inFolder)
    : mPath(std::move(inPath)), mStop(std::move(inStop)),
      mSave(tzacore::filesupport::File(mPath), {}, inFolder)
{
    Open();
}

void OutputFile::Open()
{
    ThrowOnError(mSave.CheckTarget(), RQ::kExporterCannotOpen);
    const AVIOInterruptCB interrupt = InterruptOn(mStop);
    AVIOContext* stream = nullptr;
    ThrowOnError(
        ErrorOf(avio_open2(&stream, GetTemporaryURL().c_str(), AVIO_FLAG_WRITE, &interrupt, nullptr)),
        RQ::kExporterCannotOpen);
    mStream.reset(stream);
}

void OutputFile::CheckWrite(int inStatus) const
{
    ThrowIfStopped(mStop);
    if (mStream)
        ThrowOnError(ErrorOf(mStream->error), RQ::kExporterIOError);
    ThrowOnError(ErrorOf(inStatus), RQ::kExporterIOError);
}

void OutputFile::Close()
{
    avio_flush(mStream.get());
    CheckWrite(mStream->error);
    // The stream is released before CheckWrite runs, so mStream is null there and only the status
    // of avio_close counts.
    CheckWrite(avio_close(mStream.release()));
}

void OutputFile::Commit()
{
    ThrowOnError(mSave.Commit(), RQ::kExporterIOError);
}

} // namespace Codec
