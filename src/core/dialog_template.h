#pragma once
// An extended dialog template (the DIALOGEX resource) given another font: the
// dialog manager lays the dialog out in units of its template's font, so a
// template that names the font the dialog is to be drawn in keeps its layout
// in proportion to that font.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/test_seam.h"

namespace vorlen {

struct DialogFont {
    std::u16string face;
    uint16_t points = 9;
    uint16_t weight = 400;
    uint8_t italic = 0;
    uint8_t charset = 1;  // the default character set
    friend bool operator==(const DialogFont&, const DialogFont&) = default;

private:
    friend struct TestSeam<DialogFont>;
    // The font a template names; nothing when it is no extended template with a font.
    static std::optional<DialogFont> of(std::span<const uint8_t> dialogTemplate);
};

// A copy of the template naming font instead of its own, with everything else
// as it was; nothing when it is no extended template with a font.
std::optional<std::vector<uint8_t>> withDialogFont(std::span<const uint8_t> dialogTemplate, const DialogFont& font);

}  // namespace vorlen
