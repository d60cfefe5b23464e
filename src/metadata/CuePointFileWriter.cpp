/*
 * Turns a time-ordered list of cue points into XML bytes in memory and hands them to the file in
 * one write. The times and the texts are checked before a document is filled, so a refused list
 * never reaches the path. The document is then built element by element through the Append
 * helpers, serialized, and written only if serializing gave bytes. DOM objects created on the way
 * are held by Owned, which gives them back on each return.
 */
#include "CuePointFileWriter.h"

#include "CuePointFileFormat.h"
#include "Text.h"

#include <ortiva/MediaHelpers.h>
#include <ortiva/Results.h>

#include <host/foundation/Files.h>
#include <host/foundation/Xml.h>

#include <algorithm>
#include <memory>
#include <optional>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace Ortiva {
namespace {

using namespace xercesc;
using CuePointFile::Element;

/// The two failures share one code, which callers tell apart by the operation.
constexpr Result kResultNoDOMImplementation = kResultCuePointTimeTaken;

// Xerces-C objects go back through release() and not delete, hence the deleter. It is not called
// for a null pointer, so an empty Owned is fine.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

template <class T>
Owned<T> Own(T* inObject)
{
    return {inObject, [](T* inOwned) { inOwned->release(); }};
}

DOMImplementation* FindDOMImplementation()
{
    // Starting and stopping Xerces-C is not thread safe, so it starts once and stays.
    [[maybe_unused]] static const bool isStarted = (XMLPlatformUtils::Initialize(), true);
    // Asks for an implementation with the Load and Save feature, which Serialize needs. The answer
    // can be null, which WriteCuePointFile tests.
    return DOMImplementationRegistry::getDOMImplementation(u"LS");
}

// Time and type need no test, since they are written as digits and as one of two fixed words.
bool CanBeWritten(const CuePoint& inCuePoint)
{
    using tzacore::xml::CanHold;
    return CanHold(inCuePoint.name) &&
           std::ranges::all_of(inCuePoint.parameters, [](const auto& inParameter) {
               return CanHold(inParameter.first) && CanHold(inParameter.second);
           });
}

std::int64_t ToMilliseconds(TickTime inTime)
{
    // One frame at this rate is one millisecond, so the frame number is the number that goes into
    // the file.
    return RoundTimeToFrame(inTime, ZUL::kFrameRate_Video1000).ToFrame64(ZUL::kFrameRate_Video1000);
}

/// A time in the file has no sign, and the reader refuses two cue points at one time, so that neither could
/// be read back. kTime_Invalid sorts below every time.
Result CheckTimes(const CuePointList& inCuePoints)
{
    // Empty at first, so that a first cue point at 0 ms does not count as a repeat.
    std::optional<std::int64_t> previous;
    for (const CuePoint& cuePoint : inCuePoints) {
        // Tested before rounding, so that a time just below zero is refused and not rounded up to
        // 0.
        if (cuePoint.time < kTime_Zero)
            return kResultCuePointBeforeStart;
        const std::int64_t milliseconds = ToMilliseconds(cuePoint.time);
        // Comparing neighbours is enough because the list is in time order. Times of 1.0002 s and
        // 1.0003 s differ in ticks but give the same millisecond, and are refused.
        if (milliseconds == previous)
            return kResultCuePointTimeTaken;
        previous = milliseconds;
    }
    return kResultOK;
}

// The document owns the new element, so the reference is good for as long as the document lives.
DOMElement& AppendElement(DOMElement& ioParent, Element inElement)
{
    DOMElement* const element = ioParent.getOwnerDocument()->createElement(NameOf(inElement));
    ioParent.appendChild(element);
    return *element;
}

void AppendText(DOMElement& ioParent, Element inElement, const std::u16string& inText)
{
    AppendElement(ioParent, inElement)
        .appendChild(ioParent.getOwnerDocument()->createTextNode(inText.c_str()));
}

void AppendCuePoint(DOMElement& ioRoot, const CuePoint& inCuePoint)
{
    // Any type other than kNavigation goes out as the event word.
    const bool isNavigation = inCuePoint.type == CuePointType::kNavigation;
    DOMElement& cuePoint = AppendElement(ioRoot, Element::kCuePoint);
    AppendText(cuePoint, Element::kTime, NumberToString(ToMilliseconds(inCuePoint.time)));
    AppendText(cuePoint, Element::kType,
               isNavigation ? CuePointFile::kNavigationType : CuePointFile::kEventType);
    AppendText(cuePoint, Element::kName, inCuePoint.name);
    if (inCuePoint.parameters.empty())
        return;

    DOMElement& parameters = AppendElement(cuePoint, Element::kParameters);
    for (const auto& [name, value] : inCuePoint.parameters) {
        DOMElement& parameter = AppendElement(parameters, Element::kParameter);
        AppendText(parameter, Element::kName, name);
        AppendText(parameter, Element::kValue, value);
    }
}

void FillDocument(DOMDocument& ioDocument, const CuePointList& inCuePoints)
{
    // The format has its declaration in exactly this form, which the serializer's own would not have.
    ioDocument.appendChild(
        ioDocument.createProcessingInstruction(u"xml", u"version='1.0' encoding='UTF-8' "));
    DOMElement* const root = ioDocument.createElement(NameOf(Element::kRoot));
    ioDocument.appendChild(root);
    for (const CuePoint& cuePoint : inCuePoints)
        AppendCuePoint(*root, cuePoint);
}

void Configure(DOMConfiguration& ioConfiguration)
{
    // The declaration is off because FillDocument has already put one in; with it on there would
    // be two.
    constexpr std::pair<const XMLCh*, bool> kSettings[] = {
        {XMLUni::fgDOMWRTSplitCdataSections, true}, {XMLUni::fgDOMWRTDiscardDefaultContent, true},
        {XMLUni::fgDOMWRTFormatPrettyPrint, false}, {XMLUni::fgDOMWRTBOM, true},
        {XMLUni::fgDOMXMLDeclaration, false},       {XMLUni::fgDOMWRTWhitespaceInElementContent, false},
    };
    for (const auto& [name, value] : kSettings) {
        // setParameter throws for a setting that the serializer does not support, so such a
        // setting is passed over.
        if (ioConfiguration.canSetParameter(name, value))
            ioConfiguration.setParameter(name, value);
    }
}

/// Into memory, because the file target of Xerces-C empties the old file first and hides a full disk.
std::optional<std::string> Serialize(DOMImplementation& inImplementation, const DOMDocument& inDocument)
{
    try {
        // Declared before the output that points to it, so that it is destroyed after it.
        MemBufFormatTarget target;
        const auto serializer = Own(inImplementation.createLSSerializer());
        const auto output = Own(inImplementation.createLSOutput());
        Configure(*serializer->getDomConfig());
        output->setEncoding(u"UTF-8");
        output->setByteStream(&target);
        if (!serializer->write(&inDocument, output.get()))
            return std::nullopt;
        return std::string(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

Result WriteCuePointFile(std::u16string_view inPath, const CuePointList& inCuePoints)
{
    if (const Result result = CheckTimes(inCuePoints); result != kResultOK)
        return result;
    DOMImplementation* const implementation = FindDOMImplementation();
    if (!implementation)
        return kResultNoDOMImplementation;
    const auto document = Own(implementation->createDocument());
    // An unwritable text anywhere in the list refuses the whole list, not just its cue point.
    if (!document || !std::ranges::all_of(inCuePoints, CanBeWritten))
        return kResultFileOpenFailed;

    FillDocument(*document, inCuePoints);
    const std::optional<std::string> bytes = Serialize(*implementation, *document);
    // Write answers something that tests true on failure, hence the negation. Without bytes it is
    // not called.
    const bool isWritten = bytes && !tzacore::filesupport::File(inPath).Write(*bytes);
    return isWritten ? kResultOK : kResultFileOpenFailed;
}

} // namespace Ortiva
