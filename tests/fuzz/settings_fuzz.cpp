// The settings reader on any text: it must not fail, and what it saves must
// read back as the same settings.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ini_document.h"
#include "settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vorlen::parseIntegerText(text);
    vorlen::IniDocument file(text);
    const vorlen::WiperSettings loaded = vorlen::loadSettings(file);
    vorlen::saveSettings(file, loaded);
    vorlen::IniDocument saved(file.text());
    if (!(vorlen::loadSettings(saved) == loaded)) std::abort();
    return 0;
}
