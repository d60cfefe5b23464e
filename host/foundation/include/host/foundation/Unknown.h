#pragma once

#include <host/foundation/Guid.h>
#include <host/foundation/Result.h>

#include <exception>

namespace ZUL {

using tzacore::utility::Guid;

/// The base of every interface. An interface derives from it and declares a kIID of its own; one that
/// extends another interface names that as Extends, so that its objects answer for both.
/// Hold objects through InterfaceRef rather than calling these operations.
class ZULUnknown
{
public:
    static constexpr Guid kIID{"4F9CB3F7-C5DF-4F33-B5A5-784CDF9C3FB9"};
    using Extends = void;

    /// Answers the object, or null without adding a reference when the object is being destroyed.
    virtual ZULUnknown* AddRef() noexcept = 0;
    virtual void Release() noexcept = 0;
    virtual ~ZULUnknown() = default;

    /// Stores the interface with a reference added, or null and answers kResultNoInterface.
    virtual Result QueryInterface(const Guid& inIID, void** outInterface) noexcept = 0;
};

class Exception : public std::exception
{
public:
    const char* what() const noexcept override { return mText; }

protected:
    explicit Exception(const char* inText) : mText(inText) {}

private:
    const char* mText;
};

class NullInterfaceException : public Exception
{
public:
    NullInterfaceException() : Exception("A NULL interface pointer has been dereferenced.") {}
};

class InterfaceNotFoundException : public Exception
{
public:
    InterfaceNotFoundException() : Exception("The requested interface has not been registered.") {}
};

class IllegalComparisonException : public Exception
{
public:
    IllegalComparisonException()
        : Exception("A comparison of two refs has failed because we are unable to convert one of them to "
                    "ZULUnknown.")
    {}
};

} // namespace ZUL
