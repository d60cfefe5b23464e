#pragma once

#include <stdexcept>

namespace VantrelXMP {

/// A packet that is not XMP, or a file whose XMP could not be read or written.
class XMP_Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace VantrelXMP
