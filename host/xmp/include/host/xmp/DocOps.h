#pragma once

#include <host/xmp/Meta.h>

namespace VantrelXMP {

/// Keeps a document's identity in step with its edits. Without a noted change or a branch it changes nothing.
class TXMPDocOps
{
public:
    /// ioMeta must outlive the result.
    static TXMPDocOps OpenXMP(TXMPMeta& ioMeta) { return TXMPDocOps(ioMeta); }

    /// The next save is a new state of the document and gets a new instance ID.
    void NoteChange() { mIsChanged = true; }

    /// The next save is another document: it gets both IDs anew, and today's metadata date.
    void BranchXMP() { mIsChanged = mIsBranched = true; }

    void PrepareForSave();

private:
    explicit TXMPDocOps(TXMPMeta& ioMeta) : mMeta(ioMeta) {}

    TXMPMeta& mMeta;
    bool mIsChanged = false;
    bool mIsBranched = false;
};

} // namespace VantrelXMP
