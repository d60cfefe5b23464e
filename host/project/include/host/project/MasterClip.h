#pragma once

#include <host/project/Clip.h>
#include <host/project/Source.h>

#include <host/foundation/TimeDisplay.h>

namespace CV {

/// Imported media or a sequence, ready to be placed into sequences. Also answers IActionExecutor.
class IMasterClip : public ZULUnknown
{
public:
    static constexpr Guid kIID{"D85A17E3-4C60-49BF-A2E5-936F0B8D71CA"};

    /// That of its first source.
    virtual std::u16string GetName() const = 0;
    virtual bool HasMediaType(MediaType inType) const = 0;

    /// It has one clip for each of its sources that has the type.
    virtual std::uint32_t GetClipCount(MediaType inType) const = 0;

    /// Empty for an index that it does not have.
    virtual InterfaceRef<IMediaClip> GetClip(MediaType inType, std::uint32_t inIndex) const = 0;

    /// Nothing for the master clip of a sequence.
    virtual std::optional<tzamediatypes::TimeDisplay> GetTimeDisplaySettings() const = 0;
};

namespace MasterClipFactory {

/// An empty list violates the input contract.
InterfaceRef<IMasterClip> CreateMasterClip(const std::vector<InterfaceRef<Deprecated::IMedia>>& inMedia,
                                           tzamediatypes::TimeDisplay inTimeDisplay);

/// Has the media types that the sequence has now.
InterfaceRef<IMasterClip> CreateMasterClip(const InterfaceRef<ISequence>& inSequence,
                                           const InterfaceRef<Deprecated::ISourceFactory>& inSourceFactory);

} // namespace MasterClipFactory

namespace MasterClipUtils {

/// Empty for a master clip of media.
InterfaceRef<ISequence> GetSequence(const InterfaceRef<IMasterClip>& inMasterClip);

/// Empty past the last media, and for the master clip of a sequence.
InterfaceRef<Deprecated::IMedia> GetDeprecatedMedia(const InterfaceRef<IMasterClip>& inMasterClip,
                                                    std::uint32_t inIndex = 0);

} // namespace MasterClipUtils
} // namespace CV
