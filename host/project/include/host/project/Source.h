#pragma once

#include <host/project/Media.h>
#include <host/project/Sequence.h>

namespace CV::Deprecated {

/// What a clip plays: imported media, or a sequence that is nested in another.
class ISource : public ZULUnknown
{
public:
    static constexpr Guid kIID{"B6350E8A-D947-4721-8C5F-1A9E62D4B7C0"};

    /// Exactly one of the two is not empty.
    virtual InterfaceRef<IMedia> GetMedia() const = 0;
    virtual InterfaceRef<ISequence> GetSequence() const = 0;

    virtual std::u16string GetName() const = 0;

    /// A sequence has the types of which it holds a clip.
    virtual bool HasMediaType(MediaType inType) const = 0;

    /// Zero for a type that the source does not have.
    virtual TickTime GetDuration(MediaType inType) const = 0;
};

inline constexpr Guid kSourceFactoryClassID{"5CC3ADF1-363F-4987-AA9F-D50918CFAE31"};

class ISourceFactory : public ZULUnknown
{
public:
    static constexpr Guid kIID{"8CB557CD-DF46-4F00-9260-857E0FDC6572"};

    virtual InterfaceRef<ISource> CreateSequenceSource(InterfaceRef<ISequence> inSequence) const = 0;
};

} // namespace CV::Deprecated
