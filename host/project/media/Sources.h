/*
 * Declares how sources are made: a free function wraps media, and a factory class behind
 * ISourceFactory wraps sequences.
 */
#pragma once

#include <host/project/Source.h>

#include <host/foundation/Component.h>

namespace CV::Deprecated {

InterfaceRef<ISource> CreateMediaSource(InterfaceRef<IMedia> inMedia);

class SourceFactory : public ZUL::Component<SourceFactory, ISourceFactory>
{
public:
    InterfaceRef<ISource> CreateSequenceSource(InterfaceRef<ISequence> inSequence) const override;
};

} // namespace CV::Deprecated
