#pragma once

#include <ortiva/Types.h>

#include <host/project/Sequence.h>

/// What an application tells its user about a sequence or a failure. All texts are localized.
namespace Ortiva {

/// Whether a track of that kind holds a clip. A sequence without any track counts as having both kinds, an
/// empty handle as having neither.
ORTIVA_API bool SequenceHasVideo(const InterfaceRef<CV::ISequence>& inSequence);
ORTIVA_API bool SequenceHasAudio(const InterfaceRef<CV::ISequence>& inSequence);

/// Two lines such as "720x480 (0.9091), 29.97 fps, Lower, 00;00;10;00" and "48000 Hz, Stereo".
/// The compact form leaves out the frame rate and the duration.
ORTIVA_API void GetSequenceSummary(const InterfaceRef<CV::ISequence>& inSequence, TimeDisplay inDisplay,
                                   std::u16string& outVideoLine, std::u16string& outAudioLine,
                                   bool inCompact);

/// Every result has a text; its lines end in CR LF.
ORTIVA_API void ExportResultToErrorString(const Result& inResult, std::u16string& outText);

/// Every result has a text.
ORTIVA_API std::u16string GetImporterErrorStringForResult(Result inResult);

} // namespace Ortiva
