#pragma once

#include <host/project/Types.h>

#include <vector>

namespace CV {

inline constexpr MediaType kMediaTypes[] = {kMediaType_Video, kMediaType_Audio};

/// One T for the video and one for the audio.
template <class T>
struct PerMediaType
{
    T video;
    T audio;

    T& operator[](MediaType inType) { return inType == kMediaType_Video ? video : audio; }
    const T& operator[](MediaType inType) const { return inType == kMediaType_Video ? video : audio; }
};

/// The same objects, seen through an interface that they derive from.
template <class Interface, class T>
std::vector<InterfaceRef<Interface>> ListOf(const std::vector<InterfaceRef<T>>& inObjects)
{
    return {inObjects.begin(), inObjects.end()};
}

template <class T>
std::vector<InterfaceRef<T>> CloneAll(const std::vector<InterfaceRef<T>>& inObjects)
{
    std::vector<InterfaceRef<T>> clones;
    clones.reserve(inObjects.size());
    for (const auto& object : inObjects)
        clones.push_back(object->Clone());
    return clones;
}

} // namespace CV
