#pragma once

#include <host/xmp/Node.h>

namespace VantrelXMP {

/// A whole packet, with one rdf:Description. Its simple properties come first.
std::string WriteRdf(std::string_view inAbout, std::span<const Node> inProperties);

/// The size of what WriteRdf answers.
std::size_t MeasureRdf(std::string_view inAbout, std::span<const Node> inProperties);

} // namespace VantrelXMP
