#pragma once

#include <ortiva/FootageOverrideSettings.h>
#include <ortiva/Results.h>

#include <host/media/ExporterModule.h>
#include <host/media/Importer.h>
#include <host/project/MasterClip.h>

/// From a file to something that can be encoded: path → media info → master clip → sequence.
///
/// These functions keep no state and run on the caller's thread. An importer's failure passes through
/// unchanged, and GetImporterErrorStringForResult explains it. A host object that is needed and missing
/// raises ZUL::NullInterfaceException.
namespace Ortiva {

/// Starts the name of media without a file, such as "Synthetic:Bars:10" for ten seconds of bars and tone.
ORTIVA_API extern const std::u16string_view kSyntheticImporterPrefix;

ORTIVA_API bool IsSyntheticFileName(std::u16string_view inName);

/// Opens a file or a synthetic name, and hands out its XMP packet and what the importer has to say about it.
ORTIVA_API Result CreateMediaInfoFromPath(std::u16string_view inPath, BinaryData& ioXMP,
                                          Zorrin::MediaProperties& ioProperties,
                                          InterfaceRef<CV::Deprecated::IMediaInfo>& outMediaInfo);

/// Opens numbered stills as a movie at the NTSC rate. A null sequence violates the input contract.
ORTIVA_API Result CreateMediaInfoFromFileSequence(const std::shared_ptr<SV::StillSequence>& inStills,
                                                  BinaryData& ioXMP, Zorrin::MediaProperties& ioProperties,
                                                  InterfaceRef<CV::Deprecated::IMediaInfo>& outMediaInfo);

/// Answers kResultMasterClipNotCreated when no media has any duration. A failure leaves outMasterClip alone.
ORTIVA_API Result CreateMasterClipFromMediaInfo(const InterfaceRef<CV::Deprecated::IMediaInfo>& inMediaInfo,
                                                const BinaryData& inXMP,
                                                InterfaceRef<CV::IMasterClip>& outMasterClip);

ORTIVA_API Result CreateMasterClipFromFilePath(std::u16string_view inPath,
                                               InterfaceRef<CV::IMasterClip>& outMasterClip);

/// Makes a master clip, applies the overrides if there are any, and places it in a proxy sequence.
/// After a failure outSequence is empty. Overrides for media without video raise ZUL::NullInterfaceException.
ORTIVA_API Result CreateSequenceFromMediaInfo(const InterfaceRef<CV::Deprecated::IMediaInfo>& inMediaInfo,
                                              const BinaryData& inXMP,
                                              InterfaceRef<CV::ISequence>& outSequence,
                                              InterfaceRef<CV::IMasterClip>& outMasterClip,
                                              const InterfaceRef<FootageOverrideSettings>& inOverrides,
                                              FieldType inFieldType);

/// The same without overrides and with an unspecified field type.
ORTIVA_API Result CreateSequenceFromMediaInfo(const InterfaceRef<CV::Deprecated::IMediaInfo>& inMediaInfo,
                                              const BinaryData& inXMP,
                                              InterfaceRef<CV::ISequence>& outSequence);

/// An empty sequence in the clip's format, or the clip's own sequence when it is made of one.
/// inFieldType stands in for a source that does not tell its own.
ORTIVA_API InterfaceRef<CV::ISequence>
CreateProxySequenceForMasterClip(const InterfaceRef<CV::IMasterClip>& inMasterClip, FieldType inFieldType);

/// Adds a video and an audio track and inserts the clip at the start, as one undo step.
ORTIVA_API Result AddMasterClipToSequence(const InterfaceRef<CV::IMasterClip>& inMasterClip,
                                          const InterfaceRef<CV::ISequence>& inSequence);

/// Overrides the interpretation of every media of a clip, as one undo step named "Interpret Footage".
/// Under another frame rate the audio changes speed with the picture. The clip must have video.
ORTIVA_API Result SetInterpretFootageSettings(const InterfaceRef<CV::IMasterClip>& inMasterClip,
                                              bool inOverrideFrameRate, FrameRate inFrameRate,
                                              bool inOverridePAR, PixelAspectRatio inPAR,
                                              bool inOverrideFieldType, FieldType inFieldType,
                                              bool inIgnoreAlpha, bool inInvertAlpha, bool inRemovePulldown);

/// Whether the clip's timecode counts in drop frame. True for a clip without video or without media, and
/// false at any rate but 29.97 and 59.94 fps.
ORTIVA_API bool IsDropFrame(const InterfaceRef<CV::IMasterClip>& inMasterClip);

/// Whether an application may offer to choose the module's settings from the source.
ORTIVA_API bool AllowSmartSelection(const InterfaceRef<RQ::IExporterModule>& inModule);

/// Asks the importer for the packet. A source that can carry none leaves outXMP alone.
ORTIVA_API Result ReadXMPDataFromFilePath(std::u16string_view inPath, BinaryData& outXMP);

/// To the nearest frame boundary, halves away from zero. A rate of zero leaves the time as it is.
ORTIVA_API TickTime RoundTimeToFrame(TickTime inTime, FrameRate inRate);

} // namespace Ortiva
