#pragma once

#include <host/xmp/Name.h>

#include <cstdint>

/// The hash for the tables that a packet's names fill.
namespace VantrelXMP {

/// Its key is drawn at random once in each process, so that no packet can choose names that fall into few
/// places of a table and make each look-up a search.
std::uint64_t HashOf(std::string_view inText);
std::uint64_t HashOf(const Name& inName);

} // namespace VantrelXMP
