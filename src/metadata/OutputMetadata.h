#pragma once

#include "Packet.h"
#include "XMPWriter.h"

#include <ortiva/XMPProperties.h>

namespace Ortiva {

/// The metadata of a job's first output, made from the job's trimmed source packet.
class OutputMetadata
{
public:
    /// Raises XMP_Error when the source packet does not parse or is too large, which it also logs. inJob must
    /// outlive the object.
    explicit OutputMetadata(const XMPJob& inJob);

    const TXMPMeta& GetFull() const { return mMeta; }

    /// Only the IDs, the timecodes and the technical properties.
    TXMPMeta MakeReduced() const;

private:
    void Thin();
    void ApplyTopLevelTemplate();
    void ApplyPantryTemplate();
    void StampFileDates();
    void MergeUnderFileXMP();
    void StampNewDocument();
    void StampTimeScale();
    void LocalizeDates();

    const XMPJob& mJob;
    RQ::OutputSettings mSettings;
    InternalXMPProperties mProperties;
    TXMPMeta mMeta;
};

} // namespace Ortiva
