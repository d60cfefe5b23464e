#pragma once

#include "core/TqHeap.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace TqObjects {

/// A sequence of pointers, plain or smart; it owns no more than they do. Not synchronised.
template <class Pointer>
class TqVectorBase : public TqHeap
{
public:
    void append(Pointer inElement) { mElements.push_back(std::move(inElement)); }

    /// Removes and answers the first element that points to inObject; null when there is none.
    Pointer remove(const void* inObject) { return removeAt(indexOf(inObject)); }

    /// Null for an index outside the vector.
    Pointer removeAt(int inIndex)
    {
        if (inIndex < 0 || inIndex >= count())
            return nullptr;
        Pointer element = std::move(mElements[inIndex]);
        mElements.erase(mElements.begin() + inIndex);
        return element;
    }

    /// -1 when no element points to inObject.
    int indexOf(const void* inObject) const
    {
        const auto found = std::find_if(
            begin(), end(), [&](const Pointer& inElement) { return std::to_address(inElement) == inObject; });
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    const Pointer& operator[](int inIndex) const { return mElements[inIndex]; }
    int count() const { return static_cast<int>(mElements.size()); }
    auto begin() const { return mElements.begin(); }
    auto end() const { return mElements.end(); }

private:
    std::vector<Pointer> mElements;
};

/// A copy keeps every element alive, so a thread can walk it after the owner's lock is released.
template <class Element>
using TqVector = TqVectorBase<std::shared_ptr<Element>>;

} // namespace TqObjects
