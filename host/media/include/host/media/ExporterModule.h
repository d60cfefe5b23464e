#pragma once

#include <host/foundation/FourCC.h>
#include <host/foundation/InterfaceRef.h>

#include <string>
#include <string_view>

namespace RQ {

inline constexpr std::uint32_t kExporterClassKOV = ZUL::FourCC("KOV ");  ///< the product's own exporters
inline constexpr std::uint32_t kExporterClassHost = ZUL::FourCC("????"); ///< those that come with the host

inline constexpr std::uint32_t kFileTypeH264 = ZUL::FourCC("h264");      ///< of kExporterClassKOV
inline constexpr std::uint32_t kFileTypeF4V = ZUL::FourCC("F4VN");       ///< of kExporterClassKOV
inline constexpr std::uint32_t kFileTypeQuickTime = ZUL::FourCC("MooV"); ///< of kExporterClassHost
inline constexpr std::uint32_t kFileTypeWave = ZUL::FourCC("WAVE");      ///< of kExporterClassHost
inline constexpr std::uint32_t kFileTypeTIFF = ZUL::FourCC("TIFF");      ///< of kExporterClassHost

/// One output format, identified by its class ID and file type together. Never changes; safe on any thread.
class IExporterModule : public ZUL::ZULUnknown
{
public:
    static constexpr ZUL::Guid kIID{"0C6C1F52-8D47-4E0B-B3A9-2E57D9A4C6F1"};

    virtual std::uint32_t GetClassID() const = 0;
    virtual std::uint32_t GetFileType() const = 0;
    virtual std::u16string GetDisplayName() const = 0;
    virtual bool CanExportVideo() const = 0;
    virtual bool CanExportAudio() const = 0;
    virtual bool IsStillExporter() const = 0;

    /// The usual one, without a dot.
    virtual std::u16string GetFileExtension() const = 0;

    /// Whether the module writes files with that extension, given without a dot and in any letter case.
    virtual bool Operation14(std::u16string_view inExtension) const = 0;
};

} // namespace RQ
