#pragma once

#include "CuePointFileFormat.h"

#include <ortiva/CuePoint.h>
#include <ortiva/Results.h>

#include <host/foundation/Xml.h>

#include <optional>

namespace Ortiva::FLVCuePointXMLParser {

/// Collects the cue points of one parse. After the first broken rule it ignores the rest of the document.
class FLVCuePointXMLHandler : public tzacore::xml::AbstractParseHandler
{
public:
    void StartElement(const tzacore::xml::Name& inName, std::span<const tzacore::xml::Attribute>) override;
    void EndElement(const tzacore::xml::Name& inName) override;
    void Characters(std::string_view inText) override;

    /// kResultOK or kResultCuePointFileMalformed.
    Result GetStatus() const { return mStatus; }

    /// Takes out the last cue point. False when none is left.
    bool NextCuePoint(CuePoint& outCuePoint);

private:
    using Element = CuePointFile::Element;

    /// A field is set once its element has ended.
    struct PendingCuePoint
    {
        std::optional<std::u16string> name;
        std::optional<TickTime> time;
        std::optional<std::u16string> typeWord;
        CuePointParameters parameters;
    };

    struct PendingParameter
    {
        std::optional<std::u16string> name;
        std::optional<std::u16string> value;
    };

    bool Accepts(Element inElement) const;

    /// Each answers false when the element that has just ended is malformed.
    bool Complete(Element inElement);
    bool CompleteCuePoint();
    bool CompleteParameter();

    Result mStatus = kResultOK;
    std::vector<Element> mOpenElements;
    bool mIsRootSeen = false;
    std::string mText; ///< since the last start tag
    PendingCuePoint mCuePoint;
    PendingParameter mParameter;
    CuePointList mCuePoints;
};

/// Appends the file's cue points, last one first. Answers kResultCuePointFileNotParsed for a file that is
/// unreadable or not XML, and kResultCuePointFileMalformed for XML that is no cue point file.
Result ReadCuePointFile(std::u16string_view inPath, CuePointList& outCuePoints);

} // namespace Ortiva::FLVCuePointXMLParser
