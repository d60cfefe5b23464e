#pragma once

#include <ortiva/Types.h>

#include <host/foundation/Message.h>
#include <host/project/MediaInfo.h>

#include <functional>
#include <string>

/// What passes between an application and its encoders.
namespace Ortiva {

/// The progress of the work that follows a good encode, such as delivering its files.
struct ORTIVA_API OperationProgressMessage : ZUL::MessageImpl<OperationProgressMessage>
{
    OperationProgressMessage(std::u16string inDescription, float inProgress, bool inFailed)
        : description(std::move(inDescription)), progress(inProgress), failed(inFailed)
    {}

    std::u16string description;
    float progress; ///< from 0 to 1
    bool failed;    ///< the description tells of a step that did not work
};

/// The application's own step between the end of an export, good or not, and the job's completion.
class IPostEncodeTask
{
public:
    virtual ~IPostEncodeTask() = default;

    /// Runs on the exporter's thread. Call inWhenDone once, now or later and on any thread; it keeps the
    /// encoder alive until it is destroyed. Destroying it uncalled completes the job as a failure.
    virtual void Run(std::function<void()> inWhenDone) = 0;
};

/// How a job handed its output to the device-preview application.
enum class DevicePreviewResult : std::int32_t
{
    kNone = 1,          ///< none was due: device preview is off, or the job failed or left no mobile output
    kHandedOver = 0,    ///< the application runs and was sent the output
    kNotInstalled = -1, ///< no device-preview application is installed
    kNotRunning = -2,   ///< it could not be started, or did not come up in time
    kMessagingOff = -3, ///< this process has no mailbox, so nothing could reach the application
};

/// The imported media behind an encoder's source sequence, with its XMP packet.
struct SourceMedia
{
    InterfaceRef<CV::Deprecated::IMediaInfo> mediaInfo;
    BinaryData packet;
};

/// What a native profile, a preset file that an exporter wrote itself, says about itself.
struct PresetFileInfo
{
    std::u16string writerFormatName;
    std::u16string presetName;
    std::u16string headerComments;
    bool hasVideoSettings = false;
    bool hasAudioSettings = false;
};

/// The names under which the product's applications report their jobs.
inline constexpr std::u16string_view kClientNameCinmora = u"Cinmora";
inline constexpr std::u16string_view kClientNameMotiva = u"Motiva";
inline constexpr std::u16string_view kClientNameKOV = u"KOV";
inline constexpr std::u16string_view kClientNameZKItem = u"ZK Item";
inline constexpr std::u16string_view kClientNameAudioExport = u"Audio Export";

} // namespace Ortiva
