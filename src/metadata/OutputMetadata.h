#pragma once

#include "Packet.h"
#include "XMPWriter.h"

#include <ortiva/XMPProperties.h>

namespace Ortiva {

/// The metadata of a job's first output, made from the job's trimmed source packet.
class OutputMetadata
{
public:
    /// Starts from inTrimmed, the job's trimmed source packet as the trim parsed it, or where the trim failed
    /// and answered nothing, from the job's packet parsed. Raises XMP_Error when that does not parse or is
    /// too large, which it also logs. inJob must outlive the object.
    OutputMetadata(const XMPJob& inJob, std::optional<TXMPMeta> inTrimmed);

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
