#pragma once

#include <host/xmp/Meta.h>

#include <filesystem>
#include <map>

/// Writes packets by hand, shows them in one line, and asks the exiftool command what a file says.
namespace Testing {

/// A packet with these property elements. The usual prefixes are declared, and "own" for a namespace that the
/// code under test has never heard of.
std::string MakePacket(std::string_view inProperties);

/// Pieces for MakePacket. Fields are given as attributes: Item("xmpDM:name='A' xmpDM:startTime='5'").
std::string Item(std::string_view inFields, std::string_view inElements = {});
std::string Bag(std::string_view inProperty, std::string_view inItems);
std::string Track(std::string_view inFields, std::string_view inMarkers);

/// An item of xmpDM:markers, and one of xmpMM:Ingredients. An empty duration or part is left out.
std::string Marker(std::string_view inName, std::string_view inStart, std::string_view inDuration = {},
                   std::string_view inOtherFields = {});
std::string Ingredient(std::string_view inID, std::string_view inFromPart = {},
                       std::string_view inToPart = {});

/// An item of xmpMM:Pantry.
std::string Entry(std::string_view inID, std::string_view inProperties = {});

/// By local names: text, <URI>, {field=value}, Bag[item item], and value(qualifier=value).
/// A property that is not there is "none".
std::string Outline(const VantrelXMP::TXMPMeta& inMeta);
std::string Outline(const VantrelXMP::TXMPMeta& inMeta, const VantrelXMP::Name& inProperty);

/// The XMP tags as exiftool names them, with structs as {Field=value} and lists as [a,b].
/// Raises when exiftool has a warning about the file.
using ExifTags = std::map<std::string, std::string>;
ExifTags ReadWithExiftool(const std::filesystem::path& inFile);

/// Embeds the packet as it stands.
void WriteWithExiftool(const std::filesystem::path& inFile, std::string_view inPacket);

/// A checksum of every decoded frame and sample. Raises when ffmpeg has a complaint.
std::string MediaChecksum(const std::filesystem::path& inFile);

} // namespace Testing
