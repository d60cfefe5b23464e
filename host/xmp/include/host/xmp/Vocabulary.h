/*
 * Compile-time constants for the XML names that the reader and the writer have in common. In each
 * block the Namespace, a URI with its prefix, has to come first, since the Names below it are
 * built from it. Names are recognised by URI and local name, as IsLanguage does, so a packet that
 * binds another prefix to one of these URIs is still understood; the prefix counts when Prefixes
 * picks one for writing. URIs and local names must therefore stay exact to the character, with
 * their case and any closing "/" or "#".
 */
#pragma once

#include <host/xmp/Name.h>

/// The names of the published vocabularies that we read or write, each under its usual prefix.
namespace VantrelXMP {

namespace rdf {
// IsRdf compares this URI alone, so it also catches RDF names that have no constant here, such as
// rdf:_1, which IsItem takes for an item just like kLi.
inline constexpr Namespace kNamespace{"http://www.w3.org/1999/02/22-rdf-syntax-ns#", "rdf"};
inline constexpr Name kDescription{kNamespace, "Description"};
inline constexpr Name kRDF{kNamespace, "RDF"};
inline constexpr Name kAlt{kNamespace, "Alt"};
inline constexpr Name kBag{kNamespace, "Bag"};
inline constexpr Name kSeq{kNamespace, "Seq"};
inline constexpr Name kAbout{kNamespace, "about"};
inline constexpr Name kLi{kNamespace, "li"};
inline constexpr Name kParseType{kNamespace, "parseType"};
inline constexpr Name kResource{kNamespace, "resource"};
inline constexpr Name kType{kNamespace, "type"};
// A struct with this field is a qualified value: FinishStruct takes the field out as the value
// itself and makes the other fields its qualifiers. Of RDF's names, IsData accepts only this one
// and kType.
inline constexpr Name kValue{kNamespace, "value"};
} // namespace rdf

namespace xml {
inline constexpr Namespace kNamespace{"http://www.w3.org/XML/1998/namespace", "xml"};
// An attribute in XML but a qualifier in the node tree, where GiveLanguage puts it first. IsData
// accepts no other name of this namespace.
inline constexpr Name kLang{kNamespace, "lang"};
} // namespace xml

namespace dc {
// From here on the namespaces are those that Prefixes holds as well known, so this URI is given
// "dc" whatever prefix it came with. A foreign namespace that came as "dc" finds the prefix taken
// and gets a made-up one, "ns1" if it is the first to be declared.
inline constexpr Namespace kNamespace{"http://purl.org/dc/elements/1.1/", "dc"};
inline constexpr Name kFormat{kNamespace, "format"};
} // namespace dc

namespace xmp {
inline constexpr Namespace kNamespace{"http://ns.adobe.com/xap/1.0/", "xmp"};
inline constexpr Name kCreateDate{kNamespace, "CreateDate"};
inline constexpr Name kMetadataDate{kNamespace, "MetadataDate"};
inline constexpr Name kModifyDate{kNamespace, "ModifyDate"};
} // namespace xmp

namespace xmpMM {
inline constexpr Namespace kNamespace{"http://ns.adobe.com/xap/1.0/mm/", "xmpMM"};
inline constexpr Name kDocumentID{kNamespace, "DocumentID"};
inline constexpr Name kIngredients{kNamespace, "Ingredients"};
inline constexpr Name kInstanceID{kNamespace, "InstanceID"};
inline constexpr Name kOriginalDocumentID{kNamespace, "OriginalDocumentID"};
// Inside the items of a top-level array of this name, RequireSaneNesting counts its document level
// from 1 again, while the packet level goes on by 2.
inline constexpr Name kPantry{kNamespace, "Pantry"};
} // namespace xmpMM

namespace stRef {
inline constexpr Namespace kNamespace{"http://ns.adobe.com/xap/1.0/sType/ResourceRef#", "stRef"};
// Differs from xmpMM's DocumentID in case as well as in namespace.
inline constexpr Name kDocumentID{kNamespace, "documentID"};
inline constexpr Name kFromPart{kNamespace, "fromPart"};
inline constexpr Name kInstanceID{kNamespace, "instanceID"};
inline constexpr Name kToPart{kNamespace, "toPart"};
} // namespace stRef

namespace stDim {
inline constexpr Namespace kNamespace{"http://ns.adobe.com/xap/1.0/sType/Dimensions#", "stDim"};
inline constexpr Name kH{kNamespace, "h"};
inline constexpr Name kUnit{kNamespace, "unit"};
inline constexpr Name kW{kNamespace, "w"};
} // namespace stDim

namespace xmpDM {
inline constexpr Namespace kNamespace{"http://ns.adobe.com/xmp/1.0/DynamicMedia/", "xmpDM"};
inline constexpr Name kAudioChannelType{kNamespace, "audioChannelType"};
inline constexpr Name kAudioSampleRate{kNamespace, "audioSampleRate"};
inline constexpr Name kAudioSampleType{kNamespace, "audioSampleType"};
inline constexpr Name kPreviewRenderOriginalHadNoAlpha{kNamespace, "previewRenderOriginalHadNoAlpha"};
inline constexpr Name kVideoFieldOrder{kNamespace, "videoFieldOrder"};
inline constexpr Name kVideoFrameRate{kNamespace, "videoFrameRate"};
inline constexpr Name kVideoFrameSize{kNamespace, "videoFrameSize"};
inline constexpr Name kVideoPixelAspectRatio{kNamespace, "videoPixelAspectRatio"};

inline constexpr Name kAltTimecode{kNamespace, "altTimecode"};
inline constexpr Name kStartTimecode{kNamespace, "startTimecode"};
inline constexpr Name kStartTimeSampleSize{kNamespace, "startTimeSampleSize"};
inline constexpr Name kStartTimeScale{kNamespace, "startTimeScale"};
inline constexpr Name kTimeFormat{kNamespace, "timeFormat"};
inline constexpr Name kTimeValue{kNamespace, "timeValue"};

// Each item of this array is what an XMPTrack stands for.
inline constexpr Name kTracks{kNamespace, "Tracks"};
inline constexpr Name kFrameRate{kNamespace, "frameRate"};
inline constexpr Name kMarkers{kNamespace, "markers"};
inline constexpr Name kTrackName{kNamespace, "trackName"};
inline constexpr Name kTrackType{kNamespace, "trackType"};

inline constexpr Name kComment{kNamespace, "comment"};
inline constexpr Name kCuePointParams{kNamespace, "cuePointParams"};
inline constexpr Name kCuePointType{kNamespace, "cuePointType"};
inline constexpr Name kDuration{kNamespace, "duration"};
inline constexpr Name kKey{kNamespace, "key"};
inline constexpr Name kLocation{kNamespace, "location"};
inline constexpr Name kName{kNamespace, "name"};
inline constexpr Name kStartTime{kNamespace, "startTime"};
inline constexpr Name kTarget{kNamespace, "target"};
inline constexpr Name kType{kNamespace, "type"};
// Not rdf:value: FinishStruct leaves a struct with this field as a struct.
inline constexpr Name kValue{kNamespace, "value"};
} // namespace xmpDM

namespace bext {
inline constexpr Namespace kNamespace{"http://ns.adobe.com/bwf/bext/1.0/", "bext"};
inline constexpr Name kOriginationDate{kNamespace, "originationDate"};
inline constexpr Name kOriginationTime{kNamespace, "originationTime"};
inline constexpr Name kOriginator{kNamespace, "originator"};
inline constexpr Name kTimeReference{kNamespace, "timeReference"};
} // namespace bext

} // namespace VantrelXMP
