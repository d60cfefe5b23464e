#pragma once

#include <sstream>
#include <string_view>

namespace Ortiva {

/// True while the trace source "Ortiva" is on at level 6.
bool IsTracing();

void WriteTraceLine(std::string_view inText);
void AppendToTrace(std::ostream& ioLine, std::u16string_view inText);

/// Writes one line, made of texts (UTF-8 or UTF-16) and numbers, while tracing is on.
template <class... Pieces>
void Trace(const Pieces&... inPieces)
{
    if (!IsTracing())
        return;
    std::ostringstream line;
    line.imbue(std::locale::classic());
    const auto append = [&line]<class Piece>(const Piece& inPiece) {
        if constexpr (std::is_convertible_v<Piece, std::u16string_view>)
            AppendToTrace(line, inPiece);
        else
            line << inPiece;
    };
    (append(inPieces), ...);
    WriteTraceLine(line.view());
}

} // namespace Ortiva
