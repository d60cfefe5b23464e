#pragma once

#include <host/foundation/Component.h>

#include <functional>
#include <string_view>

/// The process-wide component factory. Safe on any thread; no lock is held while a class makes an object.
namespace ZUL {

namespace ClassFactory {

using CreateCallback = std::function<InterfaceRef<ZULUnknown>()>;

/// Replaces an earlier registration of the ID, which is how an application or a test brings its own service.
/// The two names only serve the trace source "ZUL".
void RegisterZULClass(const Guid& inClassID, std::string_view inClassIDName, std::string_view inClassName,
                      CreateCallback inCreate);

/// Registers a class that makes a new T for each request.
template <class T>
void RegisterComponent(const Guid& inClassID, std::string_view inClassName)
{
    RegisterZULClass(inClassID, {}, inClassName, [] { return InterfaceRef<ZULUnknown>(MakeComponent<T>()); });
}

} // namespace ClassFactory

/// Empty when no class has that ID.
InterfaceRef<ZULUnknown> CreateClassInstanceRef(const Guid& inClassID);

/// Empty when no class has that ID or its objects have no T.
template <class T>
InterfaceRef<T> CreateInstance(const Guid& inClassID)
{
    return InterfaceRef<T>(CreateClassInstanceRef(inClassID));
}

/// As CreateInstance, but raises NullInterfaceException in place of answering an empty handle.
template <class T>
InterfaceRef<T> RequireInstance(const Guid& inClassID)
{
    return Require<T>(CreateClassInstanceRef(inClassID));
}

} // namespace ZUL
