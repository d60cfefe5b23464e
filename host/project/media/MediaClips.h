#pragma once

#include <host/project/Source.h>

namespace CV {

/// For video it answers IVideoClip.
InterfaceRef<IMediaClip> CreateMediaClip(MediaType inType, InterfaceRef<Deprecated::ISource> inSource);

} // namespace CV
