#include "win32/platform/message_font.h"

#include <cstdlib>

#include "win32/platform/dpi.h"
#include "win32/platform/system_function.h"

namespace vorlen::win {

std::optional<DialogFont> messageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    UINT metricsDpi = dpi;
    if (auto forDpi = systemFunction<decltype(SystemParametersInfoForDpi)>(L"user32.dll",
                                                                           "SystemParametersInfoForDpi")) {
        if (!forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return std::nullopt;
    } else {
        metricsDpi = systemDpi();
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return std::nullopt;
    }
    const LOGFONTW& f = metrics.lfMessageFont;
    if (f.lfHeight == 0 || f.lfFaceName[0] == L'\0') return std::nullopt;
    DialogFont font;
    for (const wchar_t* c = f.lfFaceName; *c; ++c) font.face.push_back(static_cast<char16_t>(*c));
    font.points = static_cast<uint16_t>(MulDiv(std::abs(f.lfHeight), 72, static_cast<int>(metricsDpi)));
    font.weight = static_cast<uint16_t>(f.lfWeight);
    font.italic = f.lfItalic ? 1 : 0;
    font.charset = f.lfCharSet;
    return font;
}

}  // namespace vorlen::win
