#pragma once

#include <ortiva/Types.h>

#include <host/foundation/Component.h>
#include <host/project/Serialization.h>

namespace Ortiva {

/// How a source is to be interpreted, where that differs from what it says of itself.
/// Made by kFootageOverrideSettingsClassID; an application can keep it in its own documents.
class ORTIVA_API FootageOverrideSettings final
    : public ZUL::Component<FootageOverrideSettings, CV::ISerializeable>
{
public:
    static constexpr Guid kIID{"79A05E56-4393-4F5D-AB61-494AC159B4CC"};

    /// A key that is missing leaves its field as it is.
    void Read(std::uint32_t inVersion, const CV::DataReader& inReader) override;
    void Write(CV::DataWriter& ioWriter) const override;
    std::uint32_t GetVersion() const override;
    Guid GetClassID() const override;
    std::string GetTypeName() const override;

    bool mOverrideFrameRate = false;
    FrameRate mOverriddenFrameRate;
    bool mOverridePAR = false;
    PixelAspectRatio mOverriddenPAR;
    bool mOverrideFieldType = false;
    FieldType mOverriddenFieldType = FieldType::kProgressive;
    bool mIgnoreAlpha = false;
    bool mInvertAlpha = false;
    bool mRemovePulldown = false;
};

} // namespace Ortiva
