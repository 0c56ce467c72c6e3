#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "win32/platform/handles.h"

namespace vorlen::win {

// A picture decoded into a 32-bit top-down DIB section.
struct DecodedImage {
    BitmapHandle bitmap;
    int width = 0;
    int height = 0;
};

// Decodes an image file (BMP, PNG, JPEG, GIF, TIFF... whatever the system's
// imaging component reads); nothing when it cannot.
std::optional<DecodedImage> decodeImageFile(const std::wstring& path);

}  // namespace vorlen::win
